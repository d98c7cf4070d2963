#include "app/Replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/GameMain.h"
#include "app/ScreenNames.h"
#include "app/ScriptDriver.h"
#include "common/GameFunc.h"
#include "common/Log.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/datarecord/GameDataRecord.h"
#include "logic/datarecord/RecordJson.h"
#include "logic/game/GameLogic.h"
#include "logic/home/HomeLogic.h"
#include "logic/run/RunLogic.h"
#include "logic/run/RunSeed.h"
#include "logic/scene/SceneLogic.h"
#include "ui/List.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"
#include "ui/Window.h"
#include "view/UIWindowsView.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFirstLine = "# Emberwild replay";
// A finger that travels this far (design pixels) has moved: a drag, not a tap or a hold.
constexpr float kTravel = 12;
// A press this short is a tap; a longer one a hold.
constexpr double kTapSeconds = 0.25;
// Inputs kept before the file is written again (it is written at every save too).
constexpr size_t kWriteEvery = 40;

uint64_t Fnv(std::string_view bytes, uint64_t h = 0xcbf29ce484222325ull) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string Hex(uint64_t v) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    std::string t = text;
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t;
}

bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::string_view(s).substr(0, prefix.size()) == prefix;
}

// The steps a player's input is recorded as, and comments and blank lines.
bool IsInputLine(const std::string& line) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') return true;
    const std::string word = line.substr(start, line.find_first_of(" \t", start) - start);
    for (const char* step : {"tap", "hold", "drag", "key", "frames", "settle"})
        if (word == step) return true;
    return false;
}

}  // namespace

namespace Replay {

std::string FilePath() {
    const std::string& dir = GameFunc::GetWritableDir();
    return dir.empty() ? std::string() : dir + "replay.script";
}

std::string GameVersion() {
#ifdef EW_GAME_VERSION
    return EW_GAME_VERSION;
#else
    return "unknown";
#endif
}

std::string ContentStamp() {
    const fs::path dir = fs::path(GameFunc::GetBundleResPath()) / "StaticData";
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    uint64_t h = Fnv("content");
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        h = Fnv(file.filename().string(), h);
        h = Fnv(bytes.str(), h);
    }
    return Hex(h);
}

uint64_t StateStamp() {
    if (!SceneLogic::CurSceneData()) return 0;
    GameDataRecord record;
    record.SavePalyerData();
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(RecordJson::Write(record), nullptr, false);
    if (!j.is_object()) return 0;
    if (j.contains("m_AdDataRecord")) j["m_AdDataRecord"].erase("m_DateTime");
    if (j.contains("m_RunData")) j["m_RunData"].erase("m_StartedAt");
    return Fnv(j.dump());
}

std::string HeaderText(const Header& h) {
    std::string text =
        std::string(kFirstLine) +
        ": play it with  emberwild --replay THIS_FILE  (--headless, or --speed N in a window)\n";
    text += "# format " + std::to_string(h.format) + "\n";
    text += "# version " + h.gameVersion + "\n";
    text += "# content " + h.content + "\n";
    text += "# journal " + RunSeed::Code(h.seed) + " " + std::to_string(h.seed) + " " +
            std::to_string(h.daily) + " " + (h.practice ? "practice" : "recorded") + " " +
            std::to_string(h.startedAt) + "\n";
    if (h.endState) text += "# ends " + Hex(*h.endState) + "\n";
    return text;
}

bool ReadHeader(const std::string& text, Header& h) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || !StartsWith(line, kFirstLine)) return false;
    bool journal = false;
    while (std::getline(in, line) && StartsWith(line, "# ")) {
        std::istringstream words(line.substr(2));
        std::string key;
        words >> key;
        if (key == "format") {
            words >> h.format;
        } else if (key == "version") {
            words >> h.gameVersion;
        } else if (key == "content") {
            words >> h.content;
        } else if (key == "journal") {
            std::string code, kind;
            journal = static_cast<bool>(words >> code >> h.seed >> h.daily >> kind >> h.startedAt);
            h.practice = kind == "practice";
        } else if (key == "ends") {
            std::string hex;
            words >> hex;
            char* end = nullptr;
            const unsigned long long v = std::strtoull(hex.c_str(), &end, 16);
            if (!hex.empty() && end && *end == '\0') h.endState = v;
        }
    }
    return journal && h.format > 0 && h.seed <= RunSeed::kSeedMask;
}

