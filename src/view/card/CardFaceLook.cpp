#include "view/card/CardFaceLook.h"

#include "data/card/CardInfo.h"
#include "ui/Component.h"
#include "ui/Controller.h"
#include "view/card/UI_Card_BaseItem.h"

void CardFaceLook::Fill(ui::Component& face, const CardInfo* info) {
    // The pages follow the icon types from Scene on; a card without one shows the item face.
    int page = info ? static_cast<int>(info->IconType) - 1 : 1;
    if (page < 0 || page > 2) page = 1;
    if (ui::Controller* ctrl = face.GetController("iconCtrl")) ctrl->SetSelectedIndex(page);
    // The same family colours as the cards on the main screen.
    UI_Card_BaseItem::ShowKind(face.GetController("kind"), info);
    static constexpr const char* kPairs[][2] = {
        {"scene", "sceneName"}, {"item", "itemName"}, {"airdrop", "airdropName"}};
    for (const auto& [loader, name] : kPairs) {
        if (ui::Object* picture = face.GetChild(loader))
            picture->SetIcon(info ? UI_Card_BaseItem::IconUrl(info->Icon) : std::string());
        if (ui::Object* text = face.GetChild(name))
            UI_Card_BaseItem::FitName(text, info ? info->Name : std::string());
    }
}
