#include "view/extra/GameSoundHooks.h"

#include "common/GameCues.h"
#include "common/GameValue.h"
#include "logic/act/ActKinds.h"
#include "logic/game/GameLogic.h"
#include "logic/scene/SceneLogic.h"
#include "sound/GameSound.h"
#include "ui/Button.h"
#include "view/UIFlag.h"
#include "view/UIMgr.h"
#include "view/UIWindowsView.h"
#include "view/extra/GameSettings.h"
#include "view/home/UI_Home_Window.h"
#include "view/home/UI_Login_Window.h"

void GameSoundHooks::Install() {
    ui::Button::SetClickObserver([](const ui::Button&) { GameSound::Play(SoundCue::ButtonPress); });
    // What the rules let be heard where they run (a pot done on the fire while time passes).
    GameCues::SetListener([](GameCue cue) { GameSound::Play(CueOf(cue)); });
}

void GameSoundHooks::Uninstall() {
    ui::Button::SetClickObserver(nullptr);
    GameCues::SetListener(nullptr);
    GameSettings::SetChangeListener(nullptr);
}

void GameSoundHooks::OnUpdate() {
    GameSound::Update();
    // Nothing to hear: no need to look at the screen either (headless runs, the simulator).
    if (!GameSound::Active()) return;
    GameSound::SetAmbient(BedNow());
}

bool GameSoundHooks::FireBurnsHere() {
    return SceneLogic::GetCard(GameValue::CARD_TORCH_ID) ||
           SceneLogic::GetCard(GameValue::CARD_SMALLTORCH_ID);
}

SoundCue GameSoundHooks::CueOf(GameCue cue) {
    switch (cue) {
        case GameCue::CookingDone:
            return SoundCue::CookingDone;
        default:
            return SoundCue::None;
    }
}

SoundCue GameSoundHooks::CueOfAction(ActType kind) {
    // Each kind's cue is a column of the table of kinds.
    return ActKinds::CueOf(kind);
}

AmbientBed GameSoundHooks::BedOfLight(DailySignType light) {
    switch (light) {
        case DailySignType::Daily:
            return AmbientBed::DayWind;
        case DailySignType::Night:
            return AmbientBed::NightWind;
        case DailySignType::NightByFire:
            return AmbientBed::FireCrackle;
        case DailySignType::Hole:
            return AmbientBed::CaveDrip;
        case DailySignType::HoleByFire:
            return AmbientBed::CaveFire;
        default:
            return AmbientBed::None;
    }
}

AmbientBed GameSoundHooks::BedNow() {
    if (UIMgr::IsShowing(UIFlag::VIEW_GAMING)) {
        const DailySignType light = GameLogic::CurLightType();
        // By day the light does not tell a fire; the cards that make the night's firelight do.
        if (light == DailySignType::Daily && FireBurnsHere()) return AmbientBed::DayFire;
        return BedOfLight(light);
    }
    for (ui::Window* cover : {static_cast<ui::Window*>(UIWindowsView::Find<UI_Home_Window>()),
                              static_cast<ui::Window*>(UIWindowsView::Find<UI_Login_Window>())})
        if (cover && cover->IsShowing()) return AmbientBed::FireCrackle;
    return AmbientBed::None;
}