std::vector<std::string> StepLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (header && (StartsWith(line, kFirstLine) || StartsWith(line, "# "))) continue;
        header = false;
        lines.push_back(line);
    }
    return lines;
}

}  // namespace Replay

// ---------------------------------------------------------------------------------------------
// Recording

ReplayRecorder::ReplayRecorder(ui::Stage& stage, ui::TestDriver& driver) : m_Stage(stage), m_Driver(driver) {
    m_Probe = std::make_unique<ScriptDriver>(Script{"replay", {}}, m_Stage, m_Driver);
    m_Listeners.push_back(m_Stage.OnStageEvent(
        ui::EventType::TouchBegin, [this](ui::EventContext& c) { TouchBegin(c.Input().position); }));
    m_Listeners.push_back(m_Stage.OnStageEvent(
        ui::EventType::TouchMove, [this](ui::EventContext& c) { TouchMove(c.Input().position); }));
    m_Listeners.push_back(m_Stage.OnStageEvent(
        ui::EventType::TouchEnd, [this](ui::EventContext& c) { TouchEnd(c.Input().position); }));
}

ReplayRecorder::~ReplayRecorder() {
    for (uint64_t id : m_Listeners) m_Stage.OffStageEvent(id);
}

void ReplayRecorder::Begin() {
    m_Journal = RunLogic::StartedAt();
    m_Applied = RunLogic::Applied();
    m_Saves = DataRecordLogic::s_SavesWritten;
    m_Recording = true;
    m_LastInput = m_Frame;
    m_Down = {};
    m_Header = {};
    m_Header.format = Replay::kFormat;
    m_Header.gameVersion = Replay::GameVersion();
    m_Header.content = Replay::ContentStamp();
    m_Header.seed = RunLogic::Seed();
    m_Header.daily = RunLogic::Daily();
    m_Header.practice = RunLogic::Practice();
    m_Header.startedAt = RunLogic::StartedAt();
    m_Lines.clear();
    if (!RunLogic::Continued()) return;
    // Continued in a new run of the program: the inputs so far are in the file beside the save.
    std::error_code ec;
    const auto size = fs::file_size(Replay::FilePath(), ec);
    std::stringstream text;
    if (!ec && size <= Replay::kMaxBytes) {
        std::ifstream in(Replay::FilePath(), std::ios::binary);
        text << in.rdbuf();
    }
    Replay::Header kept;
    if (!Replay::ReadHeader(text.str(), kept) || kept.startedAt != m_Header.startedAt) {
        Log::Warning("ReplayRecorder: the save's journal has no replay beside it; this game is not recorded");
        m_Recording = false;
        return;
    }
    m_Header = kept;
    m_Header.endState.reset();
    m_Lines = Replay::StepLines(text.str());
    Add("continue " + fs::path(DataRecordLogic::s_LoadedFrom).filename().string());
}

void ReplayRecorder::Frame(float dt) {
    ++m_Frame;
    m_Clock += dt;
    const bool active = RunLogic::Active();
    if (active && RunLogic::StartedAt() != m_Journal) {
        if (m_Recording) Write();
        Begin();
    } else if (m_Recording && active && RunLogic::Applied() != m_Applied) {
        m_Applied = RunLogic::Applied();
        // Gone on from a save after the journal was put away (left for the home screen): the
        // taps that did it were not the game's. One the game's own taps did (back to sunrise)
        // is in the replay already.
        if (!m_WasActive) Add("continue " + fs::path(DataRecordLogic::s_LoadedFrom).filename().string());
    }
    m_WasActive = active;
    if (!m_Recording) return;
    const bool quiet = m_Probe->Busy().empty();
    if (!quiet)
        m_QuietSince = -1;
    else if (m_QuietSince < 0)
        m_QuietSince = m_Frame;
    if (m_Down.active && !m_Down.moved) m_Down.still = m_Clock - m_Down.at;
    // Written with every save, and now and then in between.
    if (DataRecordLogic::s_SavesWritten != m_Saves || m_Unwritten >= kWriteEvery) Write();
}

