// The interactions of the main screen: a card taken in hand marks the cards it can be used on,
// and pressing one of their buttons applies the interaction.

#include "data/act/ActionInfo.h"
#include "view/card/UI_MainScene_Item.h"
#include "view/mainui/UI_MainUI_CardItem.h"
#include "view/mainui/UI_MainUI_OperateCtrl.h"

void UI_MainUI_OperateCtrl::OnInteractiveRefresh(int32_t) {}

void UI_MainUI_OperateCtrl::CheckOperateEvent(UI_MainUI_CardItem*) {}

void UI_MainUI_OperateCtrl::CheckOperateEvent(UI_MainScene_Item*) {}

void UI_MainUI_OperateCtrl::OnInteractiveClickEvent(UI_MainUI_CardItem*) {}

void UI_MainUI_OperateCtrl::OnInteractiveClickEvent(UI_MainScene_Item*) {}

void UI_MainUI_OperateCtrl::OnInteractiveClickEvent(const CardBasePtr&, const InteractionInfo*, TagType) {}

void UI_MainUI_OperateCtrl::OnCheckTargetFuncId(UI_MainUI_CardItem*) {}

void UI_MainUI_OperateCtrl::CheckNoWaterEvent(const CardBasePtr&, TagType, int64_t) {}

bool UI_MainUI_OperateCtrl::CheckHuntEvent(const CardBasePtr&, const CardBasePtr&, const std::string&) {
    return false;
}

void UI_MainUI_OperateCtrl::OnHideInteractiveEvent() {}
