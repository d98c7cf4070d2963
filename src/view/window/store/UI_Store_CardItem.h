#pragma once

#include "view/mainui/UI_MainUI_FaceCardItem.h"

// A stack inside an open container (and, as a cooking card, a card inside an open range).
class UI_Store_CardItem : public UI_MainUI_FaceCardItem {
public:
    UI_Store_CardItem() : UI_MainUI_FaceCardItem(TagType::Container) {}

protected:
    explicit UI_Store_CardItem(TagType tag) : UI_MainUI_FaceCardItem(tag) {}
};