void ReplayRecorder::Add(const std::string& step) {
    m_Lines.push_back(step);
    ++m_Unwritten;
}

void ReplayRecorder::Key(const std::string& name) {
    if (!m_Recording || !RunLogic::Active()) return;
    const int64_t gap = m_Frame - m_LastInput;
    if (gap > 0) Add("frames " + std::to_string(gap));
    Add("key " + name);
    m_LastInput = m_Frame + 1;
}

void ReplayRecorder::Closed() {
    if (!m_Recording) return;
    if (const int64_t gap = m_Frame - m_LastInput; gap > 0) Add("frames " + std::to_string(gap));
    Add("close");
    Write();
}

std::string ReplayRecorder::PathOf(ui::Object* object) {
    ui::Object* root = m_Stage.Root();
    // What the touch is for: the nearest that listens to touches (a button, a card), not the
    // picture or the caption inside it.
    for (ui::Object* o = object; o && o != root; o = o->Parent())
        if (o->HasListeners(ui::EventType::Click) || o->HasListeners(ui::EventType::TouchBegin) ||
            o->HasListeners(ui::EventType::TouchEnd) || dynamic_cast<ui::List*>(o->Parent())) {
            object = o;
            break;
        }
    for (ui::Object* o = object; o && o != root; o = o->Parent()) {
        // The names from the screen it is on down to o; a list item by its index.
        std::vector<std::string> parts;
        ui::Object* top = nullptr;
        bool named = true;
        bool inList = false;
        for (ui::Object* p = o; p;) {
            ui::Object* parent = p->Parent();
            if (!parent) break;
            if (parent == root) {
                top = p;
                break;
            }
            if (parent->Parent() == root && LookInto(parent) == p) {
                top = parent;  // a window's content: the path names the window by it
                break;
            }
            if (auto* list = dynamic_cast<ui::List*>(parent)) {
                inList = true;
                parts.push_back(std::to_string(list->ChildIndexToItemIndex(list->GetChildIndex(p))));
            } else if (p->Name().empty()) {
                named = false;
                break;
            } else {
                parts.push_back(p->Name());
            }
            p = parent;
        }
        if (!named || !top || parts.empty()) continue;
        std::string path = ScreenName(top);
        if (path.empty()) continue;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += "/" + *it;
        // (A list item's path is not looked up: finding it scrolls its list, under the finger.)
        if (inList || m_Probe->Resolve(path).object == o) return path;
    }
    return {};
}

void ReplayRecorder::TouchBegin(ui::Vec2 pos) {
    // Only the game's own touches: what the player does on the home screen between two games (or
    // before going on with this one) is not part of it.
    if (!m_Recording || m_Down.active || m_Muted || !RunLogic::Active()) return;
    m_Down = {};
    m_Down.active = true;
    m_Down.path = PathOf(m_Stage.ObjectUnder(pos));
    m_Down.frame = m_Frame;
    m_Down.at = m_Clock;
    m_Down.pos = pos;
    m_Down.quiet = m_QuietSince >= 0;
    // Frames at rest since the game came to rest or since the last input, whichever is later.
    m_Down.quietFrames = m_Down.quiet ? m_Frame - std::max(m_QuietSince, m_LastInput) : 0;
    m_Down.over = m_Down.path;
}

void ReplayRecorder::TouchMove(ui::Vec2 pos) {
    if (!m_Down.active) return;
    if (!m_Down.moved && (pos - m_Down.pos).Length() > kTravel) {
        m_Down.moved = true;
        m_Down.still = m_Clock - m_Down.at;
    }
    if (m_Down.moved)
        if (std::string over = PathOf(m_Stage.ObjectUnder(pos)); !over.empty()) m_Down.over = over;
}

