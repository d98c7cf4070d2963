/*
 * Holds the one copy of the player's settings that the running game reads, and carries each change
 * to the sound, the window, the file and a listener. Setters change the shared state and then call
 * Changed, which marks it unwritten, writes it if asked and tells the listener. Window size and
 * position skip the immediate write and wait for a later Flush. Load comes first, since without a
 * folder Flush writes nothing.
 */
#include "view/extra/GameSettings.h"

#include <algorithm>
#include <optional>

#include "common/Log.h"
#include "sound/GameSound.h"

namespace {

struct SettingsState {
    PlayerSettings settings;
    std::string folder;
    // True while memory holds changes the file lacks; cleared only by Load, Reset or a successful
    // write.
    bool unwritten = false;
    std::function<void(bool)> fullscreen;
    std::function<void()> listener;
    // Empty means no override: AssistsOn then falls back to the kept choice.
    std::optional<bool> assistsForRun;
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

}  // namespace

void GameSettings::Load(const std::string& folder) {
    SettingsState& s = State();
    s.folder = folder;
    s.settings = PlayerSettingsFile::Read(folder);
    s.unwritten = false;
    GameSound::SetVolume(s.settings.volume);
    GameSound::SetEnabled(s.settings.sound);
}

const PlayerSettings& GameSettings::Current() {
    return State().settings;
}

void GameSettings::SetSound(bool on) {
    State().settings.sound = on;
    GameSound::SetEnabled(on);
    Changed(true);
}

void GameSettings::SetVolume(int percent) {
    State().settings.volume = std::clamp(percent, 0, 100);
    GameSound::SetVolume(State().settings.volume);
    Changed(true);
}

void GameSettings::SetModOn(const std::string& name, bool on) {
    // Only the mods switched off are listed, so a name never seen before counts as on.
    if (on)
        State().settings.modsOff.erase(name);
    else
        State().settings.modsOff.insert(name);
    Changed(true);
}

void GameSettings::SetLanguage(const std::string& code) {
    State().settings.language = code;
    Changed(true);
}

void GameSettings::SetFullscreen(bool on) {
    // With no handler installed the choice is still kept by the call below.
    if (State().fullscreen) State().fullscreen(on);
    NoteFullscreen(on);
}

void GameSettings::SetFullscreenHandler(std::function<void(bool)> handler) {
    State().fullscreen = std::move(handler);
}

void GameSettings::SetAssists(bool on) {
    // Dropped first, or the override would go on hiding the choice just made.
    State().assistsForRun.reset();
    State().settings.assists = on;
    Changed(true);
}

void GameSettings::SetAssistsForRun(bool on) {
    State().assistsForRun = on;
    // The listener is called directly instead of through Changed, so the override neither marks
    // the settings unwritten nor reaches the file.
    if (State().listener) State().listener();
}

bool GameSettings::AssistsOn() {
    return State().assistsForRun.value_or(State().settings.assists);
}

void GameSettings::NoteRescue(int day) {
    PlayerSettings& settings = State().settings;
    settings.rescues = std::min(settings.rescues + 1, PlayerSettings::kMaxCount);
    // A quickest day of 0 means none is noted yet. Rescues on days 12, 9 and 15 leave 12, then 9,
    // then 9; a day of 0 or less is counted as a rescue but sets no record.
    if (day > 0 && (settings.quickestRescueDay == 0 || day < settings.quickestRescueDay))
        settings.quickestRescueDay = std::min(day, PlayerSettings::kMaxCount);
    Changed(true);
}

void GameSettings::SetSpeech(bool on) {
    State().settings.speech = on;
    Changed(true);
}

void GameSettings::NoteFullscreen(bool on) {
    State().settings.fullscreen = on;
    Changed(true);
}

void GameSettings::NoteWindowSize(int width, int height) {
    PlayerSettings& settings = State().settings;
    width = std::clamp(width, PlayerSettings::kMinWindowWidth, PlayerSettings::kMaxWindowSide);
    height = std::clamp(height, PlayerSettings::kMinWindowHeight, PlayerSettings::kMaxWindowSide);
    // Compared after clamping, so dragging beyond a limit doesn't report the same size as a change
    // again and again.
    if (settings.windowWidth == width && settings.windowHeight == height) return;
    settings.windowWidth = width;
    settings.windowHeight = height;
    Changed(false);
}

void GameSettings::NoteWindowPosition(int x, int y) {
    PlayerSettings& settings = State().settings;
    x = std::clamp(x, -PlayerSettings::kMaxWindowOffset, PlayerSettings::kMaxWindowOffset);
    y = std::clamp(y, -PlayerSettings::kMaxWindowOffset, PlayerSettings::kMaxWindowOffset);
    // The first position is taken even if it equals the stored numbers, because windowPlaced
    // itself still has to change.
    if (settings.windowPlaced && settings.windowX == x && settings.windowY == y) return;
    settings.windowPlaced = true;
    settings.windowX = x;
    settings.windowY = y;
    Changed(false);
}

void GameSettings::Flush() {
    SettingsState& s = State();
    if (!s.unwritten || s.folder.empty()) return;
    std::string error;
    if (!PlayerSettingsFile::Write(s.folder, s.settings, error)) {
        // Not worth a tip in the player's way: the game plays the same, the choice is kept
        // until it ends.
        Log::Warning("GameSettings cannot keep the settings in " + s.folder +
                     std::string(PlayerSettingsFile::FILE_NAME) + ": " + error);
        // The unwritten mark stays, so the next Flush tries again.
        return;
    }
    s.unwritten = false;
}

void GameSettings::SetChangeListener(std::function<void()> listener) {
    State().listener = std::move(listener);
}

void GameSettings::Reset() {
    State() = SettingsState{};
}

void GameSettings::Changed(bool writeNow) {
    SettingsState& s = State();
    s.unwritten = true;
    // Flush writes the whole settings, so a window size still waiting goes out with any change
    // written at once. The mark must be set before it, or Flush would return early.
    if (writeNow) Flush();
    if (s.listener) s.listener();
}
