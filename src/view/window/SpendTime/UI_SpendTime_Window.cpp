#include "view/window/SpendTime/UI_SpendTime_Window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "common/GameFunc.h"
#include "common/Log.h"
#include "data/tips/SystemTips.h"
#include "logic/game/GameLogic.h"
#include "logic/player/PlayerLogic.h"
#include "ui/Button.h"
#include "ui/Package.h"
#include "ui/Transition.h"
#include "view/UIManager.h"
#include "view/UIPkgNames.h"

namespace {

constexpr const char* kTipsComponent = "SpendTimeCom";

// A tip slip from the decoration pool, or a fresh one when no pool runs (tools, tests).
std::shared_ptr<UIPlaneInfo> TakeTipsPlane() {
    if (UIManager* pool = UIManager::Instance())
        return pool->GetSourceByName(UIPkgNames::PKG_GAMING, kTipsComponent);
    auto object = ui::Packages::CreateObject(UIPkgNames::PKG_GAMING, kTipsComponent);
    if (!object) return nullptr;
    auto plane = std::make_shared<UIPlaneInfo>();
    plane->PackageName = UIPkgNames::PKG_GAMING;
    plane->SourceName = kTipsComponent;
    plane->ObjPlane = std::move(object);
    return plane;
}

void GiveBackTipsPlane(const std::shared_ptr<UIPlaneInfo>& plane) {
    plane->ObjPlane->RemoveFromParent();
    if (UIManager* pool = UIManager::Instance())
        pool->RemoveSource(plane);
    else
        plane->OnHide();
}

}  // namespace

void UI_SpendTime_Tips::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_Title = m_RootComponent->GetChild("title");
    m_Show = m_RootComponent->GetTransition("show");
}

void UI_SpendTime_Tips::Play(const std::string& text, std::function<void()> ended, bool inPlace) {
    if (m_Title) m_Title->SetText(text);
    Root()->SetVisible(true);
    if (!m_Show) {
        ended();
        return;
    }
    m_Show->Play(std::move(ended));
    if (!inPlace) return;
    // The entrance is what starts at once; the slip holds from its end.
    float entrance = 0;
    for (const auto& item : m_Show->Items())
        if (item.time <= 0) entrance = std::max(entrance, item.duration);
    if (entrance > 0 && entrance < m_Show->TotalDuration()) m_Show->Advance(entrance);
}

void UI_SpendTime_Tips::Conceal() {
    Root()->SetVisible(false);
}

bool UI_SpendTime_Tips::Concealed() const {
    return !Root()->Visible();
}

void UI_SpendTime_Tips::Stop() {
    if (m_Show && m_Show->Playing()) m_Show->Stop(true, false);
}

void UI_SpendTime_Window::OnInit() {
    WindowEx::OnInit();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    m_Progress = pane->GetChild<ui::ProgressBar>("progress");
    m_TipsAnchor = pane->GetChild("tips");
    m_Hide = pane->GetTransition("hide");
}

void UI_SpendTime_Window::Open(SpendTimeInfo info) {
    if (IsShowing()) {
        m_Waiting.push_back(std::move(info));
        return;
    }
    m_Info = std::move(info);
    Show();
}

void UI_SpendTime_Window::OnShown() {
    WindowEx::OnShown();
    ++m_Run;
    m_Running = true;
    m_TotalTime = m_Info.m_SpendTime * m_Info.m_nNum;
    if (m_Progress) {
        m_Progress->SetAlpha(1);
        m_Progress->SetMax(static_cast<float>(m_TotalTime));
        m_Progress->SetValue(0);
    }
    m_nStart = 0;
    m_nEnd = 0;
    m_nCurIndex = 1;
    m_nCurrent = static_cast<float>(std::min(m_TotalTime, m_EachTime));
    m_ShownAt = std::chrono::steady_clock::now();
    StartEvent();
}

void UI_SpendTime_Window::StartEvent() {
    if (m_Info.m_StartEvent && !m_Info.m_StartEvent()) {
        HideImmediately();
        return;
    }
    NextStep();
}

void UI_SpendTime_Window::NextStep() {
    if (PlayerLogic::IsDeath()) {
        HideImmediately();
        return;
    }
    m_nStart = m_nEnd;
    m_nEnd = m_nStart + m_nCurrent;
    if (m_nEnd > static_cast<float>(m_TotalTime)) {
        m_nCurrent = static_cast<float>(m_TotalTime) - m_nStart;
        m_nEnd = static_cast<float>(m_TotalTime);
    }
    const uint64_t run = m_Run;
    if (!m_Progress) {
        OnStepEnd(run);
        return;
    }
    m_Progress->SetValue(m_nStart);
    m_Progress->TweenValue(m_nEnd, m_nDuration).SetEase(ui::Ease::QuintIn).OnComplete([this, run] {
        OnStepEnd(run);
    });
}

