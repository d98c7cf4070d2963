/*
 * Plays one step at a time by writing it as a script line, parsing that line and handing the
 * result to a ScriptDriver. Begin has to come first; Frame is then called until it returns true,
 * and Error tells whether the step failed. A second driver without steps lives as long as the
 * player and answers Resolve and Busy, so both also work between steps.
 */
#include "StepPlayer.h"

#include <cstdio>

#include "app/ScriptDriver.h"
#include "app/ScriptParser.h"

namespace {

// Two decimals without trailing zeros: 0.5 becomes "0.50" and then "0.5", 2 becomes "2.00", "2."
// and then "2".
std::string FormatSeconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(seconds));
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

std::string SimStep::Line() const {
    switch (kind) {
        case Kind::Tap:
            return "tap " + path;
        case Kind::Hold:
            return "hold " + path + " " + FormatSeconds(seconds);
        case Kind::Drag:
            return "drag " + path + " " + to + " " + FormatSeconds(seconds);
        case Kind::Settle:
            return "settle";
        case Kind::Frames:
            return "frames " + std::to_string(frames);
    }
    return "settle";
}

StepPlayer::StepPlayer(ui::Stage& stage, ui::TestDriver& driver) : m_Stage(stage), m_Driver(driver) {
    m_Probe = std::make_unique<ScriptDriver>(Script{"sim", {}}, m_Stage, m_Driver);
}

StepPlayer::~StepPlayer() = default;

void StepPlayer::Begin(const SimStep& step) {
    m_Error.clear();
    ParsedScript parsed = ParseScript(step.Line(), "trace");
    if (!parsed.error.empty() || parsed.script.steps.size() != 1) {
        // With no script the next Frame returns true at once, and the caller finds the reason in
        // Error.
        m_Script.reset();
        m_Error = step.Line() + ": the script parser does not read this step: " + parsed.error;
        return;
    }
    m_Script = std::make_unique<ScriptDriver>(std::move(parsed.script), m_Stage, m_Driver);
}

bool StepPlayer::Frame() {
    if (!m_Script) return true;
    m_Script->Frame(kFrameTime);
    if (!m_Script->Finished()) return false;
    if (m_Script->Failed()) m_Error = m_Script->Error();
    return true;
}

ui::Object* StepPlayer::Resolve(std::string_view path, std::string* error) const {
    ScriptDriver::Found found = m_Probe->Resolve(path);
    if (!found.object && error) *error = found.error;
    return found.object;
}

std::string StepPlayer::Busy() const {
    return m_Probe->Busy();
}
