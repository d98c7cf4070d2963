#pragma once

#include "common/GameCues.h"
#include "common/GameEnums.h"
#include "sound/SoundCue.h"

// Where the screens meet the sound: which cue an action the player chose is heard as, which bed
// lies under what the screen shows, and the press of every button. The rules are never asked
// anything twice: the cue follows the kind of action the player picked once the rules took it,
// the bed follows the light the rules already worked out.
class GameSoundHooks {
public:
    // Every button's click is a soft press.
    static void Install();
    static void Uninstall();
    // Once a frame: the device opens when its sounds are ready; the bed follows the screen.
    static void OnUpdate();

    // The sound of a moment the rules announce.
    static SoundCue CueOf(GameCue cue);
    // The cue of an action or an interaction of that kind (None: it is quiet).
    static SoundCue CueOfAction(ActType kind);
    // The bed of a light on the main screen.
    static AmbientBed BedOfLight(DailySignType light);
    // The bed for what the screen shows now: the main screen's light, the campfire of the title
    // and home screens, else quiet.
    static AmbientBed BedNow();
    // A torch or fire burns where the player is: the cards the night is lit by.
    static bool FireBurnsHere();
};
