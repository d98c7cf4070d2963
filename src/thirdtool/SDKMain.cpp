/*
 * Passes the game's requests to the host by method name and brings the host's answers back to the
 * game thread. An advertisement request stores its completion in the listener and then calls the
 * host; the reward callback takes that completion out and disarms the listener until an init or
 * load callback arms it again. Callbacks go through RunOnMain, which runs them at once on the game
 * thread and otherwise queues them for Update. Start has to be called on the game thread, because
 * it records its caller as that thread. Locks guard the stored completions, which run only after
 * the lock is released.
 */
#include "thirdtool/SDKMain.h"

#include "common/Log.h"
#include "common/UIWindows.h"

// ---------------------------------------------------------------------------------------------
// Listeners (called on host threads; everything they do runs on the game thread)

void AdListener::SetComplete(std::function<void()> complete) {
    // A completion that gets replaced is dropped without being run.
    std::lock_guard lock(m_Lock);
    m_Complete = std::move(complete);
}

void AdListener::ClearComplete() {
    std::lock_guard lock(m_Lock);
    m_Complete = nullptr;
}

bool AdListener::HasPending() const {
    std::lock_guard lock(m_Lock);
    return static_cast<bool>(m_Complete);
}

// Arming is a flag, not a count: two loads in a row still allow one reward.
void AdListener::Rearm() {
    std::lock_guard lock(m_Lock);
    m_IsArmed = true;
}

// Tests the flag and takes the completion under one lock, so a second reward before the next
// arming returns early. The listener is disarmed even when no completion is stored.
void AdListener::Reward() {
    std::function<void()> complete;
    {
        std::lock_guard lock(m_Lock);
        if (!m_IsArmed) return;
        m_IsArmed = false;
        complete = std::move(m_Complete);
        // A moved-from std::function has an unspecified value, and HasPending reads this one, so
        // it is emptied explicitly.
        m_Complete = nullptr;
    }
    // Runs outside the lock because a completion may request another advertisement; SetComplete
    // would then lock the same non-recursive mutex and deadlock.
    if (complete) complete();
}

void AdListener::OnInitSuc() {
    SDKMain::RunOnMain([this] {
        Log::Dev("AdListener OnInitSuc");
        Rearm();
    });
}

void AdListener::OnInitFail() {
    SDKMain::RunOnMain([] { Log::Dev("AdListener OnInitFail"); });
}

void AdListener::onLoadSuc() {
    SDKMain::RunOnMain([this] {
        Log::Dev("AdListener onLoadSuc");
        Rearm();
    });
}

void AdListener::onLoadError(int32_t code, const std::string& message) {
    // The message is captured by copy, since the task may run after the caller's string is gone. A
    // failed load arms the listener just as a successful one does.
    SDKMain::RunOnMain([this, code, message] {
        Log::Dev("AdListener onLoadError " + std::to_string(code) + " " + message);
        Rearm();
    });
}

void AdListener::onLoadCached() {
    SDKMain::RunOnMain([] { Log::Dev("AdListener onLoadCached"); });
}

void AdListener::onShowReward() {
    SDKMain::RunOnMain([this] {
        Log::Dev("AdListener onShowReward");
        // The overlay goes down before the completion runs, because ShowAd turns down an overlay
        // request while one is loading.
        UIWindows::HideAdLoading();
        Reward();
    });
}

// Takes the overlay down even when no reward came; the stored completion is left alone.
void AdListener::onAdClose() {
    SDKMain::RunOnMain([] {
        Log::Dev("AdListener onAdClose");
        UIWindows::HideAdLoading();
    });
}

void AdListener::onAdComplete() {
    SDKMain::RunOnMain([] { Log::Dev("AdListener onAdComplete"); });
}

void AdListener::onRewardArrived() {
    SDKMain::RunOnMain([] { Log::Dev("AdListener onRewardArrived"); });
}

