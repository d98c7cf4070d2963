/*
 * Turns touch events and flags into the look of a button, and a number into the length and caption
 * of a progress bar. Both classes keep plain state and recompute the look from it in a refresh, so
 * the order of the setters hardly matters. Child parts and the controller are found by name, and a
 * missing one is skipped. ConstructFromPackage does what needs the children: it applies a title
 * set earlier and notes the bar's full size.
 */
#include "ui/Button.h"

#include <cmath>

#include "ui/Widgets.h"

namespace ui {

// Shared by all buttons; setting an observer replaces the previous one, and an empty function
// turns it off.
std::function<void(const Button&)> Button::s_ClickObserver;

void Button::SetClickObserver(std::function<void(const Button&)> observer) {
    s_ClickObserver = std::move(observer);
}

Button::Button() {
    m_Opaque = true;
    On(EventType::TouchBegin, [this](EventContext& ctx) {
        m_Pressed = true;
        ctx.TrackTouch();
        RefreshState();
    });
    On(EventType::TouchEnd, [this](EventContext&) {
        m_Pressed = false;
        RefreshState();
    });
    On(EventType::RollOver, [this](EventContext&) {
        m_Over = true;
        RefreshState();
    });
    On(EventType::RollOut, [this](EventContext&) {
        m_Over = false;
        RefreshState();
    });
    On(EventType::Click, [this](EventContext& ctx) {
        // The observer runs before the selection changes, so it sees the old state.
        if (s_ClickObserver) s_ClickObserver(*this);
        // A check button flips on each click; a radio button only turns on, so clicking a selected
        // one changes nothing.
        if (m_Mode == Mode::Check)
            SetSelected(!m_Selected);
        else if (m_Mode == Mode::Radio && !m_Selected)
            SetSelected(true);
        if (!m_ClickPropagates) ctx.StopPropagation();
    });
}

void Button::ConstructFromPackage() {
    if (m_HasPendingTitle) SetText(m_PendingTitle);
    RefreshState();
}

std::string Button::Text() const {
    if (Object* t = GetChild("title")) return t->Text();
    return m_PendingTitle;
}

void Button::SetText(std::string_view t) {
    if (Object* title = GetChild("title")) {
        title->SetText(t);
        return;
    }
    // Without a title child the text is kept here, where Text() can read it, until
    // ConstructFromPackage applies it.
    m_PendingTitle = std::string(t);
    m_HasPendingTitle = true;
}

std::string Button::Icon() const {
    if (Object* i = GetChild("icon")) return i->Icon();
    return {};
}

void Button::SetIcon(std::string_view url) {
    if (Object* i = GetChild("icon")) i->SetIcon(url);
}

// Affects this button alone; other radio buttons are not deselected here.
void Button::SetSelected(bool s) {
    if (s == m_Selected) return;
    m_Selected = s;
    RefreshState();
}

void Button::SetEnabled(bool e) {
    m_Enabled = e;
    SetGrayed(!e);
    SetTouchable(e);
    RefreshState();
}

void Button::RefreshState() {
    Controller* c = GetController("button");
    if (!c) return;
    // Selects the first named page that exists and leaves the current page if none does. With only
    // "up" and "down", a selected button under the pointer falls through to "down".
    auto pick = [&](std::initializer_list<const char*> names) {
        for (const char* n : names) {
            int i = c->PageIndex(n);
            if (i >= 0) {
                c->SetSelectedIndex(i);
                return;
            }
        }
    };
    // The order sets the priority: disabled beats selected, and selected beats pressed.
    if (!m_Enabled)
        pick({"disabled", "up"});
    else if (m_Selected && m_Over)
        pick({"selectedOver", "selectedUp", "down"});
    else if (m_Selected)
        pick({"selectedUp", "down"});
    else if (m_Pressed)
        pick({"down", "over", "up"});
    else if (m_Over)
        pick({"over", "up"});
    else
        pick({"up"});
}

void ProgressBar::ConstructFromPackage() {
    // The size must be read before the first Refresh, which may shrink the bar; later widths are
    // all computed from this one.
    if (Object* bar = GetChild("bar")) m_BarFull = bar->Size();
    Refresh();
}

void ProgressBar::SetMin(float v) {
    m_Min = v;
    Refresh();
}

void ProgressBar::SetMax(float v) {
    m_Max = v;
    Refresh();
}

void ProgressBar::SetValue(float v) {
    // A tween still running would overwrite the new value at its next update.
    Tweens().KillById(m_ValueTween);
    m_Value = v;
    Refresh();
}

void ProgressBar::SetTitleType(TitleType t) {
    m_TitleType = t;
    Refresh();
}

// Limits only the bar: the value itself may lie outside the range, and the title shows it
// unclamped. From 10 to 30, a value of 15 gives 0.25; an empty or reversed range gives 0 and
// avoids the division.
float ProgressBar::Percent() const {
    float range = m_Max - m_Min;
    if (range <= 0) return 0;
    return std::clamp((m_Value - m_Min) / range, 0.0f, 1.0f);
}

// Starts from the value currently reached, so a second call midway continues from there. The id is
// kept so that SetValue or another tween can stop this one.
Tweener& ProgressBar::TweenValue(float to, float duration) {
    Tweens().KillById(m_ValueTween);
    auto& t = Tweens().To(m_Value, to, duration);
    m_ValueTween = t.Id();
    t.SetEase(Ease::Linear).SetTarget(Self()).OnUpdate([this](const Tweener& tw) {
        m_Value = tw.Value();
        Refresh();
    });
    return t;
}

void ProgressBar::Refresh() {
    float p = Percent();
    if (Object* bar = GetChild("bar")) {
        auto* img = dynamic_cast<Image*>(bar);
        // An image with a fill method is filled in place; any other bar has its width scaled and
        // its height kept.
        if (img && img->GetFillMethod() != FillMethod::None) {
            img->SetFillAmount(p);
        } else if (m_BarFull.x >= 0) {
            bar->SetSize(m_BarFull.x * p, m_BarFull.y);
        }
    }
    if (Object* title = GetChild("title")) {
        auto num = [](float v) {
            float r = std::round(v);
            // Within 0.005 of a whole number the decimals go, so 3.004 gives "3"; otherwise one
            // decimal is kept by cutting, so 2.57 gives "2.5".
            return std::abs(v - r) < 0.005f ? std::to_string(static_cast<long long>(r))
                                            : std::to_string(v).substr(0, std::to_string(v).find('.') + 2);
        };
        switch (m_TitleType) {
            case TitleType::Percent:
                // Rounds to the nearest percent: 0.126 gives "13%".
                title->SetText(std::to_string(static_cast<int>(std::floor(p * 100 + 0.5f))) + "%");
                break;
            case TitleType::ValueAndMax:
                title->SetText(num(m_Value) + "/" + num(m_Max));
                break;
            case TitleType::Value:
                title->SetText(num(m_Value));
                break;
            case TitleType::Max:
                title->SetText(num(m_Max));
                break;
        }
    }
}

}  // namespace ui
