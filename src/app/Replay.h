#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptParser.h"
#include "ui/Types.h"

class ScriptDriver;
namespace ui {
class Object;
class Stage;
class TestDriver;
}  // namespace ui

// A game's replay: its inputs as the game's own script steps (taps, holds, drags and keys by the
// path of what they touched, with the frames between them), from the new game to now, kept
// beside its save as "replay.script". Two lines are the replay's own: `continue FILE` (the game
// went on from that save, in this run of the program or a later one) and `close` (the window was
// closed: the game was saved). A header of comments names the journal and what recorded it.
namespace Replay {

constexpr int kFormat = 1;
// A replay file larger than this is not read (a game of months is far smaller).
constexpr size_t kMaxBytes = size_t{32} << 20;

struct Header {
    int format = 0;
    std::string gameVersion;
    std::string content;
    uint64_t seed = 0;
    int32_t daily = 0;
    bool practice = false;
    int64_t startedAt = 0;
    std::optional<uint64_t> endState;  // the state's stamp when the file was written at rest
};

std::string FilePath();  // in the save folder
std::string GameVersion();
// A stamp of the tables and texts the game reads: a replay of other content plays elsewhere.
std::string ContentStamp();
// A stamp of the game's state, the two wall-clock moments of a save left out.
uint64_t StateStamp();

std::string HeaderText(const Header& header);
// Reads the header's comment lines; false when the text is no replay of this game.
bool ReadHeader(const std::string& text, Header& header);
// The step lines after the header (every line that is not one of its comments).
std::vector<std::string> StepLines(const std::string& text);

}  // namespace Replay

// Writes the replay of the game under way: the frame loop hands it every frame and the keys
// the game acted on; it listens to the stage's touches itself.
class ReplayRecorder {
public:
    ReplayRecorder(ui::Stage& stage, ui::TestDriver& driver);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // After the frame's update and input; dt: the frame's real seconds.
    void Frame(float dt);
    void Key(const std::string& name);
    // While muted, touches are not recorded (the game's own taps for a key that was recorded).
    void Mute(bool muted) { m_Muted = muted; }
    // The window was closed and the game saved.
    void Closed();
    // Writes the file now (the run ends).
    void Write();
    bool Recording() const { return m_Recording; }
    const std::vector<std::string>& Lines() const { return m_Lines; }

private:
    void TouchBegin(ui::Vec2 pos);
    void TouchMove(ui::Vec2 pos);
    void TouchEnd(ui::Vec2 pos);
    void Begin();
    void Add(const std::string& step);
    // The path a script names the object by (it or the nearest of its parents that a path
    // names), empty when none.
    std::string PathOf(ui::Object* object);

    ui::Stage& m_Stage;
    ui::TestDriver& m_Driver;
    std::unique_ptr<ScriptDriver> m_Probe;
    std::vector<uint64_t> m_Listeners;
    bool m_Recording = false;
    bool m_Muted = false;
    bool m_WasActive = false;  // a journal was under way at the last frame
    int64_t m_Journal = 0;     // the journal recorded (when it began)
    int64_t m_Applied = 0;     // saves applied to it so far
    int64_t m_Saves = 0;
    std::vector<std::string> m_Lines;
    Replay::Header m_Header;
    int64_t m_Frame = 0;
    int64_t m_LastInput = 0;  // the frame the last input ended on
    int64_t m_QuietSince = -1;
    double m_Clock = 0;
    size_t m_Unwritten = 0;
    struct Down {
        bool active = false;
        std::string path;
        int64_t frame = 0;
        double at = 0;
        ui::Vec2 pos;
        bool moved = false;
        double still = 0;
        std::string over;
        bool quiet = false;
        int64_t quietFrames = 0;
    } m_Down;
};

// Plays a replay file (`--replay`): says first when it was recorded with another version or other
// content, starts its journal, plays its steps and its continues and closes, and at the end says
// whether the game is in the state it was recorded in.
class ReplayPlayer {
public:
    ReplayPlayer(ui::Stage& stage, ui::TestDriver& driver, std::ostream& out, std::ostream& err);
    ~ReplayPlayer();
    // False (said on `err`) when the file cannot be played at all.
    bool Load(const std::string& file);
    // What closing the window does (the game seen through and saved).
    void SetCloser(std::function<void()> close) { m_Close = std::move(close); }

    void Frame(float dt);
    // The replayed game asked to quit (the pause page's close button): the replay ends there.
    void Conclude();
    bool Finished() const { return m_Finished; }
    bool Failed() const { return m_Failed; }

private:
    struct Segment {
        Script script;
        std::string marker;  // "continue FILE", "close" or empty (the end)
        int line = 0;
    };
    void Fail(const std::string& why);
    bool NextSegment();

    ui::Stage& m_Stage;
    ui::TestDriver& m_Driver;
    std::ostream& m_Out;
    std::ostream& m_Err;
    std::string m_File;
    Replay::Header m_Header;
    std::vector<Segment> m_Segments;
    size_t m_Next = 0;
    std::unique_ptr<ScriptDriver> m_Script;
    std::function<void()> m_Close;
    int m_Phase = 0;
    int m_Wait = 0;
    bool m_Finished = false;
    bool m_Failed = false;
};
