/*
 * Draws a card on any face component by looking up its controllers and children by name and
 * skipping those it lacks. Null info blanks the pictures and names.
 */
#include "view/window/AddNewCard/CardFaceLook.h"

#include "data/card/CardInfo.h"
#include "ui/Component.h"
#include "ui/Controller.h"
#include "view/card/UI_Card_BaseItem.h"

void CardFaceLook::Fill(ui::Component& face, const CardInfo* info) {
    // Icon type 3 gives page 2; without info, or for None and Max, page 1 stands.
    int page = 1;
    if (info && info->IconType != IconType::None && info->IconType != IconType::Max)
        page = static_cast<int>(info->IconType) - 1;
    if (ui::Controller* ctrl = face.GetController("iconCtrl")) ctrl->SetSelectedIndex(page);
    // The same family colours as the cards on the main screen.
    if (ui::Controller* kind = face.GetController("kind")) {
        // A face with fewer pages than there are kinds keeps the page it has.
        const int kindPage = static_cast<int>(UI_Card_BaseItem::KindOf(info));
        if (kindPage < kind->PageCount()) kind->SetSelectedIndex(kindPage);
    }
    static constexpr const char* kPairs[][2] = {
        {"scene", "sceneName"}, {"item", "itemName"}, {"airdrop", "airdropName"}};
    for (const auto& [loader, name] : kPairs) {
        if (ui::Object* picture = face.GetChild(loader))
            picture->SetIcon(info ? UI_Card_BaseItem::IconUrl(info->Icon) : std::string());
        if (ui::Object* text = face.GetChild(name))
            UI_Card_BaseItem::FitName(text, info ? info->Name : std::string());
    }
}
