// The game's entry on Android: SDL's activity loads libmain.so and calls SDL_main (main below,
// renamed by SDL_main.h) on the game's own thread.
#include <SDL.h>

#include <iostream>
#include <memory>

#include "AndroidHost.h"
#include "app/GameApp.h"
#include "app/GameMain.h"
#include "app/GameOptions.h"
#include "common/GameFunc.h"

int main(int, char**) {
    // The assets sit inside the package (read through SDL's file streams by their relative
    // paths); the saves go to the application's own folder, where SDL's preference path is.
    GameFunc::SetBundleResPath("Res_Android/");
    GameFunc::SetAppDir("./");
    if (char* pref = SDL_GetPrefPath("", "emberwild")) {
        GameFunc::SetWritableDir(pref);
        SDL_free(pref);
    }
    auto* activity = static_cast<jobject>(SDL_AndroidGetActivity());
    GameMain::s_MakeHost = [activity]() -> std::shared_ptr<ISDKHost> {
        return std::make_shared<AndroidHost>([] { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); },
                                             activity);
    };
    GameOptions options;
    return RunGame(options, std::cout, std::cerr);
}
