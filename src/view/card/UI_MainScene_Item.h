#pragma once

#include <functional>
#include <memory>

#include "view/card/UI_Card_SceneItem.h"

class InteractionInfo;
class UIPlaneInfo;

// The head of the scene row: the card of the place the player stands in. Tapping it opens the
// place itself (look around); in hand mode it may be the target of an interaction.
class UI_MainScene_Item : public UI_Card_SceneItem {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void OnHide() override;

    // The three callbacks of the head card: its click, its operate button, and the hand-mode
    // marking that runs every time it shows a card.
    void OnInitEvent(std::function<void(UI_MainScene_Item*)> click,
                     std::function<void(UI_MainScene_Item*)> operate,
                     std::function<void(UI_MainScene_Item*)> checkOperate);

    using UI_Card_SceneItem::RefreshItem;
    void RefreshItem(const CardBasePtr& card) override;
    void ClearItem() override;

    // Hand mode: the button of an interaction this card is the target of.
    void RefreshInteractiveEvent(const InteractionInfo* info);
    void CancelInteractiveEvent();
    const InteractionInfo* CurInteractionInfo() const { return m_CurInteraction; }

    void CheckForceGuide();
    void ReleaseForceGuideTips();
    bool HasForceGuide() const { return m_ForceGuideUI != nullptr; }

private:
    void OnClickEvent();

    std::function<void(UI_MainScene_Item*)> m_ClickEvent;
    std::function<void(UI_MainScene_Item*)> m_OperateClickEvent;
    std::function<void(UI_MainScene_Item*)> m_CheckOperateEvent;
    const InteractionInfo* m_CurInteraction = nullptr;
    std::shared_ptr<UIPlaneInfo> m_ForceGuideUI;
};
