#pragma once

#include <array>
#include <memory>
#include <vector>

#include "sound/SoundCue.h"

// Every sound of the game as mono samples in [-1, 1] at one rate: the one-shot cues, and the
// ambient beds as loops whose last sample runs on into their first.
struct SoundBank {
    int sampleRate = 0;
    std::array<std::vector<float>, kSoundCueCount> cues;
    std::array<std::vector<float>, kAmbientBedCount> beds;

    const std::vector<float>& Cue(SoundCue cue) const { return cues[static_cast<size_t>(cue)]; }
    const std::vector<float>& Bed(AmbientBed bed) const { return beds[static_cast<size_t>(bed)]; }
};

using SoundBankPtr = std::shared_ptr<const SoundBank>;
