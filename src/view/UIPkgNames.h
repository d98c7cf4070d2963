#pragma once

// The game's one UI package: every window and decoration is created from it.
struct UIPkgNames {
    static constexpr const char* PKG_GAMING = "package_game";
    // The loading cover's own small package, shipped beside it so the cover can show before
    // the game's package is read.
    static constexpr const char* PKG_BOOT = "package_boot";
};
