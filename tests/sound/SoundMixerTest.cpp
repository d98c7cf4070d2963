// The mixer on plain buffers: a tiny bank at 1000 samples a second, so every fade and glide is
// a countable number of samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "sound/SoundMixer.h"

namespace {

constexpr int kRate = 1000;
constexpr size_t kRelease = static_cast<size_t>(SoundMixer::kReleaseSeconds * kRate);      // 5
constexpr size_t kRepeat = static_cast<size_t>(SoundMixer::kRepeatSeconds * kRate);        // 40
constexpr size_t kCrossfade = static_cast<size_t>(SoundMixer::kCrossfadeSeconds * kRate);  // 2500
constexpr size_t kGlide = static_cast<size_t>(SoundMixer::kVolumeGlideSeconds * kRate);    // 20

std::shared_ptr<SoundBank> ConstantBank() {
    auto bank = std::make_shared<SoundBank>();
    bank->sampleRate = kRate;
    // Every cue a steady 0.1 for two seconds; the beds steady too, and shorter than a crossfade,
    // so they loop while they cross.
    for (auto& cue : bank->cues) cue.assign(2000, 0.1f);
    bank->cues[0].clear();
    for (auto& bed : bank->beds) bed.assign(700, 0.2f);
    bank->beds[0].clear();
    return bank;
}

std::vector<float> Mix(SoundMixer& mixer, size_t frames) {
    std::vector<float> out(frames, -9.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

float LargestStep(const std::vector<float>& s) {
    float step = 0;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

}  // namespace

TEST(SoundMixer, ACuePlaysAtItsGainOnceThenFreesItsVoice) {
    auto bank = ConstantBank();
    bank->cues[static_cast<size_t>(SoundCue::Eat)].assign(100, 0.5f);
    SoundMixer mixer(bank);
    mixer.Play(SoundCue::Eat, 0.5f);
    EXPECT_EQ(mixer.PlayingCues(), std::vector<SoundCue>{SoundCue::Eat});
    const std::vector<float> out = Mix(mixer, 150);
    for (size_t i = 0; i < 100; ++i) ASSERT_FLOAT_EQ(out[i], 0.25f) << i;
    for (size_t i = 100; i < 150; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    // Nothing asked for: the mixer writes silence over what was in the buffer.
    EXPECT_EQ(Mix(mixer, 10), std::vector<float>(10, 0.0f));
}

TEST(SoundMixer, VoicesAddUpAndANinthCueTakesTheOldestVoiceWithAShortFade) {
    SoundMixer mixer(ConstantBank());
    const SoundCue cues[] = {SoundCue::ButtonPress,  SoundCue::CardLift,  SoundCue::CardDrop,
                             SoundCue::PageTurn,     SoundCue::TipChime,  SoundCue::FireCatch,
                             SoundCue::SearchRustle, SoundCue::FightThud, SoundCue::Step};
    for (int i = 0; i < SoundMixer::kVoiceCount; ++i) {
        mixer.Play(cues[i]);
        Mix(mixer, 10);
    }
    EXPECT_EQ(mixer.ActiveVoices(), SoundMixer::kVoiceCount);
    EXPECT_NEAR(Mix(mixer, 1)[0], 0.8f, 1e-5f);

    mixer.Play(SoundCue::Step);
    const std::vector<SoundCue> playing = mixer.PlayingCues();
    EXPECT_EQ(playing.size(), static_cast<size_t>(SoundMixer::kVoiceCount));
    // The first cue started is the one given up.
    EXPECT_EQ(std::count(playing.begin(), playing.end(), SoundCue::ButtonPress), 0);
    EXPECT_EQ(std::count(playing.begin(), playing.end(), SoundCue::Step), 1);
    const std::vector<float> out = Mix(mixer, 20);
    // Seven old voices and the new one, plus the given-up one falling to nothing in steps.
    for (size_t i = 0; i < kRelease; ++i)
        EXPECT_NEAR(out[i], 0.8f + 0.1f * static_cast<float>(kRelease - i) / kRelease, 1e-5f) << i;
    for (size_t i = kRelease; i < out.size(); ++i) EXPECT_NEAR(out[i], 0.8f, 1e-5f) << i;
}

TEST(SoundMixer, TheSameCueAskedTwiceAtOnceIsHeardOnce) {
    SoundMixer mixer(ConstantBank());
    mixer.Play(SoundCue::PageTurn);
    mixer.Play(SoundCue::PageTurn);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    // Another cue at the same moment is its own sound.
    mixer.Play(SoundCue::ButtonPress);
    EXPECT_EQ(mixer.ActiveVoices(), 2);
    Mix(mixer, kRepeat - 1);
    mixer.Play(SoundCue::PageTurn);
    EXPECT_EQ(mixer.ActiveVoices(), 2);
    Mix(mixer, 1);
    mixer.Play(SoundCue::PageTurn);
    EXPECT_EQ(mixer.ActiveVoices(), 3);
}

TEST(SoundMixer, TheVolumeGlidesAndScalesEverything) {
    SoundMixer mixer(ConstantBank());
    mixer.SetAmbient(AmbientBed::DayWind);
    Mix(mixer, kCrossfade);
    mixer.Play(SoundCue::Water);
    EXPECT_NEAR(Mix(mixer, 1)[0], 0.3f, 1e-5f);

    mixer.SetVolume(0.25f);
    const std::vector<float> gliding = Mix(mixer, kGlide + 10);
    // No step larger than the glide's own (all the way from 0 to 1 in kGlide samples): the
    // change is never a click.
    EXPECT_LE(LargestStep(gliding), 0.3f / kGlide + 1e-5f);
    EXPECT_NEAR(gliding.back(), 0.075f, 1e-5f);
    EXPECT_FLOAT_EQ(mixer.Volume(), 0.25f);

    // Out of range is held to the range.
    mixer.SetVolume(-3);
    EXPECT_NEAR(Mix(mixer, kGlide + 1).back(), 0.0f, 1e-6f);
    mixer.SetVolume(7);
    EXPECT_NEAR(Mix(mixer, kGlide + 1).back(), 0.3f, 1e-5f);
}

TEST(SoundMixer, BedsCrossfadeWithEqualPowerAndNeverJump) {
    SoundMixer mixer(ConstantBank());
    mixer.SetAmbient(AmbientBed::DayWind);
    const std::vector<float> fadeIn = Mix(mixer, kCrossfade + 100);
    EXPECT_NEAR(fadeIn.front(), 0.0f, 1e-3f);
    EXPECT_NEAR(fadeIn.back(), 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(mixer.BedLevel(AmbientBed::DayWind), 1.0f);

    mixer.SetAmbient(AmbientBed::FireCrackle);
    EXPECT_EQ(mixer.Ambient(), AmbientBed::FireCrackle);
    const std::vector<float> half = Mix(mixer, kCrossfade / 2);
    EXPECT_NEAR(mixer.BedLevel(AmbientBed::DayWind), 0.5f, 1e-3f);
    EXPECT_NEAR(mixer.BedLevel(AmbientBed::FireCrackle), 0.5f, 1e-3f);
    // Halfway, each bed is at sin(pi/4): two unrelated beds together are as loud as one.
    EXPECT_NEAR(half.back(), 0.2f * 2 * std::sin(std::acos(-1.0f) / 4), 1e-3f);

    // Asked back halfway, the first bed turns round where it stands.
    mixer.SetAmbient(AmbientBed::DayWind);
    const std::vector<float> back = Mix(mixer, kCrossfade);
    std::vector<float> all = half;
    all.insert(all.end(), back.begin(), back.end());
    EXPECT_LE(LargestStep(all), 0.01f);
    EXPECT_FLOAT_EQ(mixer.BedLevel(AmbientBed::DayWind), 1.0f);
    EXPECT_FLOAT_EQ(mixer.BedLevel(AmbientBed::FireCrackle), 0.0f);
    EXPECT_NEAR(back.back(), 0.2f, 1e-5f);

    mixer.SetAmbient(AmbientBed::None);
    const std::vector<float> fadeOut = Mix(mixer, kCrossfade + 10);
    EXPECT_LE(LargestStep(fadeOut), 0.01f);
    EXPECT_EQ(fadeOut.back(), 0.0f);
}

TEST(SoundMixer, ABedLoopsWithoutAGapAndSixteenBitsClampInsteadOfWrapping) {
    auto bank = ConstantBank();
    // A ramp loop: after its last sample comes its first again.
    auto& loop = bank->beds[static_cast<size_t>(AmbientBed::CaveDrip)];
    loop.resize(10);
    for (size_t i = 0; i < loop.size(); ++i) loop[i] = 0.01f * static_cast<float>(i + 1);
    bank->cues[static_cast<size_t>(SoundCue::FightThud)].assign(100, 0.9f);
    SoundMixer mixer(bank);
    mixer.SetAmbient(AmbientBed::CaveDrip);
    Mix(mixer, kCrossfade);  // 2500 samples: the loop stands at its start again
    const std::vector<float> out = Mix(mixer, 25);
    for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], loop[i % 10], 1e-6f) << i;

    mixer.Play(SoundCue::FightThud);
    mixer.Play(SoundCue::Step);
    std::vector<int16_t> pcm(4);
    mixer.MixS16(pcm.data(), pcm.size());
    // 0.9 + 0.1 + the bed goes past full scale: the largest value, not a wrap to the negative.
    for (int16_t s : pcm) EXPECT_EQ(s, 32767);
}

TEST(SoundMixer, UnknownCuesAndEmptyClipsAreIgnored) {
    auto bank = ConstantBank();
    bank->cues[static_cast<size_t>(SoundCue::Water)].clear();
    SoundMixer mixer(bank);
    mixer.Play(SoundCue::None);
    mixer.Play(SoundCue::Max);
    mixer.Play(SoundCue::Water);
    mixer.Play(SoundCue::Eat, 0);
    mixer.SetAmbient(AmbientBed::Max);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_EQ(mixer.Ambient(), AmbientBed::None);
    EXPECT_EQ(Mix(mixer, 5), std::vector<float>(5, 0.0f));
}
