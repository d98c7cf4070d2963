#pragma once

#include <string>
#include <vector>

#include "app/ScriptedInput.h"
#include "ui/Types.h"

// `--preview NAME`: once a game shows its main screen, lays out a moment of play on it for a
// screenshot (the screenshots of scripts/screenshots): a busy day, a night by the fire, the dark
// cave, a drag under way, a full hand with the backpack open, a burning range open. The world is
// set up through the game's own managers and the screen is touched through the driver, as a
// player would.
class MainScreenPreview : public ScriptedInput {
public:
    explicit MainScreenPreview(std::string name) : m_Name(std::move(name)) {}
    static const std::vector<std::string>& Names();

    void Frame(ui::TestDriver& driver, ui::Stage& stage, std::ostream& err) override;
    bool Failed() const override { return m_Failed; }
    void Finish(ui::TestDriver& driver, int frames, std::ostream& err) override;

private:
    void SetUpWorld();
    void Touch(ui::TestDriver& driver, int step);

    std::string m_Name;
    int m_Wait = 0;
    int m_Step = -1;
    ui::Vec2 m_From, m_To;
    bool m_Failed = false;
};
