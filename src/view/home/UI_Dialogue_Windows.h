#pragma once

#include <functional>
#include <string>

#include "view/WindowEx.h"

// A page of the story: the opening of a game and its end. One text, one button that runs the
// callback given when the page was opened.
class UI_Dailgue_Window : public WindowEx {
public:
    UI_Dailgue_Window(std::string tipKey, std::string buttonName)
        : m_TipKey(std::move(tipKey)), m_ButtonName(std::move(buttonName)) {}
    void Open(std::function<void()> callback);

protected:
    void OnInit() override;
    void OnShown() override;
    // The page's button was pressed, before its callback runs.
    virtual void OnButton() {}

private:
    std::string m_TipKey;
    std::string m_ButtonName;
    std::function<void()> m_Callback;
};

class UI_StartDailgue_Window : public UI_Dailgue_Window {
public:
    UI_StartDailgue_Window() : UI_Dailgue_Window("Start_Dailgue", "startBtn") {}
};

// The last page: the story's end, and under it what the journey was (the day of the rescue, the
// places walked, the journal entries done, the ideas worked out).
class UI_EndDailgue_Window : public UI_Dailgue_Window {
public:
    UI_EndDailgue_Window() : UI_Dailgue_Window("End_Dailgue", "endBtn") {}
    // The record as the page shows it, from the game under way.
    static std::string RecordText();

protected:
    void OnShown() override;
    // Going home counts the journey in the player's record (once: the game ends there).
    void OnButton() override;
};

// The offer to go on with the saved game or to start over.
class UI_ContinueWindow : public WindowEx {
public:
protected:
    void OnInit() override;
};
