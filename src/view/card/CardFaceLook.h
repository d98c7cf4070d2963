#pragma once

class CardInfo;
namespace ui {
class Component;
}

// How a card is drawn on the faces that carry a picture and a name for every icon type (the
// new-cards window, the card that follows a drag): the face of its icon type, its picture and
// name, the background tinted by the family of the card as on the main screen.
namespace CardFaceLook {

// Fills the loader and text pairs "scene"/"sceneName", "item"/"itemName", "airdrop"/
// "airdropName", and selects the pages of "iconCtrl" (icon type - 1) and "kind".
void Fill(ui::Component& face, const CardInfo* info);

}  // namespace CardFaceLook
