#pragma once

#include "view/UIPkgNames.h"
#include "view/ViewInfo.h"

struct UIFlag {
    // The main game screen.
    static inline const ViewInfo VIEW_GAMING{UIPkgNames::PKG_GAMING, "GameUI"};
};
