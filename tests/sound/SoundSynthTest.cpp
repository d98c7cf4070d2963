// The sounds the game makes for itself, held to what a player's ears need: they start and end
// on silence, stay quiet, never clip even all at once, and the beds loop without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/GameRandom.h"
#include "sound/SoundMixer.h"
#include "sound/SoundSynth.h"

namespace {

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::abs(x));
    return p;
}

float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// The size of the sample-to-sample step that only one step in a thousand exceeds.
float TypicalLargeStep(const std::vector<float>& s) {
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    return steps[steps.size() * 999 / 1000];
}

const SoundBank& Bank() {
    static const SoundBankPtr bank = SoundSynth::RenderBank();
    return *bank;
}

}  // namespace

TEST(SoundSynth, EveryCueStartsAndEndsOnSilenceAndPeaksQuietly) {
    const int rate = Bank().sampleRate;
    ASSERT_EQ(rate, SoundSynth::kSampleRate);
    for (int c = 1; c < kSoundCueCount; ++c) {
        const auto cue = static_cast<SoundCue>(c);
        const std::vector<float>& s = Bank().Cue(cue);
        SCOPED_TRACE(SoundCueName(cue));
        ASSERT_GT(s.size(), static_cast<size_t>(rate / 20));
        EXPECT_LE(s.size(), static_cast<size_t>(2 * rate));
        EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); }));
        EXPECT_EQ(s.front(), 0.0f);
        EXPECT_EQ(s.back(), 0.0f);
        // The first half millisecond creeps up: no cue begins with a click.
        const std::vector<float> start(s.begin(), s.begin() + rate / 2000);
        EXPECT_LT(Peak(start), 0.25f * Peak(s));
        EXPECT_NEAR(Peak(s), SoundSynth::CuePeak(cue), 1e-4f);
        // Soft: nothing louder than about -12 dB of full scale.
        EXPECT_LE(Peak(s), 0.25f);
    }
}

TEST(SoundSynth, EveryBedLoopsWithoutASeamAtItsQuietLevel) {
    const int rate = Bank().sampleRate;
    for (int b = 1; b < kAmbientBedCount; ++b) {
        const auto bed = static_cast<AmbientBed>(b);
        const std::vector<float>& s = Bank().Bed(bed);
        SCOPED_TRACE(AmbientBedName(bed));
        // Long enough not to be heard as a loop.
        ASSERT_GE(s.size(), static_cast<size_t>(8 * rate));
        EXPECT_NEAR(Rms(s), SoundSynth::BedLoudness(bed), 0.1f * SoundSynth::BedLoudness(bed));
        EXPECT_LE(SoundSynth::BedLoudness(bed), 0.025f);  // around -33 dB or below
        EXPECT_LE(Peak(s), 0.2f);
        // Where the loop closes, the step is one the bed takes anyway.
        EXPECT_LE(std::abs(s.front() - s.back()), TypicalLargeStep(s));
    }
}

TEST(SoundSynth, EverythingAtOnceAtFullVolumeStillDoesNotClip) {
    SoundMixer mixer(SoundSynth::RenderBank());
    mixer.SetAmbient(AmbientBed::CaveFire);
    std::vector<float> out(static_cast<size_t>(Bank().sampleRate) * 3);
    mixer.Mix(out.data(), out.size());  // the bed has faded in
    // The eight loudest cues on top of each other.
    std::vector<SoundCue> cues;
    for (int c = 1; c < kSoundCueCount; ++c) cues.push_back(static_cast<SoundCue>(c));
    std::sort(cues.begin(), cues.end(),
              [](SoundCue a, SoundCue b) { return SoundSynth::CuePeak(a) > SoundSynth::CuePeak(b); });
    cues.resize(SoundMixer::kVoiceCount);
    for (SoundCue cue : cues) mixer.Play(cue);
    mixer.Mix(out.data(), out.size());
    EXPECT_LT(Peak(out), 0.9f);
    EXPECT_GT(Peak(out), 0.2f);
}

TEST(SoundSynth, SoundsAreTheSameOnEveryStartAndLeaveTheGamesRandomSourceAlone) {
    GameRandom::SetSeed(7);
    const int32_t expected = GameRandom::Range(0, 1000000);
    GameRandom::SetSeed(7);
    EXPECT_EQ(SoundSynth::RenderCue(SoundCue::SearchRustle), Bank().Cue(SoundCue::SearchRustle));
    EXPECT_EQ(SoundSynth::RenderBed(AmbientBed::FireCrackle), Bank().Bed(AmbientBed::FireCrackle));
    EXPECT_EQ(GameRandom::Range(0, 1000000), expected);
    GameRandom::RestoreStartState();
}
