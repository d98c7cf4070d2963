// The game's sound as a player meets it, on the shipped content: what is heard as the game is
// played (a mixer without a device stands in for the speaker), and the pause page's sound,
// volume and full-screen choices, kept in settings.cfg.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlayedGameTestSupport.h"
#include "common/Log.h"
#include "sound/GameSound.h"
#include "sound/SoundMixer.h"
#include "sound/SoundSynth.h"
#include "ui/Button.h"
#include "view/extra/GameSettings.h"
#include "view/extra/GameSoundHooks.h"

namespace {

class GameSoundTest : public PlayedGameTest {
protected:
    void SetUp() override {
        PlayedGameTest::SetUp();
        GameSoundHooks::Install();
        driver->SetFrameHook([](float) {
            FrameDriver::Tick();
            GameSoundHooks::OnUpdate();
        });
    }

    // The cues that started since the last call; the mixer then plays them out.
    static std::vector<SoundCue> Heard() {
        SoundMixer* mixer = GameSound::Mixer();
        if (!mixer) return {};
        std::vector<SoundCue> cues = mixer->PlayingCues();
        std::vector<float> out(static_cast<size_t>(SoundSynth::kSampleRate) * 2);
        mixer->Mix(out.data(), out.size());
        return cues;
    }
    static bool Has(const std::vector<SoundCue>& cues, SoundCue cue) {
        return std::find(cues.begin(), cues.end(), cue) != cues.end();
    }

    std::string SettingsFile() const {
        std::ifstream in(saves->Path() / "settings.cfg");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    ui::Button* Pref(const std::string& name) const {
        ui::Object* object = driver->Find("SettingWindow/" + name);
        return object ? object->As<ui::Button>() : nullptr;
    }
};

}  // namespace

TEST_F(GameSoundTest, WhatHappensInTheGameIsHeardAndTheBedFollowsTheLight) {
    GameSound::StartWithoutDevice();
    StartNewGame();
    Heard();

    // The first hours are dark; the bed is the night's, and the day's once the sun is up.
    driver->Advance(2);
    EXPECT_EQ(GameSound::Mixer()->Ambient(), GameSoundHooks::BedOfLight(GameLogic::CurLightType()));
    EXPECT_NE(GameSound::Mixer()->Ambient(), AmbientBed::DayWind);
    for (int hours = 0; hours < 24 && GameLogic::CurLightType() != DailySignType::Daily; ++hours)
        GameLogic::OnSpendTime(60, false);
    ASSERT_EQ(GameLogic::CurLightType(), DailySignType::Daily);
    driver->Advance(2);
    EXPECT_EQ(GameSound::Mixer()->Ambient(), AmbientBed::DayWind);

    // A button is a soft press; the page it opens turns.
    ASSERT_TRUE(driver->Tap("GameUI/RoleNode/setBtn"));
    driver->Advance(20);
    const std::vector<SoundCue> opened = Heard();
    EXPECT_TRUE(Has(opened, SoundCue::ButtonPress));
    EXPECT_TRUE(Has(opened, SoundCue::PageTurn));
    ASSERT_TRUE(driver->Tap("SettingWindow/closeBtn"));
    driver->Advance(20);
    Heard();

    // A death is heard as its page opens, and that page is not a plain page turn.
    PlayerLogic::ReduceAttribute(AttributeType::Blood, 10000);
    driver->Advance(20);
    ASSERT_TRUE(Showing("Lose"));
    const std::vector<SoundCue> death = Heard();
    EXPECT_TRUE(Has(death, SoundCue::Death));
    EXPECT_FALSE(Has(death, SoundCue::PageTurn));

    // Leaving the game's screen leaves its bed behind.
    GameLogic::ExitGame();
    driver->Advance(20);
    EXPECT_NE(GameSound::Mixer()->Ambient(), AmbientBed::DayWind);
}

TEST_F(GameSoundTest, ThePausePageSetsSoundVolumeAndFullScreenAndKeepsThem) {
    GameSettings::Load(saves->Slashed());
    std::vector<bool> fullscreenAsked;
    GameSettings::SetFullscreenHandler([&fullscreenAsked](bool on) { fullscreenAsked.push_back(on); });
    StartNewGame();
    UIWindowsView::ShowSettingWindow();
    driver->Advance(20);
    ASSERT_TRUE(Showing("Setting"));
    ASSERT_NE(Pref("soundBtn"), nullptr);
    EXPECT_TRUE(Pref("soundBtn")->Selected());
    EXPECT_FALSE(Pref("fullscreenBtn")->Selected());
    EXPECT_NE(driver->Find("SettingWindow/volumeBar/title")->Text().find("70%"), std::string::npos);

    // The volume moves by whole steps, is kept at once and reaches the sound.
    ASSERT_TRUE(driver->Tap("SettingWindow/volumeDownBtn"));
    driver->Advance(2);
    EXPECT_EQ(GameSettings::Current().volume, 60);
    EXPECT_EQ(GameSound::Volume(), 60);
    EXPECT_NE(SettingsFile().find("volume=60\n"), std::string::npos) << SettingsFile();
    EXPECT_NE(driver->Find("SettingWindow/volumeBar/title")->Text().find("60%"), std::string::npos);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(driver->Tap("SettingWindow/volumeUpBtn"));
    EXPECT_EQ(GameSettings::Current().volume, 100);
    EXPECT_FALSE(Pref("volumeUpBtn")->Enabled()) << "nothing louder than the whole volume";

    // Sound off: the sound is told, the volume greys out until it is back.
    ASSERT_TRUE(driver->Tap("SettingWindow/soundBtn"));
    driver->Advance(2);
    EXPECT_FALSE(GameSettings::Current().sound);
    EXPECT_FALSE(GameSound::Enabled());
    EXPECT_FALSE(Pref("soundBtn")->Selected());
    EXPECT_FALSE(Pref("volumeDownBtn")->Enabled());

    // Full screen asks the window, and F11 changing it is shown on the open page.
    ASSERT_TRUE(driver->Tap("SettingWindow/fullscreenBtn"));
    driver->Advance(2);
    EXPECT_EQ(fullscreenAsked, std::vector<bool>{true});
    EXPECT_TRUE(Pref("fullscreenBtn")->Selected());
    GameSettings::SetFullscreen(false);
    EXPECT_FALSE(Pref("fullscreenBtn")->Selected());
    GameSettings::SetFullscreen(true);

    // A settings file that cannot be written costs only that: one line, and the choice holds for
    // this run while the file keeps the last one written.
    const std::string kept = SettingsFile();
    DataRecordLogic::s_WriteFault = [](size_t, size_t) { return false; };
    LogCapture log;
    ASSERT_TRUE(driver->Tap("SettingWindow/soundBtn"));
    DataRecordLogic::s_WriteFault = nullptr;
    EXPECT_TRUE(GameSettings::Current().sound);
    EXPECT_TRUE(GameSound::Enabled());
    EXPECT_EQ(SettingsFile(), kept);
    const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("cannot keep the settings in " + saves->Slashed() + "settings.cfg"),
              std::string::npos)
        << warnings[0];

    // The next start reads them back.
    GameSettings::Reset();
    GameSettings::Load(saves->Slashed());
    const PlayerSettings next = GameSettings::Current();
    EXPECT_FALSE(next.sound);
    EXPECT_EQ(next.volume, 100);
    EXPECT_TRUE(next.fullscreen);
    EXPECT_FALSE(GameSound::Enabled());
}
