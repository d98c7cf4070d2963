#pragma once

#include <string>
#include <vector>

#include "GameViewTestSupport.h"
#include "common/FrameDriver.h"
#include "common/Log.h"
#include "common/Routine.h"
#include "data/act/ActDataMgr.h"
#include "data/act/ActionInfo.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneData.h"
#include "view/UIFlag.h"
#include "view/mainui/UI_MainUI_OperateCtrl.h"
#include "view/mainui/UI_MainUI_Wnd.h"

// The main screen of a new game, driven frame by frame as the game's loop does.
class ActionScreenTest : public GameViewTest {
protected:
    void SetUp() override {
        GameViewTest::SetUp();
        driver->SetFrameHook([](float) {
            FrameDriver::Tick();
            UIMgr::OnUpdate();
            UIWindowsView::OnUpdate();
        });
        Routine show = UIMgr::ShowUISync(UIFlag::VIEW_GAMING);
        for (int i = 0; i < 100 && show.Step(); ++i) FrameDriver::Tick();
        ASSERT_NE(UI_MainUI_Wnd::Current(), nullptr);
        ctrl = UI_MainUI_Wnd::Current()->OperateCtrl();
        ASSERT_NE(ctrl, nullptr);
        driver->Advance(2);
    }

    // Frames until the queue is empty and no window of the game is open (at most `frames`).
    int Settle(int frames = 3000) {
        int n = 0;
        for (; n < frames && Busy(); ++n) driver->Advance();
        return n;
    }
    bool Busy() const {
        for (const char* name : {"SpendTime", "AddCards", "Search", "CardDetail", "Rest"})
            if (UIWindowsView::IsShowing(name)) return true;
        return !ctrl->m_OperateCardQueue.empty();
    }

    // The first action of that kind the card offers.
    static const ActionInfo* ActionOf(int32_t cardId, ActType kind) {
        if (const ActDataMgr::ActList* acts = StaticData::ActMgr().GetActList(cardId))
            for (const ActionInfo* act : *acts)
                if (act->ActItemInfo.ID == static_cast<int32_t>(kind)) return act;
        return nullptr;
    }
    // Chooses an action on a card as the card detail hands it over: the card selected, with
    // its row and holder.
    void Choose(const ActionInfo* action, const CardBasePtr& card, int64_t holder = 0) {
        ctrl->m_CurSelectCard = card;
        ctrl->m_nCurCardFuncId = card ? card->CurFuncId() : 0;
        ctrl->m_nCurFuncId = holder ? holder : ctrl->m_nCurCardFuncId;
        ctrl->OnClickEvent(action);
    }
    // The stack of that card in a row of the current scene.
    static CardDataPtr StackOf(int32_t cardId, TagType tag = TagType::Ground) {
        return SceneLogic::GetCard(cardId, tag, 0);
    }
    static int CountIn(TagType tag, int32_t cardId) {
        CardDataPtr stack = StackOf(cardId, tag);
        return stack ? stack->CurNum() : 0;
    }
    static float Attribute(AttributeType type) { return PlayerLogic::GetAttributeData(type)->CurValue(); }

    UI_MainUI_OperateCtrl* ctrl = nullptr;
};

// The item of a list that shows a card of that name (or nothing).
inline ui::Object* ItemNamed(ui::Object* list, const std::string& name) {
    if (!list) return nullptr;
    std::function<bool(const ui::Object*)> shows = [&](const ui::Object* o) {
        if (o->Kind() == ui::ObjectKind::Text && o->Text() == name && o->IsShown()) return true;
        for (const auto& child : o->Children())
            if (child->IsShown() && shows(child.get())) return true;
        return false;
    };
    for (const auto& item : list->Children())
        if (item->IsShown() && shows(item.get())) return item.get();
    return nullptr;
}
