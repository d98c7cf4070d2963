package com.hostsdk;

import android.app.Activity;

/** Stub of the host SDK's entry points (the vendor's jar replaces it in a real build). */
public final class HostSdk {
    private HostSdk() {}
    public static void init(Activity a, AdListener ads, LoginListener login, float scaleX, float scaleY) {}
    public static void showRewardAd(Activity a) {}
    public static void showFullScreen(Activity a) {}
    public static void showNativeExpress(Activity a, float x, float y) {}
    public static void closeNativeExpress(Activity a) {}
    public static void showBanner(Activity a, float x, float y) {}
    public static void closeBanner(Activity a) {}
    public static void login(Activity a) {}
    public static void exit(Activity a) {}
}
