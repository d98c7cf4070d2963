package org.emberwild.game;

import android.os.Build;
import android.os.Bundle;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;

import com.hostsdk.AdListener;
import com.hostsdk.HostSdk;
import com.hostsdk.LoginListener;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's activity runs the game (libmain.so) on its own thread; this class
 * is the host the game's SDK bridge calls by method name ("OnInit", "ShowRewardAd", ...), and it
 * passes each call on to the host's advertising and login SDK. The SDK answers through the two
 * listeners the game hands to OnInit, from whatever thread it likes: the game posts every answer
 * to its own thread.
 */
public class EmberwildActivity extends SDLActivity {

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_ttf", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        // The notch and rounded corners: the game keeps its stage inside what they leave.
        View decor = getWindow().getDecorView();
        decor.setOnApplyWindowInsetsListener(new View.OnApplyWindowInsetsListener() {
            @Override
            public WindowInsets onApplyWindowInsets(View view, WindowInsets insets) {
                if (Build.VERSION.SDK_INT >= 28) {
                    DisplayCutout cutout = insets.getDisplayCutout();
                    if (cutout != null) {
                        HostBridge.nativeSafeInsets(cutout.getSafeInsetLeft(), cutout.getSafeInsetTop(),
                                cutout.getSafeInsetRight(), cutout.getSafeInsetBottom());
                    } else {
                        HostBridge.nativeSafeInsets(0, 0, 0, 0);
                    }
                }
                return view.onApplyWindowInsets(insets);
            }
        });
    }

    // ---- The methods the game calls by name (see HostBridge for the listeners) ----

    public void OnInit(AdListener adListener, LoginListener loginListener, float scaleX, float scaleY) {
        HostSdk.init(this, adListener, loginListener, scaleX, scaleY);
    }

    public void ShowRewardAd() {
        HostSdk.showRewardAd(this);
    }

    public void ShowFullScreen() {
        HostSdk.showFullScreen(this);
    }

    public void LoadAndShowNativeExpress(float x, float y) {
        HostSdk.showNativeExpress(this, x, y);
    }

    public void CloseNativeExpress() {
        HostSdk.closeNativeExpress(this);
    }

    public void LoadAndShowBanner(float x, float y) {
        HostSdk.showBanner(this, x, y);
    }

    public void CloseBanner() {
        HostSdk.closeBanner(this);
    }

    public void OnLogin() {
        HostSdk.login(this);
    }

    public void OnExit() {
        HostSdk.exit(this);
        finish();
    }
}
