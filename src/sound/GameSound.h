#pragma once

#include <string>

#include "sound/SoundCue.h"

class SoundMixer;

// The game's sound, as the screens use it: play a cue, lay a bed under the screen, follow the
// player's settings. Until a run allows the audio device and the player has sound on, every
// call is a cheap no-op that touches no device and makes no sound: headless runs, scripts,
// tests and the simulator stay silent and as fast as before.
//
// The sounds are made on a thread of their own the first time sound is on in a run that allows
// the device, which opens once they are ready; a machine without a device logs a warning and
// plays on in silence.
class GameSound {
public:
    static constexpr int kDefaultVolume = 70;
    // Whether this run may open the audio device (a player's desktop run). Off by default.
    static void AllowDevice(bool allowed);
    static bool DeviceAllowed();
    // The player's sound setting and volume (0 to 100), kept across a device that opens later.
    static void SetEnabled(bool on);
    static bool Enabled();
    static void SetVolume(int percent);
    static int Volume();

    // Once a frame: opens the device once its sounds are made.
    static void Update();

    static void Play(SoundCue cue, float gain = 1.0f);
    static void SetAmbient(AmbientBed bed);

    // Whether sounds are being mixed (a device, or a test's mixer).
    static bool Active();
    // Tests: a mixer with every sound made, fed by whoever calls Mixer()->Mix, and no device.
    static void StartWithoutDevice();
    // Closes the device and drops the mixer; the settings stay.
    static void Shutdown();
    // As a fresh process has it: no device allowed, sound on at the default volume.
    static void RestoreStartState();
    static SoundMixer* Mixer();
    // Devices opened by this process so far (tests: a headless run opens none).
    static int DevicesOpened();
    // The volume setting as a factor on the samples: the square of the percentage, so that
    // equal steps of the setting sound like equal steps.
    static float VolumeFactor(int percent);

private:
    static void Open();
};
