#include <vector>

#include "view/WindowDesc.h"
#include "view/blueprint/UI_BluePrint_Window.h"
#include "view/extra/FadeTipWindow.h"
#include "view/extra/UI_AttributeTips_Window.h"
#include "view/extra/UI_Common_Window.h"
#include "view/guide/UI_Guide_Window.h"
#include "view/home/UI_Dialogue_Windows.h"
#include "view/home/UI_Home_Window.h"
#include "view/home/UI_Journal_Windows.h"
#include "view/home/UI_Login_Window.h"
#include "view/home/UI_Mods_Window.h"
#include "view/window/AddNewCard/UI_AddCards_Window.h"
#include "view/window/Airdrop/UI_Airdrop_Window.h"
#include "view/window/CardDetail/UI_CardDetail_Window.h"
#include "view/window/Rest/UI_Rest_Window.h"
#include "view/window/Search/UI_Search_Window.h"
#include "view/window/Setting/UI_Setting_Window.h"
#include "view/window/SpendTime/UI_SpendTime_Window.h"
#include "view/window/StartEnd/UI_Lose_Window.h"

const std::vector<WindowDesc>& WindowTable() {
    using enum WindowForm;
    static const std::vector<WindowDesc> table = {
        // Shared windows: the fading tip never takes a touch; the bubble sits where it was asked.
        {.Name = "FadeTips",
         .ComponentName = "FadeWindow",
         .Form = Centred,
         .Modal = false,
         .Touchable = false,
         .Controller = ControlledBy<FadeTipWindow>(),
         .OpenSound = SoundCue::None},
        {.Name = "Common", .ComponentName = "CommonWindow", .Controller = ControlledBy<UI_Common_Window>()},
        {.Name = "AttributeTips",
         .ComponentName = "AttributeTipsCom",
         .Form = Placed,
         .Modal = false,
         .Controller = ControlledBy<UI_AttributeTips_Window>(),
         .OpenSound = SoundCue::None},

        // From login to a game.
        {.Name = "Login",
         .ComponentName = "LoginWindow",
         .Form = FullScreen,
         .Controller = ControlledBy<UI_Login_Window>(),
         .OpenSound = SoundCue::None},
        {.Name = "Home",
         .ComponentName = "HomeView",
         .Form = FullScreen,
         .Modal = false,
         .Controller = ControlledBy<UI_Home_Window>(),
         .OpenSound = SoundCue::None},
        {.Name = "Mods", .ComponentName = "ModsWindow", .Controller = ControlledBy<UI_Mods_Window>()},
        {.Name = "Seed", .ComponentName = "SeedWindow", .Controller = ControlledBy<UI_Seed_Window>()},
        {.Name = "Journals",
         .ComponentName = "JournalsWindow",
         .Controller = ControlledBy<UI_Journals_Window>()},
        {.Name = "Continue",
         .ComponentName = "ContinueWindow",
         .Controller = ControlledBy<UI_ContinueWindow>()},
        {.Name = "StartDialogue",
         .ComponentName = "StartDialogueWindow",
         .Controller = ControlledBy<UI_StartDailgue_Window>()},
        {.Name = "EndDialogue",
         .ComponentName = "EndDialogueWindow",
         .Controller = ControlledBy<UI_EndDailgue_Window>(),
         .OpenSound = SoundCue::Rescue},

        // Time passing and resting.
        {.Name = "SpendTime",
         .ComponentName = "SpendTimeWindow",
         .Form = FullScreen,
         .Controller = ControlledBy<UI_SpendTime_Window>(),
         .OpenSound = SoundCue::None},
        {.Name = "Rest", .ComponentName = "RestWindow", .Controller = ControlledBy<UI_Rest_Window>()},

        // Cards gained: they fly to their rows over the undimmed screen (which they still
        // block); a doubleable search result is a page of its own.
        {.Name = "AddCards",
         .ComponentName = "AddCardsWindow",
         .Form = FullScreen,
         .Modal = false,
         .Controller = ControlledBy<UI_AddCards_Window>(),
         .OpenSound = SoundCue::None},
        {.Name = "Search",
         .ComponentName = "DoubleItemWindow",
         .Controller = ControlledBy<UI_Search_Window>(),
         .OpenSound = SoundCue::Find},

        // A card opened: its page, its actions.
        {.Name = "CardDetail",
         .ComponentName = "CardDetailWindow",
         .Controller = ControlledBy<UI_CardDetail_Window>()},

        // During a game: the pause page, and the page of a death.
        {.Name = "Setting",
         .ComponentName = "SettingWindow",
         .Controller = ControlledBy<UI_Setting_Window>()},
        {.Name = "Lose",
         .ComponentName = "LoseWindow",
         .Controller = ControlledBy<UI_Lose_Window>(),
         .OpenSound = SoundCue::Death},
        // The supply crate's two parcels and the field journal of the guide.
        {.Name = "Airdrop",
         .ComponentName = "AirdropWindow",
         .Controller = ControlledBy<UI_Airdrop_Window>()},
        {.Name = "Guide", .ComponentName = "GuideWindow", .Controller = ControlledBy<UI_Guide_Window>()},
        // The ideas page, and its question before a second study starts.
        {.Name = "BluePrint",
         .ComponentName = "BluePrintWindow",
         .Controller = ControlledBy<UI_BluePrint_Window>()},
        {.Name = "BluePrintStop",
         .ComponentName = "BluePrintStopWindow",
         .Controller = ControlledBy<UI_BluePrintStop_Window>()},
    };
    return table;
}