void AdListener::onSkippedVideo() {
    SDKMain::RunOnMain([] { Log::Dev("AdListener onSkippedVideo"); });
}

void AdListener::onVideoError() {
    SDKMain::RunOnMain([] { Log::Dev("AdListener onVideoError"); });
}

void AdListener::onSplashShow() {
    SDKMain::RunOnMain([] { Log::Dev("AdListener onSplashShow"); });
}

void LoginListener::SetComplete(std::function<void()> complete) {
    std::lock_guard lock(m_Lock);
    m_Complete = std::move(complete);
}

void LoginListener::Suc() {
    SDKMain::RunOnMain([this] {
        Log::Dev("LoginListener Suc");
        std::function<void()> complete;
        {
            std::lock_guard lock(m_Lock);
            // Copied, not moved as in Reward, so every further login success runs it again.
            // Calling the copy outside the lock lets it set a new completion.
            complete = m_Complete;
        }
        if (complete) complete();
    });
}

void LoginListener::Fail() {
    SDKMain::RunOnMain([] { Log::Dev("LoginListener Fail"); });
}

// ---------------------------------------------------------------------------------------------
// The bridge

SDKMain::SDKMain() : m_MainThread(std::this_thread::get_id()) {}

// Built on first use. The thread that asks first counts as the game thread until Start or
// RestoreStartState records its own caller.
SDKMain& SDKMain::Instance() {
    static SDKMain s_Instance;
    return s_Instance;
}

void SDKMain::Start(std::shared_ptr<ISDKHost> host, float stageWidth, float stageHeight) {
    // Set before OnInit, since a host may answer from inside it and RunOnMain compares against
    // this thread.
    m_MainThread = std::this_thread::get_id();
    m_Host = std::move(host);
    // Keeps a completion left from an earlier host from being run by the new one.
    m_AdListener.ClearComplete();
    m_AdListener.Rearm();
    Log::Dev("SDKMain host: " + (m_Host ? m_Host->Describe() : std::string("none")));
    // A stage of 1104 by 621 gives a scale of 0.5 on both axes.
    if (m_Host) m_Host->OnInit(m_AdListener, m_LoginListener, stageWidth / 2208.0f, stageHeight / 1242.0f);
}

// Queued tasks are discarded without being run. The listeners are members and keep their
// addresses; only their state is reset.
void SDKMain::RestoreStartState() {
    m_MainThread = std::this_thread::get_id();
    m_Host.reset();
    m_AdListener.ClearComplete();
    m_AdListener.Rearm();
    m_LoginListener.SetComplete(nullptr);
    {
        std::lock_guard lock(m_QueueLock);
        m_Queue.clear();
    }
    s_FullScreenPresenter = nullptr;
}

void SDKMain::CallHost(std::string_view method, const std::vector<float>& args) {
    if (m_Host) m_Host->Call(method, args);
}

// Returns false only when an overlay request meets one already loading; the new completion is then
// dropped and the earlier one stays. Without a host the completion runs before this returns.
bool SDKMain::ShowAd(std::string_view method, std::function<void()> complete, const std::vector<float>& args,
                     bool overlay) {
    if (!m_Host) {
        if (complete) complete();
        return true;
    }
    if (overlay) {
        // One advertisement at a time: the overlay is up while one is on its way.
        if (UIWindows::IsAdLoading()) return false;
        UIWindows::ShowAdLoading();
    }
    // Stored before the call because the host may reward from inside it, as DesktopHost does.
    m_AdListener.SetComplete(std::move(complete));
    m_Host->Call(method, args);
    return true;
}

void SDKMain::ShowRewardAd(std::function<void()> complete) {
    Instance().ShowAd("ShowRewardAd", std::move(complete), {}, true);
}

// A presenter takes over completely: the host, the overlay and the listener are not involved.
void SDKMain::ShowFullScreen(std::function<void()> complete) {
    if (s_FullScreenPresenter) {
        s_FullScreenPresenter(std::move(complete));
        return;
    }
    Instance().ShowAd("ShowFullScreen", std::move(complete), {}, true);
}

