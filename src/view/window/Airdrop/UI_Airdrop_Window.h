#pragma once

#include <functional>
#include <memory>

#include "logic/scene/WorldTypes.h"
#include "view/WindowEx.h"
#include "view/card/UI_Card_BaseItem.h"

// What the airdrop window is opened with: the crate card and who receives the chosen parcel
// (none when the player leaves the crate).
struct AirdropData {
    CardBasePtr m_CardBaseData;
    std::function<void(const TempList*)> m_Callback;
};

// One parcel: the face of its first card, its title and what it holds. No attribute line.
class UI_Airdrop_CardItem : public UI_Card_BaseItem {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    // Shows the offer's first card (an empty face for an offer that drew nothing).
    void RefreshOffer(const TempList& offer, const std::string& titleKey, const std::string& contentKey);

private:
    ui::Object* m_Title = nullptr;
    ui::Object* m_Content = nullptr;
};

// A supply crate: two parcels drawn anew at every opening; one is taken after a rewarded
// advertisement, or the crate is left. Either way the crate card goes.
class UI_Airdrop_Window : public WindowEx {
public:
    void Open(AirdropData data);

    const TempList& LeftOffer() const { return m_Left; }
    const TempList& RightOffer() const { return m_Right; }

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;

private:
    void Choose(const TempList* offer);

    AirdropData m_Data;
    std::function<void(const TempList*)> m_Callback;
    TempList m_Left;
    TempList m_Right;
    std::shared_ptr<UI_Airdrop_CardItem> m_LeftItem;
    std::shared_ptr<UI_Airdrop_CardItem> m_RightItem;
};