void ReplayRecorder::TouchEnd(ui::Vec2 pos) {
    if (!m_Down.active) return;
    Down down = m_Down;
    m_Down = {};
    if (down.moved)
        if (std::string over = PathOf(m_Stage.ObjectUnder(pos)); !over.empty()) down.over = over;
    if (down.path.empty()) return;  // a touch on nothing a script can name does nothing either
    if (down.quiet) {
        // The game was at rest: the replay waits for rest too, then as long as the player did.
        Add("settle");
        if (down.quietFrames > 0) Add("frames " + std::to_string(down.quietFrames));
    } else if (const int64_t gap = down.frame - m_LastInput; gap > 0) {
        Add("frames " + std::to_string(gap));
    }
    const double held = m_Clock - down.at;
    if (down.moved)
        Add("drag " + down.path + " " + down.over + " " + Seconds(down.still));
    else if (held < kTapSeconds)
        Add("tap " + down.path);
    else
        Add("hold " + down.path + " " + Seconds(held));
    m_LastInput = m_Frame + 1;
}

void ReplayRecorder::Write() {
    if (!m_Recording) return;
    m_Saves = DataRecordLogic::s_SavesWritten;
    m_Unwritten = 0;
    const std::string path = Replay::FilePath();
    if (path.empty()) return;
    Replay::Header header = m_Header;
    // The state it ends in, when the game is at rest: a replay then says whether it got there.
    // (0: the journal was put away, as after leaving it.)
    if (m_Probe->Busy().empty() && !m_Down.active) header.endState = Replay::StateStamp();
    std::string text = Replay::HeaderText(header);
    for (const auto& line : m_Lines) text += line + "\n";
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    std::string error;
    if (!DataRecordLogic::WriteFileSafely(path, text, error))
        Log::Error("ReplayRecorder cannot write " + path + ": " + error);
}

// ---------------------------------------------------------------------------------------------
// Playing

ReplayPlayer::ReplayPlayer(ui::Stage& stage, ui::TestDriver& driver, std::ostream& out, std::ostream& err)
    : m_Stage(stage), m_Driver(driver), m_Out(out), m_Err(err) {}

ReplayPlayer::~ReplayPlayer() = default;

bool ReplayPlayer::Load(const std::string& file) {
    m_File = file;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        m_Err << "emberwild: --replay " << file << ": cannot read the file\n";
        return false;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    if (text.size() > Replay::kMaxBytes || !Replay::ReadHeader(text, m_Header)) {
        m_Err << "emberwild: --replay " << file << ": this is not a replay of an Emberwild game\n";
        return false;
    }
    // Said before it starts: another version or other content may play the same inputs elsewhere.
    if (m_Header.format != Replay::kFormat)
        m_Err << "emberwild: this replay's format is " << m_Header.format << ", this game writes "
              << Replay::kFormat << ": it may not play as it was recorded\n";
    if (m_Header.gameVersion != Replay::GameVersion())
        m_Err << "emberwild: this replay was recorded by version " << m_Header.gameVersion << ", this is "
              << Replay::GameVersion() << ": it may end elsewhere\n";
    if (m_Header.content != Replay::ContentStamp())
        m_Err << "emberwild: this replay was recorded with other tables or texts (content "
              << m_Header.content << ", here " << Replay::ContentStamp() << "): it may end elsewhere\n";
    // The replay's own lines break the steps into pieces; a continue is a comment to the parser.
    std::istringstream lines(text);
    std::string line, steps;
    std::vector<std::pair<int, std::string>> markers;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (StartsWith(line, "continue ")) {
            const std::string name = line.substr(9);
            if (name != "cacha.byte" && name != "daycacha.byte") {
                m_Err << file << ":" << number << ": " << line
                      << ": a replay goes on from cacha.byte or daycacha.byte\n";
                return false;
            }
            markers.emplace_back(number, line);
            line = "# " + line;
        } else if (line == "close") {
            markers.emplace_back(number, line);
            line = "# close";
        } else if (!IsInputLine(line)) {
            // A replay is what a player did, nothing else: a file from elsewhere gets no say over
            // what is read or written (no use, shot or state) nor over the world (no give).
            m_Err << file << ":" << number << ": " << line
                  << ": a replay holds only taps, holds, drags, keys, frames and settles\n";
            return false;
        }
        steps += line + "\n";
    }
    ParsedScript parsed = ParseScript(steps, file);
    if (!parsed.error.empty()) {
        m_Err << parsed.error << '\n';
        return false;
    }
    size_t at = 0;
    for (const auto& [markerLine, marker] : markers) {
        Segment segment{{file, {}}, marker, markerLine};
        while (at < parsed.script.steps.size() && parsed.script.steps[at].line < markerLine)
            segment.script.steps.push_back(parsed.script.steps[at++]);
        m_Segments.push_back(std::move(segment));
    }
    Segment last{{file, {}}, {}, number};
    while (at < parsed.script.steps.size()) last.script.steps.push_back(parsed.script.steps[at++]);
    // It ends at rest, as the game was when the file was written.
    ScriptStep settle = ParseScript("settle\n", file).script.steps.at(0);
    settle.line = number;
    settle.where = file + ":" + std::to_string(number);
    last.script.steps.push_back(settle);
    m_Segments.push_back(std::move(last));
    m_Out << "emberwild: replaying journal " << RunSeed::Code(m_Header.seed) << " ("
          << parsed.script.steps.size() << " steps)\n";
    return true;
}

