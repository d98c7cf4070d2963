#pragma once

#include <set>
#include <string>
#include <vector>

#include "view/WindowEx.h"

namespace ui {
class List;
class Object;
class TextField;
}  // namespace ui

// The Mods page of the home: every mod of the save folder with its on/off, kept in settings.cfg
// for the next start (the tables of this run were read at its start), and why one was left out.
class UI_Mods_Window : public WindowEx {
public:
    struct Line {
        std::string name, title;
        bool loaded = false;
        std::string firstError;  // why it was left out
    };
    // What the program found at start.
    static void SetMods(std::vector<Line> mods);
    static const std::vector<Line>& Mods();

protected:
    void OnInit() override;
    void OnShown() override;

private:
    void Refresh();
    ui::List* m_List = nullptr;
    ui::TextField* m_Tips = nullptr;
    std::set<ui::Object*> m_Bound;  // pooled items whose click is set
};
