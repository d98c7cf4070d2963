#pragma once

#include "view/ViewBase.h"

// The main view until the card table of the main screen is built: where the player is, which
// day it is and the time.
class UI_PlaceholderMain_View : public ViewBase {
public:
    UI_PlaceholderMain_View();
    void OnCreate() override;
    void OnShown() override;
    void OnUpdate() override;

private:
    void Refresh();

    ui::Object* m_SceneName = nullptr;
    ui::Object* m_SceneDescribe = nullptr;
    ui::Object* m_Day = nullptr;
    ui::Object* m_Clock = nullptr;
};
