#include <vector>

#include "view/WindowDesc.h"
#include "view/extra/FadeTipWindow.h"
#include "view/extra/UI_AttributeTips_Window.h"
#include "view/extra/UI_Common_Window.h"
#include "view/guide/UI_Guide_Window.h"
#include "view/home/UI_Dialogue_Windows.h"
#include "view/home/UI_Home_Window.h"
#include "view/home/UI_Login_Window.h"
#include "view/window/airdrop/UI_Airdrop_Window.h"
#include "view/window/setting/UI_Setting_Window.h"
#include "view/window/startend/UI_Lose_Window.h"

const std::vector<WindowDesc>& WindowTable() {
    using enum WindowForm;
    static const std::vector<WindowDesc> table = {
        // Shared windows: the fading tip never takes a touch; the bubble sits where it was asked.
        {.Name = "FadeTips",
         .ComponentName = "FadeWindow",
         .Form = Centred,
         .Modal = false,
         .Touchable = false,
         .Controller = ControlledBy<FadeTipWindow>()},
        {.Name = "Common", .ComponentName = "CommonWindow", .Controller = ControlledBy<UI_Common_Window>()},
        {.Name = "AttributeTips",
         .ComponentName = "AttributeTipsCom",
         .Form = Placed,
         .Modal = false,
         .Controller = ControlledBy<UI_AttributeTips_Window>()},

        // From login to a game.
        {.Name = "Login",
         .ComponentName = "LoginWindow",
         .Form = FullScreen,
         .Controller = ControlledBy<UI_Login_Window>()},
        {.Name = "Home",
         .ComponentName = "HomeView",
         .Form = FullScreen,
         .Modal = false,
         .Controller = ControlledBy<UI_Home_Window>()},
        {.Name = "Continue",
         .ComponentName = "ContinueWindow",
         .Controller = ControlledBy<UI_ContinueWindow>()},
        {.Name = "StartDialogue",
         .ComponentName = "StartDialogueWindow",
         .Controller = ControlledBy<UI_StartDailgue_Window>()},
        {.Name = "EndDialogue",
         .ComponentName = "EndDialogueWindow",
         .Controller = ControlledBy<UI_EndDailgue_Window>()},

        // During a game: the pause page, and the page of a death.
        {.Name = "Setting",
         .ComponentName = "SettingWindow",
         .Controller = ControlledBy<UI_Setting_Window>()},
        {.Name = "Lose", .ComponentName = "LoseWindow", .Controller = ControlledBy<UI_Lose_Window>()},
        // The supply crate's two parcels and the field journal of the guide.
        {.Name = "Airdrop",
         .ComponentName = "AirdropWindow",
         .Controller = ControlledBy<UI_Airdrop_Window>()},
        {.Name = "Guide", .ComponentName = "GuideWindow", .Controller = ControlledBy<UI_Guide_Window>()},
    };
    return table;
}
