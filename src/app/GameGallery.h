#pragma once

#include <string>

namespace ui {
class Object;
}

// For authors: every card of the world (the mods' too) on pages of 36, drawn with the faces the
// game's rows use, each with its id, kind, weight and what it yields. `emberwild --gallery N`
// shows page N in place of the title.
class GameGallery {
public:
    static constexpr int kPerPage = 36;
    // Lays page `page` (from 1) over `root`; the number of pages, 0 when there is no such page.
    static int Show(ui::Object* root, int page);
};
