package org.emberwild.game;

import com.hostsdk.AdListener;
import com.hostsdk.LoginListener;

/**
 * The two listeners the game gives the host SDK: each callback goes straight to the game's
 * native bridge (jni/src/AndroidHost.cpp), which posts it to the game's thread.
 */
public final class HostBridge {
    private HostBridge() {}

    static native void nativeAd(String callback, int code, String message);
    static native void nativeLogin(boolean success);
    static native void nativeSafeInsets(int left, int top, int right, int bottom);

    /** Made by the native bridge and handed to OnInit. */
    public static final class Ads implements AdListener {
        @Override public void OnInitSuc() { nativeAd("OnInitSuc", 0, ""); }
        @Override public void OnInitFail() { nativeAd("OnInitFail", 0, ""); }
        @Override public void onLoadSuc() { nativeAd("onLoadSuc", 0, ""); }
        @Override public void onLoadError(int code, String message) {
            nativeAd("onLoadError", code, message == null ? "" : message);
        }
        @Override public void onLoadCached() { nativeAd("onLoadCached", 0, ""); }
        @Override public void onShowReward() { nativeAd("onShowReward", 0, ""); }
        @Override public void onAdClose() { nativeAd("onAdClose", 0, ""); }
        @Override public void onAdComplete() { nativeAd("onAdComplete", 0, ""); }
        @Override public void onRewardArrived() { nativeAd("onRewardArrived", 0, ""); }
        @Override public void onSkippedVideo() { nativeAd("onSkippedVideo", 0, ""); }
        @Override public void onVideoError() { nativeAd("onVideoError", 0, ""); }
        @Override public void onSplashShow() { nativeAd("onSplashShow", 0, ""); }
    }

    /** Made by the native bridge and handed to OnInit. */
    public static final class Login implements LoginListener {
        @Override public void Suc() { nativeLogin(true); }
        @Override public void Fail() { nativeLogin(false); }
    }
}
