#pragma once

#include <functional>

#include "ui/Component.h"

namespace ui {

// A button: a component with an optional "title" text, "icon" loader and "button" page
// controller (pages up, down, over, selectedUp, selectedOver, disabled, as far as it has them).
// Its click does not reach what lies under it.
class Button : public Component {
public:
    enum class Mode { Common, Check, Radio };

    Button();
    ObjectKind Kind() const override { return ObjectKind::Button; }
    void ConstructFromPackage() override;

    std::string Text() const override;
    void SetText(std::string_view t) override;
    std::string Title() const { return Text(); }
    void SetTitle(std::string_view t) { SetText(t); }
    std::string Icon() const override;
    void SetIcon(std::string_view url) override;
    Mode GetMode() const { return m_Mode; }
    void SetMode(Mode m) { m_Mode = m; }
    bool Selected() const { return m_Selected; }
    void SetSelected(bool s);
    // Disabled: drawn grey and takes no touches.
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool e);
    bool Pressed() const { return m_Pressed; }
    bool Hovered() const { return m_Over; }
    // Whether a click goes on to the parents (off by default).
    void SetClickPropagates(bool p) { m_ClickPropagates = p; }
    // Heard on every button's click before the button's own listeners (the game's press sound).
    static void SetClickObserver(std::function<void(const Button&)> observer);

private:
    void RefreshState();

    Mode m_Mode = Mode::Common;
    bool m_Selected = false;
    bool m_Enabled = true;
    bool m_Pressed = false;
    bool m_Over = false;
    bool m_ClickPropagates = false;
    std::string m_PendingTitle;
    bool m_HasPendingTitle = false;
    static std::function<void(const Button&)> s_ClickObserver;
};

// A bar between a minimum and a maximum. Its "bar" child is stretched to the value (or its fill
// amount set when it is an image with a fill method), its "title" text shows the value.
class ProgressBar : public Component {
public:
    enum class TitleType { Percent, ValueAndMax, Value, Max };

    ProgressBar() { m_Opaque = true; }
    ObjectKind Kind() const override { return ObjectKind::ProgressBar; }
    void ConstructFromPackage() override;

    float Min() const { return m_Min; }
    float Max() const { return m_Max; }
    float Value() const { return m_Value; }
    void SetMin(float v);
    void SetMax(float v);
    void SetValue(float v);
    TitleType GetTitleType() const { return m_TitleType; }
    void SetTitleType(TitleType t);
    // An animated move of the value; the tween's ease and completion can be set on the result.
    Tweener& TweenValue(float to, float duration);
    float Percent() const;

private:
    void Refresh();

    float m_Min = 0;
    float m_Max = 100;
    float m_Value = 0;
    TitleType m_TitleType = TitleType::Percent;
    Vec2 m_BarFull{-1, -1};
    uint64_t m_ValueTween = 0;  // the running value move, so other tweens of the bar live on
};

}  // namespace ui
