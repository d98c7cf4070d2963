#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "app/ScriptedInput.h"

// `--new-game [--scene N]`: once the game has booted, leaves the login window and starts a new
// game at once, in scene N or the tables' start scene, whatever is saved. For authors, who want
// to see a place without walking to it. A scene the tables lack ends the run with the reason.
class NewGameStart : public ScriptedInput {
public:
    NewGameStart(std::optional<int32_t> scene, std::ostream& out) : m_Scene(scene), m_Out(out) {}
    void Frame(ui::TestDriver& driver, ui::Stage& stage, std::ostream& err) override;
    bool Failed() const override { return m_Failed; }

private:
    std::optional<int32_t> m_Scene;
    std::ostream& m_Out;
    bool m_Started = false;
    bool m_Failed = false;
};
