#pragma once

#include "view/WindowEx.h"

// The pause page of a game: save and leave, leave without saving, close the game, or go back to
// this morning's sunrise; below them the player's sound, volume, full screen and assists, kept
// for the next start. Its close button returns to the game.
class UI_Setting_Window : public WindowEx {
public:
    // Saves the game in progress into the manual save, as "save and leave" does (and as the
    // window's close does): what a making under way has made first, then the one save call of
    // DataRecordLogic. False when there is no game to save or the save failed.
    static bool SaveGameInProgress();
    // A game is running and its player lives: there is something "save and leave" would save.
    static bool HasGameToSave();

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;

private:
    // True when the game was saved and left.
    bool OnSaveQuit();
    void BindPreferences(ui::Component& pane);
    // Shows the settings as they stand.
    void RefreshPreferences();
};
