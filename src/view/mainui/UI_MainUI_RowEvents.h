#pragma once

#include <functional>

#include "common/GameEnums.h"
#include "ui/Object.h"

class UI_MainUI_CardItem;

// What every row of the main screen hands on to the operation controller: the touches on its
// card views, their clicks and operate buttons, the hand-mode marking of each card it shows,
// and the pointer entering and leaving the row.
struct UI_MainUI_RowEvents {
    std::function<void(UI_MainUI_CardItem*)> TouchBegin;
    std::function<void(const ui::InputEvent&)> TouchMove;
    std::function<void(const ui::InputEvent&)> TouchEnd;
    std::function<void(UI_MainUI_CardItem*)> Click;
    std::function<void(UI_MainUI_CardItem*)> CheckOperate;
    std::function<void(UI_MainUI_CardItem*)> OperateClick;
    std::function<void(TagType)> RollOver;
    std::function<void(TagType)> RollOut;
};
