#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "StepPlayer.h"
#include "app/ScreenNames.h"
#include "common/GameEnums.h"
#include "logic/scene/WorldTypes.h"

namespace ui {
class Object;
class Stage;
class TestDriver;
}  // namespace ui

// Where on the screen a choice lies.
enum class Area {
    SceneRow,      // a card of the scene row
    HeadCard,      // the current scene's own card at the head of the scene row
    GroundRow,     // a card of the ground row
    HandSlot,      // one of the six hand slots
    ContainerRow,  // a card in the open container panel
    CookingRow,    // a card in the open cooking panel
    Other,         // a button, a list line, anything else that takes a tap
};

// The rows of the main screen: the list each is drawn in, and the row of the world it shows.
struct RowDesc {
    Area area;
    const char* list;
    TagType tag;
};
inline constexpr RowDesc kRows[] = {
    {Area::SceneRow, "GameUI/scene/list", TagType::Scene},
    {Area::GroundRow, "GameUI/groundList", TagType::Ground},
    {Area::HandSlot, "GameUI/bagList", TagType::Hand},
    {Area::ContainerRow, "GameUI/storeNode/list", TagType::Container},
    {Area::CookingRow, "GameUI/cookingNode/list", TagType::Cooking},
};
inline constexpr const char* kHeadCard = "GameUI/scene/scene";
inline constexpr const char* kMainView = "GameUI";

// The container and cooking range whose panels the player opened last (their keys), so that
// the panels' cards can be told apart in the world.
struct OpenPanels {
    int64_t storeKey = 0;
    int64_t rangeKey = 0;
};

// One thing the screen offers a finger: a tap on something that reacts to it, or a card that
// can be lifted and carried to a row.
struct Choice {
    SimStep step;
    Area area = Area::Other;
    std::string root;  // the view or window it lies on ("GameUI", "CardDetailWindow")
    std::string name;  // its own name ("closeBtn", "operateBtn"; empty for a list item)
    std::string text;  // what it shows
    std::string list;  // the path of the list it is an item of, or empty
    int index = -1;    // its item index in that list
    // A card of a row: the stack it shows, looked up in the world by its row and index.
    CardDataPtr stack;
    TagType tag = TagType::None;
    // Inside a list item: the item's index (an operate button on a card, say).
    int ownerIndex = -1;

    bool IsCard() const { return stack != nullptr; }
};

// What the screen offers at one moment.
struct Screen {
    // Every view and window on the screen, bottom to top, by its component name.
    std::vector<std::string> shown;
    // The top window that takes touches, or the main view when none does.
    std::string top;
    // Windows shown over the main view that take touches (modal or not).
    bool windowOpen = false;
    std::vector<Choice> taps;
    // Cards that can be lifted (their taps carry the path), and the rows they can go to.
    std::vector<Choice> lifts;
    std::vector<std::string> dropTargets;
    // Cards of the scene and ground rows scrolled out of view: a tap on one scrolls the row to
    // it, as a finger that pushes the row along and taps the card.
    std::vector<Choice> hidden;
    // The main screen's container and cooking panels are open.
    bool storeOpen = false, cookingOpen = false;

    bool Shows(const std::string& name) const;
    const Choice* Find(const std::string& path) const;
};

// Reads what the stage shows: every object a tap would reach (taking touches, on the screen,
// not covered, with a path the script driver resolves to it without scrolling anything), and
// the cards of the main screen's rows with the stacks of the world they show.
Screen ReadScreen(ui::Stage& stage, ui::TestDriver& driver, const OpenPanels& panels);

// The panel a played step opens: a tap on a container or a cooking range opens its own. A drag
// that starts on that card opens nothing, and the stack it was read from may be empty by then
// (a card dropped elsewhere leaves its old stack behind with no key).
void FollowPanels(const Choice& choice, const SimStep& played, OpenPanels& panels);
