/*
 * Shows a small bubble with a title and a text, either for an attribute or for plain words, and
 * hides it again. The Show functions store what to show and where, then OnShown fills the window
 * from those fields; a set m_Attribute wins over the plain texts, so each entry resets the kind it
 * doesn't use. ExplainInBubble hooks any object's touch and hover to the same bubble by way of
 * UIWindowsView.
 */
#include "view/extra/UI_AttributeTips_Window.h"

#include <algorithm>

#include "common/Log.h"
#include "data/attribute/AttributeInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/player/AttributeData.h"
#include "ui/Package.h"
#include "ui/Stage.h"
#include "ui/Transition.h"
#include "view/UIPkgNames.h"
#include "view/UIWindowsView.h"

void UI_AttributeTips_Window::OnInit() {
    ui::Component* pane = ContentPane();
    if (!pane) return;
    m_Title = pane->GetChild("title");
    m_Content = pane->GetChild("content");
    m_Hide = pane->GetTransition("Hide");
}

void UI_AttributeTips_Window::ShowAttribute(std::shared_ptr<AttributeData> attribute, ui::Vec2 position) {
    // An open bubble is closed first so that Show starts a new showing and OnShown fills in the
    // new content.
    if (IsShowing()) HideImmediately();
    m_TextTitle.clear();
    m_TextContent.clear();
    m_Attribute = std::move(attribute);
    m_Position = position;
    Show();
}

void UI_AttributeTips_Window::ShowAttributeBeside(std::shared_ptr<AttributeData> attribute,
                                                  ui::Rect touched) {
    m_TextTitle.clear();
    m_TextContent.clear();
    m_Attribute = std::move(attribute);
    PlaceBeside(touched);
}

void UI_AttributeTips_Window::ShowTextBeside(std::string title, std::string content, ui::Rect touched) {
    m_Attribute.reset();
    m_TextTitle = std::move(title);
    m_TextContent = std::move(content);
    PlaceBeside(touched);
}

void UI_AttributeTips_Window::PlaceBeside(ui::Rect touched) {
    constexpr float kGap = 20;
    constexpr float kRise = 60;  // the bubble's top a little above the bar's
    // The pane has to exist before it can be measured for the placing below.
    if (!Inited()) Init();
    const float w = ContentPane() ? ContentPane()->Width() : Width();
    const float h = ContentPane() ? ContentPane()->Height() : Height();
    ui::Vec2 at{touched.x + touched.w + kGap, touched.y - kRise};
    // No room on the right puts the bubble on the left. For a bar at x 500, 80 wide, and a bubble
    // 200 wide, the first try is 600; if 800 lies past the design width, it goes to 500 - 20 - 200
    // = 280.
    if (at.x + w > ui::Stage::kDesignWidth) at.x = touched.x - kGap - w;
    at.x = std::max(0.0f, at.x);
    // The inner max keeps the upper bound from dropping below 0 for a bubble taller than the
    // stage, which std::clamp doesn't allow; such a bubble starts at the top.
    at.y = std::clamp(at.y, 0.0f, std::max(0.0f, ui::Stage::kDesignHeight - h));
    if (IsShowing()) HideImmediately();
    m_Position = at;
    Show();
}

void UI_AttributeTips_Window::OnShown() {
    // Set on every showing, so no fade from an earlier hiding can leave the pane see-through.
    if (ContentPane()) ContentPane()->SetAlpha(1);
    SetPosition(m_Position);
    if (!m_Attribute) {
        if (m_Title) m_Title->SetText(m_TextTitle);
        if (m_Content) m_Content->SetText(m_TextContent);
        return;
    }
    const AttributeInfo* info = m_Attribute->CurAttributeInfo();
    std::string name = info ? info->Name : std::string();
    // An attribute without a maximum (unlimited) reads as full rather than dividing by zero.
    // Worked out in double, multiplying first: in single precision 53 / 100 * 100 comes out a
    // hair below 53 and would read 52.
    int32_t percent = 100;
    // The cast rounds down: 2 of 3 reads 66.
    if (m_Attribute->MaxValue() > 0)
        percent = static_cast<int32_t>(static_cast<double>(m_Attribute->CurValue()) * 100.0 /
                                       static_cast<double>(m_Attribute->MaxValue()));
    if (m_Title)
        m_Title->SetText(SystemTips::GetTipsContent("Attribute_Title", {name, std::to_string(percent)}));
    if (m_Content) m_Content->SetText(info ? info->Describe : std::string());
}

void UI_AttributeTips_Window::HideBubble() {
    if (!IsShowing()) return;
    if (!m_Hide) {
        HideImmediately();
        return;
    }
    // The window stays showing until the transition ends, and only then is hidden.
    m_Hide->Play([this] { HideImmediately(); });
}

void UI_AttributeTips_Window::OnHide() {
    // Hidden by another way while the transition runs, the window must not carry it into the next
    // showing.
    if (m_Hide && m_Hide->Playing()) m_Hide->Stop(true, false);
}

void ExplainInBubble(ui::Object* o, std::function<std::pair<std::string, std::string>()> text) {
    if (!o || !text) return;
    // Text and rectangle are asked for at each showing, so the bubble follows an object that moved
    // or changed since it was hooked up.
    auto show = [o, text] {
        auto [title, content] = text();
        UIWindowsView::ShowTextBubbleBeside(std::move(title), std::move(content), o->GlobalRect());
    };
    o->OnTouchBegin([show](ui::EventContext& ctx) {
        // With the touch captured, its end comes back to this object even if the finger slid off,
        // and the bubble gets hidden.
        ctx.CaptureTouch();
        show();
    });
    o->OnTouchEnd([](ui::EventContext&) { UIWindowsView::HideAttributeWindow(); });
    o->OnRollOver([show](ui::EventContext&) { show(); });
    o->OnRollOut([](ui::EventContext&) { UIWindowsView::HideAttributeWindow(); });
}
