/*
 * Starts a new game once, on the first Frame call, in the scene asked for or else the tables'
 * default. Tables without a world, or a scene that cannot be started, fail the run with a message.
 */
#include "app/NewGameStart.h"

#include <SDL.h>

#include <cmath>
#include <ostream>

#include "app/GameMain.h"
#include "common/GameEnums.h"
#include "data/StaticData.h"
#include "logic/home/HomeLogic.h"
#include "view/UIWindowsView.h"

namespace {

std::string SceneNames() {
    std::string names;
    // Gives text such as "1 Camp, 2 Cave"; a scene whose main card is unknown shows its number
    // alone.
    for (const auto& [id, scene] : StaticData::SceneMgr().SceneMap()) {
        names += (names.empty() ? "" : ", ") + std::to_string(id);
        if (const CardInfo* card = StaticData::CardMgr().GetCardInfo(scene.MainId)) names += " " + card->Name;
    }
    return names.empty() ? "none" : names;
}

}  // namespace

void NewGameStart::Frame(ui::TestDriver& driver, ui::Stage& stage, std::ostream& err) {
    (void)driver;
    (void)stage;
    if (m_Started) return;
    m_Started = true;
    // The boot has refused these tables and says why; no game is started over its message.
    if (GameMain::CannotStart()) {
        err << "emberwild: --new-game: no game is started from tables that hold no world\n";
        m_Failed = true;
        return;
    }
    const float start = StaticData::CommonMgr().GetCommonValue(CommonType::DefaultScene);
    // The table value is a float, and converting one outside int32_t's range is undefined, so a
    // value that is not finite or is too large becomes 0; 2.0 gives scene 2.
    const int32_t scene =
        m_Scene.value_or(std::isfinite(start) && std::fabs(start) < 2e9f ? static_cast<int32_t>(start) : 0);
    const SceneInfo* row = StaticData::SceneMgr().GetSceneInfo(scene);
    if (!row || !HomeLogic::OnStartNewGame(scene)) {
        err << "emberwild: --scene " << scene << ": the tables have no scene " << scene
            << " (their scenes: " << SceneNames() << ")\n";
        m_Failed = true;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return;
    }
    // Reached only once the game has started, so a failed start leaves the login window alone.
    UIWindowsView::Hide("Login");
    const CardInfo* card = StaticData::CardMgr().GetCardInfo(row->MainId);
    m_Out << "emberwild: a new game in scene " << scene << (card ? " (" + card->Name + ")" : "") << '\n';
}
