#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include "sound/SoundBank.h"

// The game's small mixer: a handful of voices for the cues, one layer per ambient bed, and the
// player's volume over it all. It knows nothing of devices: whoever plays it (the audio
// device's thread, or a test) asks it for the next samples. Every change is smooth: a bed
// crossfades into the next, the volume glides, a voice taken for a new cue fades out first, so
// nothing it does is heard as a click.
class SoundMixer {
public:
    static constexpr int kVoiceCount = 8;
    // One bed gives way to the next over this long.
    static constexpr float kCrossfadeSeconds = 2.5f;
    static constexpr float kVolumeGlideSeconds = 0.02f;
    // How long a voice taken for a new cue takes to fall silent.
    static constexpr float kReleaseSeconds = 0.005f;
    // The same cue asked again within this long is heard once (two hooks of one moment, two
    // windows opening together).
    static constexpr float kRepeatSeconds = 0.04f;

    explicit SoundMixer(SoundBankPtr bank);

    // Starts a cue at `gain` (1: as made); a cue the bank lacks is ignored.
    void Play(SoundCue cue, float gain = 1.0f);
    // The bed heard from now on (None: quiet), crossfaded from whatever is heard now.
    void SetAmbient(AmbientBed bed);
    // The volume over everything, 0 to 1 (a factor on the samples).
    void SetVolume(float volume);

    // The next `frames` samples (mono), written over `out`.
    void Mix(float* out, size_t frames);
    // The same as 16-bit samples for the device.
    void MixS16(int16_t* out, size_t frames);

    // What it is doing, for tests and logs.
    int ActiveVoices() const;
    std::vector<SoundCue> PlayingCues() const;
    AmbientBed Ambient() const;
    // How far a bed is faded in, 0 to 1 (the crossfade's progress, before its curve).
    float BedLevel(AmbientBed bed) const;
    float Volume() const;
    uint64_t SamplesMixed() const;
    int SampleRate() const { return m_Bank ? m_Bank->sampleRate : 0; }

private:
    struct Playing {
        const std::vector<float>* clip = nullptr;
        size_t pos = 0;
        float gain = 0;
        SoundCue cue = SoundCue::None;
    };
    struct Voice {
        Playing now;
        uint64_t startedAt = 0;
        // The cue this voice was taken from, fading out over `releaseLeft` samples.
        Playing release;
        size_t releaseLeft = 0;
    };
    struct Layer {
        size_t pos = 0;
        float level = 0;
        float target = 0;
    };

    void MixLocked(float* out, size_t frames);
    size_t FreeVoice() const;

    SoundBankPtr m_Bank;
    mutable std::mutex m_Mutex;
    std::array<Voice, kVoiceCount> m_Voices;
    std::array<Layer, kAmbientBedCount> m_Layers;
    std::array<uint64_t, kSoundCueCount> m_LastStart{};
    AmbientBed m_Ambient = AmbientBed::None;
    float m_Volume = 1;
    float m_VolumeTarget = 1;
    uint64_t m_Clock = 0;
    size_t m_ReleaseSamples = 1;
    size_t m_RepeatSamples = 0;
    float m_CrossfadeStep = 1;
    float m_VolumeStep = 1;
    std::vector<float> m_Scratch;
};
