#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "view/UIBase.h"
#include "view/WindowEx.h"
#include "view/window/SpendTime/SpendTimeInfo.h"

class UIPlaneInfo;
namespace ui {
class ProgressBar;
class Transition;
}  // namespace ui

// A small slip that rises from the time bar: "Time passes: 1 h 30 min".
class UI_SpendTime_Tips : public UIBase {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    // Shows the text and plays "show"; `ended` runs once when it is over. A slip that takes over
    // from one already on the screen starts where the entrance of "show" ends: in place, with no
    // rise and no fade-in, so the count seems to tick on one slip.
    void Play(const std::string& text, std::function<void()> ended, bool inPlace = false);
    // Takes it off the screen at once; its "show" still runs to its end.
    void Conceal();
    bool Concealed() const;
    // Stops a running "show" without its ending.
    void Stop();

private:
    ui::Object* m_Title = nullptr;
    ui::Transition* m_Show = nullptr;
};

// Time passing: a full-screen bar that fills in steps of a quarter hour, a tip per step, and one
// call of the game clock per unit of the request. Every action, rest and make goes through it.
class UI_SpendTime_Window : public WindowEx {
public:
    static constexpr int32_t m_EachTime = 15;    // minutes per visual step
    static constexpr float m_nDuration = 0.15f;  // seconds per visual step

    // Starts a run; a request that comes while one runs waits for it to end.
    void Open(SpendTimeInfo info);

    bool Running() const { return m_Running; }
    size_t LiveTips() const { return m_Tips.size(); }

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;

private:
    void StartEvent();
    void NextStep();
    void OnStepEnd(uint64_t run);
    void AddTips(int32_t minutes);
    void OnTipsEnd(UI_SpendTime_Tips* tips);
    void ReturnTips();

    ui::ProgressBar* m_Progress = nullptr;
    ui::Object* m_TipsAnchor = nullptr;
    ui::Transition* m_Hide = nullptr;

    SpendTimeInfo m_Info;
    std::deque<SpendTimeInfo> m_Waiting;
    int32_t m_TotalTime = 0;
    float m_nStart = 0;
    float m_nEnd = 0;
    int32_t m_nCurIndex = 1;
    float m_nCurrent = 0;
    bool m_Running = false;  // the last unit has not been spent yet
    uint64_t m_Run = 0;      // tells a finished step of an earlier run from one of this run
    std::chrono::steady_clock::time_point m_ShownAt;
    std::map<UI_SpendTime_Tips*, std::shared_ptr<UIPlaneInfo>> m_Tips;
};
