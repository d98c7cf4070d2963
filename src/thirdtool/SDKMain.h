#pragma once

#include <functional>

// The host application's advertisements as the rules see them. Without a host (the desktop)
// every advertisement completes at once; a host bridge replaces the presenter.
class SDKMain {
public:
    static void ShowFullScreen(std::function<void()> complete) {
        if (s_FullScreenPresenter) {
            s_FullScreenPresenter(std::move(complete));
            return;
        }
        if (complete) complete();
    }
    static inline std::function<void(std::function<void()>)> s_FullScreenPresenter;
};
