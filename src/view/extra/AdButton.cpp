/*
 * Captions a button with the advertisement mark and passes its click to SDKMain's reward
 * advertisement, so the caller's reward runs only from that advertisement's callback.
 */
#include "view/extra/AdButton.h"

#include "common/Log.h"
#include "data/tips/SystemTips.h"
#include "thirdtool/SDKMain.h"
#include "ui/Object.h"

void MarkAdButton(ui::Object* button) {
    if (!button) return;
    const char* key = SDKMain::AdsAreFree() ? "Ad_Button_Free" : "Ad_Button_Watch";
    // Appends to the caption already there, so a second call would put the mark on twice.
    button->SetText(button->Text() + SystemTips::GetTipsContent(key));
}

void OnRewardClick(ui::Object* button, std::string completedLog, std::function<void()> reward) {
    if (!button) return;
    MarkAdButton(button);
    button->OnClick([log = std::move(completedLog), reward = std::move(reward)](ui::EventContext&) {
        SDKMain::ShowRewardAd([log, reward] {
            Log::Dev(log);
            reward();
        });
    });
}
