#pragma once

#include <cstdint>
#include <memory>

#include "common/GameEnums.h"
#include "logic/scene/WorldTypes.h"
#include "view/UIBase.h"
#include "view/mainui/UI_MainUI_RowEvents.h"

class InteractionInfo;
class UIPlaneInfo;
class UI_Card_BaseItem;

// One card view in a row of the main screen: it shows a stack through its face, forwards every
// touch on it to the operation controller, follows a drag by showing one card fewer per card
// lifted, and shows the interaction button and the forced guide pointer.
class UI_MainUI_CardItem : public UIBase {
public:
    ~UI_MainUI_CardItem() override;
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    // The card view built on that object, if any: the focus and the screen reader ask what card
    // they stand on.
    static UI_MainUI_CardItem* FromRoot(const ui::Object* root);
    // The row's callbacks (the six that concern a card).
    void OnInit(const UI_MainUI_RowEvents& events);

    virtual void RefreshItem(const CardDataPtr& card);
    virtual void RefreshItem(const CardBasePtr& card);
    // The real count again and the face drawn anew (after a cancelled drag).
    virtual void RefreshItem();
    virtual void DestroyItem();
    virtual void RefreshNum(int32_t n);
    // One card of the stack lifted by a drag.
    virtual void ReduceNum();
    virtual void OnTouchBeginEvent(ui::EventContext& ctx);
    virtual void OnTouchMoveEvent(ui::EventContext& ctx);
    virtual void OnTouchEndEvent(ui::EventContext& ctx);
    virtual void OnClickEvent(ui::EventContext& ctx);
    // Hand mode: the button of an interaction (none: this is the tool itself).
    virtual void RefreshInteractiveEvent(const InteractionInfo* info);
    virtual void CancelInteractiveEvent();
    virtual void OnOperateClickEvent();
    virtual void CheckForceGuide();
    virtual void ReleaseForceGuideTips();

    TagType CurTagType() const { return m_eTagType; }
    const CardDataPtr& CurCardData() const { return m_CurCardData; }
    const InteractionInfo* CurInteractionInfo() const { return m_CurInteraction; }
    const CardBasePtr& CurCardBaseData() const { return m_CurCardBaseData; }
    int32_t CurNum() const { return m_CurNum; }
    UI_Card_BaseItem* BaseItem() const { return m_BaseItem.get(); }
    bool HasForceGuide() const { return m_ForceGuideUI != nullptr; }
    // Whether the face shows the interaction button.
    virtual bool IsOperateShown() const;
    // A container's load bar, while the view shows one.
    ui::Object* LoadBar() const;

protected:
    explicit UI_MainUI_CardItem(TagType tag) : m_eTagType(tag) {}
    // Where the forced guide pointer goes (the view's root, on top, unless a view says otherwise).
    virtual void PlaceForceGuide();
    // The desktop's hover: the card under the mouse lifts a little.
    virtual ui::Object* HoverTarget() const;
    void SetHover(bool hover);
    // A container's load bar on the face: its capacity and current load (none: no bar).
    void RefreshLoadBar(const StoreDataPtr& store);
    void ReleaseLoadBar();

    ui::Object* m_ObjDefault = nullptr;
    TagType m_eTagType = TagType::None;
    std::shared_ptr<UI_Card_BaseItem> m_BaseItem;
    CardDataPtr m_CurCardData;
    CardBasePtr m_CurCardBaseData;
    UI_MainUI_RowEvents m_Events;
    const InteractionInfo* m_CurInteraction = nullptr;
    int32_t m_CurNum = 0;
    std::shared_ptr<UIPlaneInfo> m_ForceGuideUI;
    std::shared_ptr<UIPlaneInfo> m_LoadBarUI;
    bool m_Hovered = false;
    float m_HoverBaseY = 0;
    std::weak_ptr<ui::Object> m_HoverTarget;
};
