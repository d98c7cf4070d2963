/*
 * Lists the mods found at start, each with a switch, above one line of advice or error. The list
 * is shared by the whole program and filled through SetMods, while the switches are stored in
 * GameSettings. OnShown rebuilds the items; a click stores the setting and refreshes only the line
 * below.
 */
#include "view/home/UI_Mods_Window.h"

#include "common/GameFunc.h"
#include "data/tips/SystemTips.h"
#include "ui/Button.h"
#include "ui/List.h"
#include "ui/Text.h"
#include "view/extra/GameSettings.h"

namespace {

// Created on the first call, so SetMods can fill it before any window exists.
std::vector<UI_Mods_Window::Line>& Lines() {
    static std::vector<UI_Mods_Window::Line> lines;
    return lines;
}

}  // namespace

void UI_Mods_Window::SetMods(std::vector<Line> mods) {
    Lines() = std::move(mods);
}

const std::vector<UI_Mods_Window::Line>& UI_Mods_Window::Mods() {
    return Lines();
}

void UI_Mods_Window::OnInit() {
    WindowEx::OnInit();
    ui::Component* pane = ContentPane();
    if (!pane) return;
    m_List = pane->GetChild<ui::List>("list");
    m_Tips = pane->GetChild<ui::TextField>("tips");
}

void UI_Mods_Window::OnShown() {
    WindowEx::OnShown();
    if (m_List) {
        m_List->RemoveChildrenToPool();
        for (const Line& mod : Lines()) {
            ui::Object* object = m_List->AddItemFromPool();
            if (!object) break;
            // The settings hold the names switched off, so a mod they do not mention counts as on.
            const bool on = !GameSettings::Current().modsOff.count(mod.name);
            std::string title = mod.title == mod.name ? mod.name : mod.title + " (" + mod.name + ")";
            // Only a mod that is on gets this mark; one switched off is expected not to load.
            if (on && !mod.loaded) title += SystemTips::GetTipsContent("Mods_Left_Out");
            object->SetText(title);
            if (auto* button = object->As<ui::Button>()) button->SetSelected(on);
            // Pooled items are used again: the name goes with the item each time it is shown.
            object->SetData(mod.name);
            // The insert succeeds only the first time an item is seen, so reuse from the pool does
            // not bind it again.
            if (m_Bound.insert(object).second) {
                object->OnClick([this, object](ui::EventContext&) {
                    const std::string* name = std::any_cast<std::string>(&object->Data());
                    auto* button = object->As<ui::Button>();
                    if (!name || !button) return;
                    GameSettings::SetModOn(*name, button->Selected());
                    Refresh();
                });
            }
        }
    }
    Refresh();
}

// The first mod that is on, not loaded and has an error supplies the line; later ones are not
// shown.
void UI_Mods_Window::Refresh() {
    if (!m_Tips) return;
    std::string text;
    for (const Line& mod : Lines())
        if (!mod.loaded && !GameSettings::Current().modsOff.count(mod.name) && !mod.firstError.empty()) {
            text = mod.name + ": " + mod.firstError;
            break;
        }
    if (text.empty())
        text = SystemTips::GetTipsContent(Lines().empty() ? "Mods_None" : "Mods_Next_Start",
                                          {GameFunc::GetWritableDir() + "mods/"});
    m_Tips->SetText(text);
}
