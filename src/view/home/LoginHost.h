#pragma once

#include <functional>

// Who signs the player in. On the desktop there is no host application: the login completes at
// once. A host bridge replaces the presenter.
class LoginHost {
public:
    static void Login(std::function<void()> complete) {
        if (s_Presenter) {
            s_Presenter(std::move(complete));
            return;
        }
        if (complete) complete();
    }
    static inline std::function<void(std::function<void()>)> s_Presenter;
};
