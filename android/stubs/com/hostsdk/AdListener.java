package com.hostsdk;

/** Stub of the host SDK's advertisement listener, for compiling the game's Java without it. */
public interface AdListener {
    void OnInitSuc();
    void OnInitFail();
    void onLoadSuc();
    void onLoadError(int code, String message);
    void onLoadCached();
    void onShowReward();
    void onAdClose();
    void onAdComplete();
    void onRewardArrived();
    void onSkippedVideo();
    void onVideoError();
    void onSplashShow();
}
