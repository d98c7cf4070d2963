/*
 * Brings sound up in stages: Open renders the samples on another thread, and Update polls for
 * them, builds a mixer and opens a device that reads from it. Settings and the chosen ambient bed
 * live in one shared state, so they can be set before a mixer exists and are applied when one is
 * made. A cue played before then is dropped.
 */
#include "sound/GameSound.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>

#include "common/Log.h"
#include "sound/SoundDevice.h"
#include "sound/SoundMixer.h"
#include "sound/SoundSynth.h"

namespace {

struct SoundState {
    bool allowed = false;
    bool enabled = true;
    int volume = GameSound::kDefaultVolume;
    AmbientBed ambient = AmbientBed::None;
    // Counts over the whole process; neither Shutdown nor RestoreStartState sets it back.
    int opened = 0;
    // The sounds being made on a thread of their own while the game boots.
    std::future<SoundBankPtr> making;
    std::chrono::steady_clock::time_point makingSince;
    // Declared before the device, so the device (and its thread) goes first.
    std::unique_ptr<SoundMixer> mixer;
    std::unique_ptr<SoundDevice> device;
};

// Built on first use, so callers do not depend on the order in which static objects are
// initialised.
SoundState& State() {
    static SoundState state;
    return state;
}

// Turning sound off mutes the mixer but leaves the volume setting as it was.
float TargetVolume(const SoundState& s) {
    return s.enabled ? GameSound::VolumeFactor(s.volume) : 0.0f;
}

}  // namespace

// A setting of 70 gives 0.7 times 0.7, or 0.49, and 50 gives 0.25. Values outside 0 to 100 are
// clamped first.
float GameSound::VolumeFactor(int percent) {
    const float v = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
    return v * v;
}

void GameSound::AllowDevice(bool allowed) {
    State().allowed = allowed;
    // The last two conditions keep a second render from starting while a mixer exists or one is
    // already under way.
    if (allowed && State().enabled && !State().mixer && !State().making.valid()) Open();
}

void GameSound::Update() {
    SoundState& s = State();
    // A wait of zero seconds only polls, so the frame is not held up. The valid check comes first
    // because waiting on an empty future is undefined.
    if (!s.making.valid() || s.making.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // Taking the result empties the future, so the rest runs once per render.
    SoundBankPtr bank = s.making.get();
    const auto made = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                            s.makingSince);
    auto mixer = std::make_unique<SoundMixer>(std::move(bank));
    // Set before the device opens, since its thread may ask for samples as soon as it starts.
    mixer->SetVolume(TargetVolume(s));
    mixer->SetAmbient(s.ambient);
    std::string error;
    auto device = SoundDevice::Open(*mixer, mixer->SampleRate(), error);
    if (!device) {
        Log::Warning("sound: no audio device to play on, the game goes on in silence: " + error);
        return;
    }
    // Moving the unique_ptr does not move the mixer itself, so the address given to the device
    // stays good.
    s.mixer = std::move(mixer);
    s.device = std::move(device);
    ++s.opened;
    Log::Dev("sound: the device plays; its sounds were made in " + std::to_string(made.count()) + " ms");
}

bool GameSound::DeviceAllowed() {
    return State().allowed;
}

void GameSound::SetEnabled(bool on) {
    SoundState& s = State();
    const bool changed = s.enabled != on;
    s.enabled = on;
    // Switching off keeps the mixer and device running at volume zero, so switching on again needs
    // no new render.
    if (s.mixer) s.mixer->SetVolume(TargetVolume(s));
    // A device that failed to open is tried again when the player turns sound on again.
    if (on && changed && s.allowed && !s.mixer && !s.making.valid()) Open();
}

bool GameSound::Enabled() {
    return State().enabled;
}

void GameSound::SetVolume(int percent) {
    SoundState& s = State();
    s.volume = std::clamp(percent, 0, 100);
    if (s.mixer) s.mixer->SetVolume(TargetVolume(s));
}

int GameSound::Volume() {
    return State().volume;
}

void GameSound::Play(SoundCue cue, float gain) {
    SoundState& s = State();
    if (!s.mixer || !s.enabled) return;
    s.mixer->Play(cue, gain);
}

void GameSound::SetAmbient(AmbientBed bed) {
    SoundState& s = State();
    if (s.ambient == bed) return;
    s.ambient = bed;
    if (s.mixer) s.mixer->SetAmbient(bed);
}

bool GameSound::Active() {
    return State().mixer != nullptr;
}

SoundMixer* GameSound::Mixer() {
    return State().mixer.get();
}

int GameSound::DevicesOpened() {
    return State().opened;
}

void GameSound::StartWithoutDevice() {
    SoundState& s = State();
    // The device goes before the mixer it reads from is replaced. The bank is then rendered on the
    // calling thread, which waits for it.
    s.device.reset();
    s.mixer = std::make_unique<SoundMixer>(SoundSynth::RenderBank());
    s.mixer->SetVolume(TargetVolume(s));
    s.mixer->SetAmbient(s.ambient);
}

void GameSound::Shutdown() {
    SoundState& s = State();
    // A render cannot be cancelled, so it is waited out and its result discarded.
    if (s.making.valid()) s.making.wait();
    s.making = {};
    // Stops the audio thread before the mixer it calls is destroyed.
    s.device.reset();
    s.mixer.reset();
    s.ambient = AmbientBed::None;
}

void GameSound::RestoreStartState() {
    Shutdown();
    SoundState& s = State();
    s.allowed = false;
    s.enabled = true;
    s.volume = kDefaultVolume;
}

void GameSound::Open() {
    // The device opens at the next Update after the sounds are made; meanwhile the boot goes on.
    SoundState& s = State();
    Log::Dev("sound: making the game's sounds; the device opens once they are ready");
    s.makingSince = std::chrono::steady_clock::now();
    // The explicit async policy matters: a deferred task would not start by itself, and the poll
    // in Update would never see it as ready.
    s.making = std::async(std::launch::async, [] { return SoundSynth::RenderBank(); });
}
