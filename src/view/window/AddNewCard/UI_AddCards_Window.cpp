#include "view/window/AddNewCard/UI_AddCards_Window.h"

#include <algorithm>
#include <cmath>

#include "sound/GameSound.h"
#include "ui/List.h"
#include "ui/Stage.h"

void UI_AddCards_Window::OnInit() {
    WindowEx::OnInit();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    m_List = pane->GetChild<ui::List>("list");
    m_ScenePoint = pane->GetChild("scenePoint");
    m_GroundPoint = pane->GetChild("groundPoint");
    m_HandPoint = pane->GetChild("handPoint");
}

void UI_AddCards_Window::Open(TempList list, std::function<void()> complete) {
    // Nothing to show: no window (an empty one would cover the screen and never end), and so no
    // completion either.
    if (list.empty()) return;
    // Cards that come while others fly wait for them.
    if (IsShowing()) {
        m_Waiting.emplace_back(std::move(list), std::move(complete));
        return;
    }
    m_TempList = std::move(list);
    m_HideEvent = std::move(complete);
    Show();
}

ui::Vec2 UI_AddCards_Window::TargetOf(const TempData& data) const {
    ui::Object* marker = m_GroundPoint;
    switch (data.DefaultTag()) {
        case TagType::Scene:
            marker = m_ScenePoint;
            break;
        case TagType::Hand:
            marker = m_HandPoint;
            break;
        default:
            break;
    }
    if (!marker || !m_List) return {0, 0};
    // Where the marker's centre lies among the list's items, less half a card, so the card's
    // centre lands on it.
    ui::Vec2 at = m_List->GlobalToContent(marker->LocalToGlobal({marker->Width() / 2, marker->Height() / 2}));
    ui::Vec2 card = m_List->ItemSize();
    return {at.x - card.x / 2, at.y - card.y / 2};
}

void UI_AddCards_Window::OnShown() {
    WindowEx::OnShown();
    // The rows the cards fly to stay in plain sight; the full-screen pane still takes touches.
    SetModal(false);
    m_nFlying = 0;
    if (!m_List) {
        HideImmediately();
        return;
    }
    m_List->RemoveChildrenToPool();
    m_Items.clear();
    for (const TempData& data : m_TempList) {
        ui::Object* object = m_List->AddItemFromPool();
        if (!object) continue;
        auto item = UIBase::Create<UI_AddCards_Item>(object->Self());
        item->Reset();
        item->RefreshItem(data);
        m_Items.push_back(std::move(item));
    }
    // The cards sit in a row in the middle of the screen before they fly.
    m_List->EnsureLayout();
    ui::Vec2 content = m_List->ContentSize();
    ui::Object* parent = m_List->Parent();
    float width = parent ? parent->Width() : ui::Stage::kDesignWidth;
    m_List->SetX(std::floor((width - std::min(content.x, m_List->Width())) / 2));
    m_nFlying = static_cast<int>(m_Items.size());
    for (size_t i = 0; i < m_Items.size(); ++i)
        m_Items[i]->Fly(TargetOf(m_TempList[i]), [this] { OnArrived(); });
}

void UI_AddCards_Window::OnArrived() {
    if (--m_nFlying > 0) return;
    // The new cards are laid down in their rows.
    GameSound::Play(SoundCue::CardDrop);
    HideImmediately();
}

void UI_AddCards_Window::OnHide() {
    WindowEx::OnHide();
    for (auto& item : m_Items) item->Reset();
    m_Items.clear();
    if (m_List) m_List->RemoveChildrenToPool();
    m_TempList.clear();
    m_nFlying = 0;
    auto complete = std::move(m_HideEvent);
    m_HideEvent = nullptr;
    if (complete) complete();
    if (!IsShowing() && !m_Waiting.empty()) {
        auto [next, nextComplete] = std::move(m_Waiting.front());
        m_Waiting.pop_front();
        Open(std::move(next), std::move(nextComplete));
    }
}
