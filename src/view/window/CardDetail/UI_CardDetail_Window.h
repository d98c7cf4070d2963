#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/GameEnums.h"
#include "logic/scene/WorldTypes.h"
#include "view/UIBase.h"
#include "view/WindowEx.h"

class ActionInfo;
class CardInfo;
class UI_Card_BaseItem;
namespace ui {
class Button;
class Component;
class Controller;
class List;
class ProgressBar;
class RichTextField;
}  // namespace ui

// One action line of the card detail: the action's name on the button, its time (and for a
// fight the chance) beside it.
class UI_Detail_OperateItem : public UIBase {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    // `card` is the card whose actions are listed: a drink shows the sip it holds.
    void RefreshItem(const ActionInfo* action, const CardBasePtr& card = nullptr);
    void OnHide() override;

    const ActionInfo* CurAction() const { return m_Action; }
    const std::string& DescribeText() const { return m_Text; }
    std::function<void(const ActionInfo*)> m_ClickEvent;
    std::function<void()> m_NextClickEvent;

private:
    ui::Object* m_Describe = nullptr;
    ui::Object* m_Effects = nullptr;          // "effects": what the action gives and costs the body
    ui::Controller* m_Light = nullptr;        // "light": page 1 while the light does not allow the action
    ui::Controller* m_EffectsCtrl = nullptr;  // "effects": page 1 when the action has effects to show
    const ActionInfo* m_Action = nullptr;
    std::string m_Text;
};

// A card opened on the main screen: its face, name and description, how far it has been
// explored, a delete button and its actions. The same window shows a monster or forced card that
// has just turned up (the "next" form) and any card a description links to (the card-info form).
class UI_CardDetail_Window : public WindowEx {
public:
    void OpenAction(const CardBasePtr& card, std::function<void(const ActionInfo*)> clickEvent, TagType tag,
                    int64_t funcId);
    void OpenNext(const CardBasePtr& card, std::function<void()> nextEvent, TagType tag);
    void OpenInfo(const CardInfo* info);

    const CardBasePtr& CurCardData() const { return m_CurCardData; }
    const std::vector<const ActionInfo*>& ActList() const { return m_ActList; }

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;
    void OnCloseClicked() override;
    // A monster that has just turned up growls instead of the page turning.
    SoundCue OpenSound() const override;

private:
    // A card that befalls the player as it turns up (a squall): its action is already under way,
    // so the page offers that action alone, and Escape goes on with it.
    bool Befalls() const;
    // How many cards the stack of the card shown holds (1 when it lies in no stack in view).
    int32_t StackCount() const;
    void Reset();
    void RefreshFace();
    void RefreshProgress();
    void RefreshOperateList();
    void OnClickAction(const ActionInfo* action);
    void OnClickNext();
    void OnDelete();
    void OnClickLink(const std::string& data);

    ui::Component* m_CardCom = nullptr;
    ui::Controller* m_CardType = nullptr;
    ui::Object* m_SceneIcon = nullptr;
    ui::Object* m_SceneName = nullptr;
    std::shared_ptr<UI_Card_BaseItem> m_CardItem;
    ui::Object* m_TextName = nullptr;
    ui::Component* m_DescribeCom = nullptr;
    ui::RichTextField* m_Describe = nullptr;
    ui::Object* m_objSign = nullptr;
    ui::List* m_OperateList = nullptr;
    ui::ProgressBar* m_SearchProgress = nullptr;
    ui::Button* m_DelBtn = nullptr;

    CardBasePtr m_CurCardData;
    const CardInfo* m_CurCardInfo = nullptr;
    std::vector<const ActionInfo*> m_ActList;
    std::vector<std::shared_ptr<UI_Detail_OperateItem>> m_Items;
    std::function<void(const ActionInfo*)> m_ClickEvent;
    std::function<void()> m_NextClickEvent;
    TagType m_CurTag = TagType::None;
    int64_t m_nFuncId = 0;
    bool m_Arrival = false;  // opened in the "next" form, for a card that has just turned up
    uint64_t m_Showing = 0;  // counts the showings, so a choice can tell whether it reopened the window
};
