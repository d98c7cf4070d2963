#pragma once

#include "ui/Types.h"

class CardInfo;
namespace ui {
class Component;
}

// How a card is drawn on the faces of the new-cards and search windows: the face of its icon
// type, its picture and name, the background tinted by what kind of card it is.
namespace CardFaceLook {

ui::Color TintOf(const CardInfo* info);
// Fills the loader and text pairs "scene"/"sceneName", "item"/"itemName", "airdrop"/
// "airdropName", selects the page of "iconCtrl" (icon type - 1) and tints "itemTint".
void Fill(ui::Component& face, const CardInfo* info);

}  // namespace CardFaceLook
