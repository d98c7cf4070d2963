#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/Object.h"

namespace ui {

struct PictureItem;

// A plain rectangle: an empty placeholder, or a filled shape with rounded corners, an outline
// and an optional vertical gradient.
class Graph : public Object {
public:
    enum class Shape { None, Rect, Ellipse };

    Graph() { m_Opaque = true; }
    ObjectKind Kind() const override { return ObjectKind::Graph; }
    Shape GetShape() const { return m_Shape; }
    void SetShape(Shape s) { m_Shape = s; }
    Color FillColor() const { return m_Fill; }
    void SetFillColor(Color c) {
        m_Fill = c;
        m_Fill2 = c;
    }
    // Bottom colour of a vertical gradient (the fill colour is the top).
    Color FillColor2() const { return m_Fill2; }
    void SetFillColor2(Color c) { m_Fill2 = c; }
    Color LineColor() const { return m_Line; }
    float LineSize() const { return m_LineSize; }
    void SetLine(float size, Color c) {
        m_LineSize = size;
        m_Line = c;
    }
    float Corner() const { return m_Corner; }
    void SetCorner(float r) { m_Corner = r; }
    void SetColor(Color c) override { SetFillColor(c); }
    // An empty graph is a placeholder and takes no touches.
    Object* HitTest(Vec2 local) override;

private:
    Shape m_Shape = Shape::None;
    Color m_Fill{255, 255, 255, 255};
    Color m_Fill2{255, 255, 255, 255};
    Color m_Line{0, 0, 0, 255};
    float m_LineSize = 0;
    float m_Corner = 0;
};

enum class FillMethod { None, Horizontal, Vertical };

// A picture of the package, stretched to its size; a fill amount shows part of it.
class Image : public Object {
public:
    ObjectKind Kind() const override { return ObjectKind::Image; }
    const PictureItem* Picture() const { return m_Picture.get(); }
    void SetPicture(std::shared_ptr<const PictureItem> p);
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod m) { m_FillMethod = m; }
    // 0 origin at the left/top, 1 at the right/bottom.
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int o) { m_FillOrigin = o; }
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float f) { m_FillAmount = std::clamp(f, 0.0f, 1.0f); }
    Color Tint() const { return m_Tint; }
    void SetColor(Color c) override { m_Tint = c; }

private:
    std::shared_ptr<const PictureItem> m_Picture;
    FillMethod m_FillMethod = FillMethod::None;
    int m_FillOrigin = 0;
    float m_FillAmount = 1;
    Color m_Tint{255, 255, 255, 255};
};

// Shows a package item named by its url ("ui://package/item" or a plain item name, looked up in
// its own package first and then in every package).
class Loader : public Object {
public:
    enum class Fill { None, Scale, ScaleFree };

    ObjectKind Kind() const override { return ObjectKind::Loader; }
    const std::string& Url() const { return m_Url; }
    void SetUrl(std::string_view url);
    std::string Icon() const override { return m_Url; }
    void SetIcon(std::string_view url) override { SetUrl(url); }
    const PictureItem* Picture() const { return m_Picture.get(); }
    Fill GetFill() const { return m_Fill; }
    void SetFill(Fill f) { m_Fill = f; }
    Color Tint() const { return m_Tint; }
    void SetColor(Color c) override { m_Tint = c; }
    // Where the picture is drawn inside the loader (its own coordinates).
    Rect ContentRect() const;

private:
    std::string m_Url;
    std::shared_ptr<const PictureItem> m_Picture;
    Fill m_Fill = Fill::Scale;
    Color m_Tint{255, 255, 255, 255};
};

}  // namespace ui