void UI_SpendTime_Window::OnStepEnd(uint64_t run) {
    // The bar of a run that was hidden meanwhile finishes nothing.
    if (run != m_Run || !IsShowing()) return;
    if (PlayerLogic::IsDeath()) {
        HideImmediately();
        return;
    }
    AddTips(static_cast<int32_t>(m_nEnd));
    if (m_nEnd >= static_cast<float>(m_TotalTime)) {
        m_Running = false;
        if (m_Hide) m_Hide->Play();
        GameLogic::OnSpendTime(m_Info.m_SpendTime, m_Info.m_NeedRefresh);
        // The clock may have ended the game (death) or the last tip may already be gone.
        if (m_Tips.empty() && IsShowing()) HideImmediately();
        return;
    }
    if (m_nEnd >= static_cast<float>(m_Info.m_SpendTime * m_nCurIndex)) {
        ++m_nCurIndex;
        if (m_Info.m_Complete) m_Info.m_Complete();
        GameLogic::OnSpendTime(m_Info.m_SpendTime, m_Info.m_NeedRefresh);
        if (run != m_Run || !IsShowing()) return;
        StartEvent();
        return;
    }
    NextStep();
}

void UI_SpendTime_Window::AddTips(int32_t minutes) {
    std::shared_ptr<UIPlaneInfo> plane = TakeTipsPlane();
    ui::Component* pane = ContentPane();
    if (!plane || !pane) return;
    auto* tips = dynamic_cast<UI_SpendTime_Tips*>(plane->UIBase.get());
    if (!tips) {
        plane->ClearUIBase();
        plane->SetUIBase(UIBase::Create<UI_SpendTime_Tips>(plane->ObjPlane));
        tips = static_cast<UI_SpendTime_Tips*>(plane->UIBase.get());
    }
    // One slip at a time: the newest takes the place of the one showing, which leaves at once
    // (it still ends in its own time, and the window waits for the last one).
    bool follows = false;
    for (auto& [view, live] : m_Tips)
        if (!view->Concealed()) {
            view->Conceal();
            follows = true;
        }
    int index = pane->NumChildren();
    if (m_TipsAnchor) {
        index = pane->GetChildIndex(m_TipsAnchor) + 1 + static_cast<int>(m_Tips.size());
        plane->ObjPlane->SetPosition(m_TipsAnchor->Position());
    }
    pane->AddChildAt(plane->ObjPlane, std::min(index, pane->NumChildren()));
    m_Tips[tips] = plane;
    tips->Play(
        SystemTips::GetTipsContent("SpendTime_Tips") + GameFunc::GetSpendTimeDetailTips(minutes),
        [this, tips] { OnTipsEnd(tips); }, follows);
}

void UI_SpendTime_Window::OnTipsEnd(UI_SpendTime_Tips* tips) {
    auto it = m_Tips.find(tips);
    if (it == m_Tips.end()) return;
    std::shared_ptr<UIPlaneInfo> plane = it->second;
    m_Tips.erase(it);
    GiveBackTipsPlane(plane);
    // Only once the last unit is spent: under a fast time scale a slip may end before the next
    // step of the bar has begun, and that must not end the run.
    if (m_Tips.empty() && !m_Running && IsShowing()) HideImmediately();
}

void UI_SpendTime_Window::ReturnTips() {
    auto tips = std::move(m_Tips);
    m_Tips.clear();
    for (auto& [view, plane] : tips) {
        view->Stop();
        GiveBackTipsPlane(plane);
    }
}

void UI_SpendTime_Window::OnHide() {
    WindowEx::OnHide();
    ++m_Run;
    m_Running = false;
    if (m_Hide && m_Hide->Playing()) m_Hide->Stop(true, false);
    if (m_Progress) {
        m_Progress->SetValue(0);
        m_Progress->SetAlpha(1);
    }
    ReturnTips();
    // How long the screen was held, for whoever tunes the pace (--verbose).
    const std::chrono::duration<double> held = std::chrono::steady_clock::now() - m_ShownAt;
    char line[96];
    std::snprintf(line, sizeof line, "time passing: %d min held the screen %.2f s", m_TotalTime,
                  held.count());
    Log::Dev(line);
    // Last: the callback usually goes on with the caller's next step, which may open this
    // window again.
    SpendTimeInfo finished = std::move(m_Info);
    m_Info = {};
    if (finished.m_Complete) finished.m_Complete();
    if (!IsShowing() && !m_Waiting.empty()) {
        m_Info = std::move(m_Waiting.front());
        m_Waiting.pop_front();
        Show();
    }
}