// Without the overlay this is not refused while another advertisement loads, and its completion
// takes the listener's single slot.
void SDKMain::LoadNativeExpress(std::function<void()> complete, float x, float y) {
    Instance().ShowAd("LoadAndShowNativeExpress", std::move(complete), {x, y}, false);
}

void SDKMain::HideNativeExpress() {
    SDKMain& sdk = Instance();
    if (!sdk.m_Host) return;
    // Cleared before the host is told, so a reward that arrives late finds nothing to run.
    sdk.m_AdListener.ClearComplete();
    sdk.CallHost("CloseNativeExpress");
}

void SDKMain::LoadAndShowBanner(std::function<void()> complete, float x, float y) {
    Instance().ShowAd("LoadAndShowBanner", std::move(complete), {x, y}, false);
}

void SDKMain::HideBanner() {
    Instance().CallHost("CloseBanner");
}

void SDKMain::OnLoginEvent(std::function<void()> complete) {
    SDKMain& sdk = Instance();
    if (!sdk.m_Host) return;
    // Stored first, since DesktopHost reports success from inside the call.
    sdk.m_LoginListener.SetComplete(std::move(complete));
    sdk.CallHost("OnLogin");
}

void SDKMain::Exit() {
    Instance().CallHost("OnExit");
}

bool SDKMain::AdsAreFree() {
    const auto& host = Instance().m_Host;
    return !host || !host->ShowsAds();
}

// A task run at once on the game thread goes ahead of those still queued.
void SDKMain::RunOnMain(std::function<void()> task) {
    SDKMain& sdk = Instance();
    if (std::this_thread::get_id() == sdk.m_MainThread) {
        task();
        return;
    }
    std::lock_guard lock(sdk.m_QueueLock);
    sdk.m_Queue.push_back(std::move(task));
}

void SDKMain::Update() {
    SDKMain& sdk = Instance();
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard lock(sdk.m_QueueLock);
        // Swapping the queue out lets tasks run without the lock, so host threads can keep
        // posting. What they post meanwhile waits for the next Update.
        tasks.swap(sdk.m_Queue);
    }
    for (auto& task : tasks) task();
}

// ---------------------------------------------------------------------------------------------
// Hosts

void DesktopHost::OnInit(AdListener& adListener, LoginListener& loginListener, float, float) {
    m_Ads = &adListener;
    m_Login = &loginListener;
    m_Ads->OnInitSuc();
}

void DesktopHost::Call(std::string_view method, const std::vector<float>&) {
    // Calls before OnInit do nothing, and neither do names not listed below, such as
    // "CloseBanner".
    if (!m_Ads || !m_Login) return;
    if (method == "OnLogin") {
        m_Login->Suc();
    } else if (method == "OnExit") {
        if (m_OnExit) m_OnExit();
    } else if (method == "ShowRewardAd" || method == "ShowFullScreen" ||
               method == "LoadAndShowNativeExpress" || method == "LoadAndShowBanner") {
        // The reward disarms the listener, so the load callback has to follow it: armed, rewarded,
        // disarmed, armed again.
        m_Ads->onShowReward();
        m_Ads->onLoadSuc();  // ready for the next one at once
        m_Ads->onAdClose();
    }
}

// Sends no callback itself. Ads() and Login() dereference these pointers, so they may be used only
// after this has run.
void TestHost::OnInit(AdListener& adListener, LoginListener& loginListener, float scaleX, float scaleY) {
    m_Ads = &adListener;
    m_Login = &loginListener;
    m_ScaleX = scaleX;
    m_ScaleY = scaleY;
    m_Calls.push_back({"OnInit", {scaleX, scaleY}});
}

void TestHost::Call(std::string_view method, const std::vector<float>& args) {
    // The name is copied into a string because the view may not outlive the call.
    m_Calls.push_back({std::string(method), args});
}
