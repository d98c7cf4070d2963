#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace ui {
class Stage;
class TestDriver;
}  // namespace ui

// Input that comes from the command line instead of a player: the frame loop runs every one of
// these once a frame, after the game's own update, from the frame the game has booted on. They
// drive the stage through the same test driver the tests use.
class ScriptedInput {
public:
    virtual ~ScriptedInput() = default;
    virtual void Frame(ui::TestDriver& driver, ui::Stage& stage, std::ostream& err) = 0;
    // True when the script could not be played; the run then exits with 1.
    virtual bool Failed() const = 0;
    // The run is over after `frames` frames, however it ended: what was never played fails.
    virtual void Finish(ui::TestDriver& driver, int frames, std::ostream& err) {
        (void)driver;
        (void)frames;
        (void)err;
    }
};

// `--tap PATH` (repeatable): taps the objects one after another, each once it can be touched.
class TapScript : public ScriptedInput {
public:
    explicit TapScript(std::vector<std::string> taps) : m_Taps(std::move(taps)) {}
    void Frame(ui::TestDriver& driver, ui::Stage& stage, std::ostream& err) override;
    bool Failed() const override { return m_Failed; }
    // A tap still waiting at the end was never made, whatever --frames allowed.
    void Finish(ui::TestDriver& driver, int frames, std::ostream& err) override;
    bool Done() const { return m_Next >= m_Taps.size(); }

private:
    std::vector<std::string> m_Taps;
    size_t m_Next = 0;
    int m_Wait = 0;
    bool m_Failed = false;
};
