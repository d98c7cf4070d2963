#include "view/window/StartEnd/LeaveChoices.h"

#include "logic/game/GameLogic.h"
#include "logic/home/HomeLogic.h"
#include "ui/Component.h"
#include "ui/Window.h"
#include "view/extra/AdButton.h"

void BindLeaveChoices(ui::Window& window, ui::Component& pane, std::string resetTodayLog) {
    if (ui::Object* quit = pane.GetChild("quitBtn"))
        quit->OnClick([&window](ui::EventContext&) {
            window.HideImmediately();
            GameLogic::ExitGame();
        });
    // Back to sunrise costs the day itself: no assist. Where a host pays for it with an
    // advertisement it says so.
    MarkAdButton(pane.GetChild("resetTodayBtn"));
    OnRewardClick(pane.GetChild("resetTodayBtn"), std::move(resetTodayLog), [&window] {
        window.HideImmediately();
        HomeLogic::OnResetToday();
    });
}
