#pragma once

#include <string>

#include "view/WindowEx.h"

namespace ui {
class Component;
}

// The journal's seed line of the pause page and the lose page: "Journal K7QX-2M9P" (today's
// journal says so), and a button that copies the code for the player to share.
void ShowSeedLine(ui::Component& pane);
void BindSeedLine(ui::Component& pane);
std::string SeedLineText();

// A journal from a seed: the player types or pastes a code and sets out into that world.
class UI_Seed_Window : public WindowEx {
public:
    // What "Set out" does with the field's text: false (the reason shown) when it is no code.
    bool SetOut();

protected:
    void OnInit() override;
    void OnShown() override;
};

// The past journals, the best first, a page at a time.
class UI_Journals_Window : public WindowEx {
public:
    static constexpr int kPerPage = 9;
    // The page's lines, and the summary and page texts, from the journals file.
    static std::string PageText(int page, int* pages = nullptr, std::string* summary = nullptr);

protected:
    void OnInit() override;
    void OnShown() override;

private:
    void ShowPage();
    int m_Page = 0;
};
