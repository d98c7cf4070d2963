#include "view/window/AddNewCard/CardFaceLook.h"

#include "data/StaticData.h"
#include "data/act/ActDataMgr.h"
#include "data/card/CardInfo.h"
#include "ui/Component.h"
#include "ui/Controller.h"
#include "ui/Widgets.h"

namespace {

constexpr ui::Color kScene{0x3b, 0x52, 0x49, 255};
constexpr ui::Color kMaterial{0x8a, 0x6a, 0x48, 255};
constexpr ui::Color kTool{0x6f, 0x73, 0x73, 255};
constexpr ui::Color kFood{0x8f, 0xa3, 0x6b, 255};
constexpr ui::Color kWater{0x4f, 0x7f, 0x95, 255};
constexpr ui::Color kAnimal{0x8a, 0x3b, 0x12, 255};
constexpr ui::Color kSpecial{0xe0, 0x78, 0x2e, 255};

bool Offers(const CardInfo& info, ActType kind) {
    const ActDataMgr::ActList* acts = StaticData::ActMgr().GetActList(info.Id);
    if (!acts) return false;
    for (const ActionInfo* act : *acts)
        if (act->ActItemInfo.ID == static_cast<int32_t>(kind)) return true;
    return false;
}

}  // namespace

ui::Color CardFaceLook::TintOf(const CardInfo* info) {
    if (!info) return kMaterial;
    switch (info->Type) {
        case CardType::Scene:
        case CardType::RoadSign:
        case CardType::CanSearch:
            return kScene;
        case CardType::Tool:
            return kTool;
        case CardType::LiquidCantainer:
            return kWater;
        case CardType::Monster:
            return kAnimal;
        case CardType::CookingRange:
        case CardType::Burner:
        case CardType::Airdrop:
        case CardType::ForceWindow:
        case CardType::Precious:
        case CardType::Guide:
            return kSpecial;
        default:
            break;
    }
    if (Offers(*info, ActType::Eat)) return kFood;
    if (Offers(*info, ActType::Drink)) return kWater;
    return kMaterial;
}

void CardFaceLook::Fill(ui::Component& face, const CardInfo* info) {
    int page = 1;
    if (info && info->IconType != IconType::None && info->IconType != IconType::Max)
        page = static_cast<int>(info->IconType) - 1;
    if (ui::Controller* ctrl = face.GetController("iconCtrl")) ctrl->SetSelectedIndex(page);
    static constexpr const char* kPairs[][2] = {
        {"scene", "sceneName"}, {"item", "itemName"}, {"airdrop", "airdropName"}};
    for (const auto& [loader, name] : kPairs) {
        if (ui::Object* picture = face.GetChild(loader)) picture->SetIcon(info ? info->Icon : "");
        if (ui::Object* text = face.GetChild(name)) text->SetText(info ? info->Name : "");
    }
    if (auto* tint = face.GetChild<ui::Graph>("itemTint")) {
        ui::Color top = TintOf(info);
        tint->SetFillColor(top);
        // A little darker at the foot, like the other faces.
        tint->SetFillColor2({static_cast<uint8_t>(top.r * 0.8f), static_cast<uint8_t>(top.g * 0.8f),
                             static_cast<uint8_t>(top.b * 0.8f), top.a});
    }
}
