#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/Fonts.h"
#include "ui/Object.h"

namespace ui {

// Fit: wraps, and when the wrapped text is taller than the field, sets it smaller (down to 60%)
// until it fits; for texts whose length the layout cannot know, such as a translation's.
enum class AutoSize { None, Both, Height, Shrink, Fit };

// A text field: one font size and colour, alignment, wrapping, auto size, outline and shadow.
class TextField : public Object {
public:
    TextField();
    ObjectKind Kind() const override { return ObjectKind::Text; }

    std::string Text() const override { return m_Text; }
    void SetText(std::string_view t) override;
    float FontSize() const { return m_Style.size; }
    void SetFontSize(float s);
    Color TextColor() const { return m_Color; }
    void SetColor(Color c) override;
    bool Bold() const { return m_Style.bold; }
    void SetBold(bool b);
    HAlign Align() const { return m_Style.align; }
    void SetAlign(HAlign a);
    VAlign VerticalAlign() const { return m_VAlign; }
    void SetVerticalAlign(VAlign a) { m_VAlign = a; }
    bool SingleLine() const { return m_SingleLine; }
    void SetSingleLine(bool s);
    AutoSize GetAutoSize() const { return m_AutoSize; }
    void SetAutoSize(AutoSize a);
    float Leading() const { return m_Style.leading; }
    void SetLeading(float l);
    void SetOutline(float size, Color c) {
        m_OutlineSize = size;
        m_Outline = c;
    }
    float OutlineSize() const { return m_OutlineSize; }
    Color OutlineColor() const { return m_Outline; }
    void SetShadow(Vec2 offset, Color c) {
        m_ShadowOffset = offset;
        m_Shadow = c;
    }
    Vec2 ShadowOffset() const { return m_ShadowOffset; }
    Color ShadowColor() const { return m_Shadow; }
    // The font named in the layout (kept for the screens that ask for it).
    const std::string& FontName() const { return m_FontName; }
    void SetFontName(std::string f) { m_FontName = std::move(f); }

    // The laid-out text: its measured size and runs, in design units.
    const TextLayout& Layout() const;
    float TextWidth() const { return Layout().width; }
    float TextHeight() const {
        return Layout().height * (m_AutoSize == AutoSize::Fit ? LayoutScale() : 1.0f);
    }
    // Where the layout's origin lies in the field (alignment and shrinking applied).
    Vec2 LayoutOrigin() const;
    float LayoutScale() const;  // below 1 when a shrinking field had to shrink
    uint64_t Revision() const { return m_Revision; }

    void OnSizeChanged() override;

protected:
    virtual std::vector<TextSpan> Spans(std::vector<std::string>* links) const;
    void Invalidate();

    std::string m_Text;
    TextStyle m_Style;
    Color m_Color{40, 36, 32, 255};
    VAlign m_VAlign = VAlign::Top;
    bool m_SingleLine = false;
    AutoSize m_AutoSize = AutoSize::None;
    float m_OutlineSize = 0;
    Color m_Outline{0, 0, 0, 255};
    Vec2 m_ShadowOffset{0, 0};
    Color m_Shadow{0, 0, 0, 128};
    std::string m_FontName;

private:
    void ApplyAutoSize();

    mutable TextLayout m_Layout;
    mutable float m_FitScale = 1;
    mutable bool m_Dirty = true;
    uint64_t m_Revision = 0;
    bool m_Sizing = false;
};

// Text with markup: [color=#rrggbb]..[/color], [b]..[/b], [url=data]..[/url] and the HTML forms
// <font color="#rrggbb">, <b>, <a href="data">, <br>. A click on a link raises ClickLink with the
// link's data.
class RichTextField : public TextField {
public:
    RichTextField();
    ObjectKind Kind() const override { return ObjectKind::RichText; }
    Color LinkColor() const { return m_LinkColor; }
    void SetLinkColor(Color c);
    // The markup read into spans (plain text when there is none).
    static std::vector<TextSpan> Parse(std::string_view markup, Color base, Color link,
                                       std::vector<std::string>* links);
    ListenerId OnClickLink(Listener f) { return On(EventType::ClickLink, std::move(f)); }

protected:
    std::vector<TextSpan> Spans(std::vector<std::string>* links) const override;

private:
    Color m_LinkColor{40, 110, 200, 255};
};

}  // namespace ui
