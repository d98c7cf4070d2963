// The whole way to a device: the sounds are made, SDL's disk driver opens as the device and
// writes what a speaker would have played into a file, which the test reads back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "common/Log.h"
#include "sound/GameSound.h"
#include "sound/SoundMixer.h"
#include "sound/SoundSynth.h"
#include "support/TestFolder.h"

namespace {

std::vector<int16_t> ReadSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

class SoundDeviceTest : public ::testing::Test {
protected:
    void TearDown() override { GameSound::RestoreStartState(); }
    // Frames of the game until the device plays, at most a few seconds.
    static bool WaitForDevice() {
        for (int i = 0; i < 500 && !GameSound::Active(); ++i) {
            GameSound::Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return GameSound::Active();
    }
};

}  // namespace

TEST_F(SoundDeviceTest, TheDiskDriverHearsACueAtThePlayersVolumeWithoutClicksOrClipping) {
    TestFolder folder;
    const auto file = folder.Path() / "played.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    GameSound::SetVolume(100);
    GameSound::SetEnabled(true);
    const int before = GameSound::DevicesOpened();
    GameSound::AllowDevice(true);
    ASSERT_TRUE(WaitForDevice());
    EXPECT_EQ(GameSound::DevicesOpened(), before + 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    GameSound::Play(SoundCue::FightThud);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    GameSound::Shutdown();
    EXPECT_FALSE(GameSound::Active());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    const std::vector<int16_t> played = ReadSamples(file);
    ASSERT_GT(played.size(), static_cast<size_t>(SoundSynth::kSampleRate / 2));
    // Silence first (no bed under a test), then the blow, as loud as it was made and no louder.
    EXPECT_EQ(played.front(), 0);
    const auto loudest = std::max_element(played.begin(), played.end(),
                                          [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    const float peak = static_cast<float>(std::abs(*loudest)) / 32767.0f;
    EXPECT_NEAR(peak, SoundSynth::CuePeak(SoundCue::FightThud), 0.01f);
    const auto first = std::find_if(played.begin(), played.end(), [](int16_t s) { return s != 0; });
    ASSERT_NE(first, played.end());
    int largestStep = 0;
    for (auto it = first; it != played.end() && it != first + SoundSynth::kSampleRate / 100; ++it)
        largestStep = std::max(largestStep, std::abs(*it - *(it - 1)));
    // Its first ten milliseconds rise: no step near the size of a click.
    EXPECT_LT(largestStep, 400);
}

TEST_F(SoundDeviceTest, NoDeviceOpensUntilTheRunAllowsItAndTheSoundIsOn) {
    TestFolder folder;
    const auto file = folder.Path() / "played.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    const int before = GameSound::DevicesOpened();
    // A run that does not allow the device: the player's settings are taken, nothing opens.
    GameSound::SetEnabled(true);
    GameSound::SetVolume(40);
    GameSound::Play(SoundCue::Eat);
    GameSound::SetAmbient(AmbientBed::DayWind);
    GameSound::Update();
    EXPECT_FALSE(GameSound::Active());
    EXPECT_EQ(GameSound::Volume(), 40);
    // Allowed, but the player has sound off: still nothing, until it is turned on.
    GameSound::SetEnabled(false);
    GameSound::AllowDevice(true);
    for (int i = 0; i < 20; ++i) GameSound::Update();
    EXPECT_FALSE(GameSound::Active());
    EXPECT_EQ(GameSound::DevicesOpened(), before);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);

    GameSound::SetEnabled(true);
    ASSERT_TRUE(WaitForDevice());
    // The bed asked for before the device opened is the one it starts with.
    EXPECT_EQ(GameSound::Mixer()->Ambient(), AmbientBed::DayWind);
    EXPECT_NEAR(GameSound::Mixer()->Volume(), GameSound::VolumeFactor(40), 0.02f);
}

TEST_F(SoundDeviceTest, WithoutADeviceOneLineSaysSoAndTheGamePlaysOnInSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    GameSound::SetEnabled(true);
    GameSound::AllowDevice(true);
    // The sounds are made, the device is asked for and refuses; every later frame stays quiet.
    for (int i = 0; i < 500 && log.Texts(LogLevel::Warning).empty(); ++i) {
        GameSound::Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (int i = 0; i < 20; ++i) GameSound::Update();
    GameSound::Play(SoundCue::ButtonPress);
    GameSound::SetAmbient(AmbientBed::DayWind);
    const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("sound: no audio device to play on, the game goes on in silence: ", 0), 0u)
        << warnings[0];
    EXPECT_FALSE(GameSound::Active());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}
