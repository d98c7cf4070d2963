#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class AdListener;
class LoginListener;

// The host application that provides advertisements and the login. SDKMain calls its methods by
// name ("ShowRewardAd", "LoadAndShowBanner", ...); the host answers through the two listeners,
// from any thread.
class ISDKHost {
public:
    virtual ~ISDKHost() = default;
    // A short description for the start-up log line.
    virtual std::string Describe() const = 0;
    virtual void OnInit(AdListener& adListener, LoginListener& loginListener, float scaleX, float scaleY) = 0;
    virtual void Call(std::string_view method, const std::vector<float>& args) = 0;
    // Whether an advertisement really plays before its reward (the desktop has none).
    virtual bool ShowsAds() const { return true; }
};

// The host's advertisement callbacks. Completions run on the game thread, at most once per
// armed advertisement, and only after "onShowReward".
class AdListener {
public:
    void OnInitSuc();
    void OnInitFail();
    void onLoadSuc();
    void onLoadError(int32_t code, const std::string& message);
    void onLoadCached();
    void onShowReward();
    void onAdClose();
    void onAdComplete();
    void onRewardArrived();
    void onSkippedVideo();
    void onVideoError();
    void onSplashShow();

    // Stores the completion of the advertisement being shown, replacing any pending one.
    void SetComplete(std::function<void()> complete);
    void ClearComplete();
    bool HasPending() const;

private:
    friend class SDKMain;
    void Rearm();
    void Reward();

    mutable std::mutex m_Lock;
    std::function<void()> m_Complete;
    bool m_IsArmed = true;
};

class LoginListener {
public:
    void Suc();
    void Fail();
    void SetComplete(std::function<void()> complete);

private:
    mutable std::mutex m_Lock;
    std::function<void()> m_Complete;
};

// The bridge to the host's advertisements and login. Without a host (the desktop) every
// advertisement and the login complete at once.
class SDKMain {
public:
    static SDKMain& Instance();

    // Installs the host (none: the desktop behaviour) and starts it: logs it and calls "OnInit"
    // with the listeners and the stage's scale to the design size.
    void Start(std::shared_ptr<ISDKHost> host, float stageWidth, float stageHeight);
    // No host, nothing pending or queued, no presenter: as a fresh process has it, without the
    // start-up log line. Only StartState::Restore calls it.
    void RestoreStartState();
    const std::shared_ptr<ISDKHost>& Host() const { return m_Host; }

    static void ShowRewardAd(std::function<void()> complete);
    static void ShowFullScreen(std::function<void()> complete);
    static void LoadNativeExpress(std::function<void()> complete, float x, float y);
    static void HideNativeExpress();
    static void LoadAndShowBanner(std::function<void()> complete, float x, float y);
    static void HideBanner();
    static void OnLoginEvent(std::function<void()> complete);
    static void Exit();
    // True when the rewards come without an advertisement (no host, or the desktop), so the
    // buttons can say so.
    static bool AdsAreFree();

    // Runs `task` on the game thread: at once when called there, else at the next Update().
    static void RunOnMain(std::function<void()> task);
    // Runs the tasks the host's threads posted; the frame loop calls it once per frame.
    static void Update();

    AdListener& Ads() { return m_AdListener; }
    LoginListener& Login() { return m_LoginListener; }

    // Replaces the host for full-screen advertisements (tests of the travel gate).
    static inline std::function<void(std::function<void()>)> s_FullScreenPresenter;

private:
    SDKMain();
    void CallHost(std::string_view method, const std::vector<float>& args = {});
    bool ShowAd(std::string_view method, std::function<void()> complete, const std::vector<float>& args,
                bool overlay);

    std::shared_ptr<ISDKHost> m_Host;
    AdListener m_AdListener;
    LoginListener m_LoginListener;
    std::thread::id m_MainThread;
    std::mutex m_QueueLock;
    std::deque<std::function<void()>> m_Queue;
};

// The desktop host: the game is free of advertisements there, so every advertisement and the
// login complete at once.
class DesktopHost : public ISDKHost {
public:
    // `onExit` is how the application quits when the game asks ("OnExit"); none ignores it.
    explicit DesktopHost(std::function<void()> onExit = nullptr) : m_OnExit(std::move(onExit)) {}
    std::string Describe() const override { return "desktop host"; }
    void OnInit(AdListener& adListener, LoginListener& loginListener, float scaleX, float scaleY) override;
    void Call(std::string_view method, const std::vector<float>& args) override;
    bool ShowsAds() const override { return false; }

private:
    AdListener* m_Ads = nullptr;
    LoginListener* m_Login = nullptr;
    std::function<void()> m_OnExit;
};

// A host for tests: records every call and lets the test deliver or withhold each callback.
class TestHost : public ISDKHost {
public:
    struct CallRecord {
        std::string method;
        std::vector<float> args;
    };
    std::string Describe() const override { return "test host"; }
    void OnInit(AdListener& adListener, LoginListener& loginListener, float scaleX, float scaleY) override;
    void Call(std::string_view method, const std::vector<float>& args) override;

    const std::vector<CallRecord>& Calls() const { return m_Calls; }
    AdListener& Ads() { return *m_Ads; }
    LoginListener& Login() { return *m_Login; }
    float ScaleX() const { return m_ScaleX; }
    float ScaleY() const { return m_ScaleY; }

private:
    std::vector<CallRecord> m_Calls;
    AdListener* m_Ads = nullptr;
    LoginListener* m_Login = nullptr;
    float m_ScaleX = 0;
    float m_ScaleY = 0;
};
