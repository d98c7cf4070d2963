/*
 * Decides by SDKMain::AdsAreFree whether a reward button is offered and how it is captioned, and
 * ties its click to the reward through ShowRewardAd.
 */
#include "view/extra/AdButton.h"

#include "common/Log.h"
#include "data/tips/SystemTips.h"
#include "thirdtool/SDKMain.h"
#include "ui/Object.h"
#include "view/extra/GameSettings.h"

bool AssistsOffered() {
    return !SDKMain::AdsAreFree() || GameSettings::AssistsOn();
}

void ShowAssistButton(ui::Object* button, const std::string& title) {
    if (!button) return;
    const bool offered = AssistsOffered();
    button->SetVisible(offered);
    if (!offered) return;
    const char* key = SDKMain::AdsAreFree() ? "Ad_Button_Assist" : "Ad_Button_Watch";
    button->SetText(title + SystemTips::GetTipsContent(key));
}

void MarkAdButton(ui::Object* button) {
    if (!button || SDKMain::AdsAreFree()) return;
    // Adds to the caption already there, so a second call would put the mark on twice.
    button->SetText(button->Text() + SystemTips::GetTipsContent("Ad_Button_Watch"));
}

void OnRewardClick(ui::Object* button, std::string completedLog, std::function<void()> reward) {
    if (!button) return;
    // Log line and reward are copied into the inner callback, which therefore doesn't depend on
    // the click handler still being there.
    button->OnClick([log = std::move(completedLog), reward = std::move(reward)](ui::EventContext&) {
        SDKMain::ShowRewardAd([log, reward] {
            Log::Dev(log);
            reward();
        });
    });
}