void ReplayPlayer::Fail(const std::string& why) {
    m_Err << why << '\n';
    m_Failed = true;
    m_Finished = true;
}

bool ReplayPlayer::NextSegment() {
    if (m_Next >= m_Segments.size()) return false;
    Segment& segment = m_Segments[m_Next];
    if (segment.script.steps.empty()) {
        ScriptStep frame = ParseScript("frames 1\n", m_File).script.steps.at(0);
        frame.line = segment.line;
        frame.where = m_File + ":" + std::to_string(segment.line);
        segment.script.steps.push_back(frame);
    }
    m_Script = std::make_unique<ScriptDriver>(segment.script, m_Stage, m_Driver);
    return true;
}

void ReplayPlayer::Frame(float dt) {
    if (m_Finished || !GameMain::Booted()) return;
    switch (m_Phase) {
        case 0:  // the journal begins, as from the home screen
            RunLogic::ChooseNextStart(RunStart{m_Header.seed, m_Header.daily, m_Header.practice});
            UIWindowsView::Hide("Login");
            DataRecordLogic::DelectContinueFile();
            HomeLogic::OnStartGame();
            m_Phase = 1;
            return;
        case 1:
            if (!RunLogic::Active() || !SceneLogic::CurSceneData()) {
                if (++m_Wait > 6000) Fail(m_File + ": the replay's journal did not begin");
                return;
            }
            m_Phase = 2;
            NextSegment();
            return;
        default:
            break;
    }
    m_Script->Frame(dt);
    if (!m_Script->Finished()) return;
    if (m_Script->Failed()) return Fail(m_Script->Error());
    const Segment& done = m_Segments[m_Next];
    if (done.marker == "close") {
        if (m_Close) m_Close();
    } else if (StartsWith(done.marker, "continue ")) {
        const std::string file = GameFunc::GetWritableDir() + done.marker.substr(9);
        if (!DataRecordLogic::TryLoadGamingData(file))
            return Fail(m_File + ":" + std::to_string(done.line) + ": " + done.marker +
                        ": the replayed game left no such save to go on from");
        // Whatever the player closed on the way (a message, the home screen) is not in the replay.
        for (const auto& child : m_Stage.Root()->Children())
            if (auto* window = dynamic_cast<ui::Window*>(child.get()); window && window->IsShowing())
                window->HideImmediately();
        GameLogic::OnContinueGame();
    } else {
        Conclude();
        return;
    }
    ++m_Next;
    if (!NextSegment()) m_Finished = true;
}

void ReplayPlayer::Conclude() {
    if (m_Finished) return;
    m_Finished = true;
    const uint64_t stamp = Replay::StateStamp();
    if (!m_Header.endState) {
        m_Out << "emberwild: the replay is played (its file holds no end state to compare)\n";
    } else if (*m_Header.endState == stamp) {
        m_Out << (stamp == 0 ? "emberwild: the replay ended as it was recorded, with the journal put away\n"
                             : "emberwild: the replay ended in the state it was recorded in\n");
    } else {
        m_Err << "emberwild: the replay ended in another state than it was recorded in\n";
        m_Failed = true;
    }
}
