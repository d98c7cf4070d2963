#pragma once

#include <vector>

#include "sound/SoundBank.h"
#include "sound/SoundCue.h"

// Makes every sound of the game from nothing but numbers: filtered noise, envelopes and a few
// sine partials, each from its own fixed seed, so a sound is the same on every start and no
// recording is ever read. The levels are set here, once: the cues peak well below full scale
// (the loudest, a blow struck, near -13 dB), the beds lie around -35 dB.
namespace SoundSynth {

constexpr int kSampleRate = 48000;

std::vector<float> RenderCue(SoundCue cue, int sampleRate = kSampleRate);
std::vector<float> RenderBed(AmbientBed bed, int sampleRate = kSampleRate);
// Every cue and bed (a few tens of milliseconds of work; beds are about ten seconds each).
SoundBankPtr RenderBank(int sampleRate = kSampleRate);

// The peak a cue is made to, and the loudness (RMS) a bed is made to; what the tests hold the
// rendered sounds to.
float CuePeak(SoundCue cue);
float BedLoudness(AmbientBed bed);

}  // namespace SoundSynth
