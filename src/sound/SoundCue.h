#pragma once

#include <cstdint>

// The game's sounds. One-shot cues answer what the player does; ambient beds lie under the
// main screen by the light (and under the campfire of the title screens).
enum class SoundCue : uint8_t {
    None = 0,
    ButtonPress,   // a soft wooden tock
    CardLift,      // a card drawn off its stack
    CardDrop,      // a card laid down
    PageTurn,      // a journal page opening
    TipChime,      // a fading tip
    FireCatch,     // kindling taking the flame
    SearchRustle,  // hands through brush and gravel
    FightThud,     // a blow struck
    Eat,           // a few bites
    Water,         // pouring, drinking
    Step,          // a couple of steps of travel
    Find,          // something turns up in a search: two soft wooden notes
    CookingDone,   // a pot lid tapped over a sizzle
    Monster,       // a low growl as a creature shows itself
    Death,         // a slow falling chord
    Rescue,        // a warm rising chord at the end
    Max,
};

enum class AmbientBed : uint8_t {
    None = 0,
    DayWind,      // wind over the bank by day, birds now and then
    NightWind,    // a lower, quieter wind in the dark, crickets in the grass
    FireCrackle,  // a fire close by at night
    CaveDrip,     // water dripping in the dark of a cave
    CaveFire,     // a fire in the cave: the crackle with the drips behind it
    DayFire,      // a fire burning by day: the crackle under the wind and the birds
    Max,
};

constexpr int kSoundCueCount = static_cast<int>(SoundCue::Max);
constexpr int kAmbientBedCount = static_cast<int>(AmbientBed::Max);

// The names, for logs and the sound export.
const char* SoundCueName(SoundCue cue);
const char* AmbientBedName(AmbientBed bed);
