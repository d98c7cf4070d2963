#include "Screen.h"

#include <algorithm>

#include "app/ScreenNames.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/CookingRangeData.h"
#include "logic/store/StoreData.h"
#include "logic/store/StoreLogic.h"
#include "ui/Button.h"
#include "ui/List.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"
#include "ui/Window.h"

namespace {

// The list an item object belongs to, when its parent is a list.
ui::List* ListOf(const ui::Object* o) {
    return o && o->Parent() ? dynamic_cast<ui::List*>(o->Parent()) : nullptr;
}

// Whether a tap on the object does something: it listens for clicks or touches, it is a button,
// or it is an item of a list that listens for clicks on its items.
bool Reacts(const ui::Object* o) {
    if (o->Kind() == ui::ObjectKind::Button) return true;
    if (o->HasListeners(ui::EventType::Click) || o->HasListeners(ui::EventType::TouchBegin)) return true;
    const ui::List* list = ListOf(o);
    return list && list->HasListeners(ui::EventType::ClickItem);
}

// The object a tap at the object's centre reaches first: the innermost object under the finger
// that reacts to taps.
const ui::Object* Reached(ui::Stage& stage, ui::TestDriver& driver, const ui::Object* o) {
    for (const ui::Object* hit = stage.ObjectUnder(driver.CenterOf(o)); hit; hit = hit->Parent())
        if (Reacts(hit)) return hit;
    return nullptr;
}

// The view or window an object lies on (a child of the stage root).
const ui::Object* RootOf(const ui::Stage& stage, const ui::Object* o) {
    while (o && o->Parent() != stage.Root()) o = o->Parent();
    return o;
}

// A path the script driver resolves to the object without scrolling any list: names from the
// root view or window, and item indices for items of a list that are fully in view. Empty when
// there is none (a nameless object, a name an earlier sibling has too, an item out of view).
std::string PathOf(ui::Stage& stage, ui::Object* o, std::string* listPath = nullptr, int* index = nullptr) {
    std::vector<std::string> parts;
    for (ui::Object* cur = o; cur; cur = cur->Parent()) {
        ui::Object* parent = cur->Parent();
        if (!parent) return {};
        if (parent == stage.Root()) {
            const std::string name = ScreenName(cur);
            if (name.empty()) return {};
            // The script driver takes the first root of that name (one on the screen first).
            for (const auto& c : stage.Root()->Children())
                if (c.get() != cur && c->OnStage() && ScreenName(c.get()) == name) return {};
            parts.push_back(name);
            break;
        }
        // A window's content pane is looked through.
        if (auto* w = dynamic_cast<ui::Window*>(parent); w && w->ContentPane() == cur) continue;
        if (auto* list = dynamic_cast<ui::List*>(parent)) {
            const int child = list->GetChildIndex(cur);
            const int item = child < 0 ? -1 : list->ChildIndexToItemIndex(child);
            if (item < 0 || !list->IsChildFullyInView(cur)) return {};
            // A child named like an index would be taken for the item.
            if (list->GetChild(std::to_string(item))) return {};
            if (cur == o && index) *index = item;
            parts.push_back(std::to_string(item));
            continue;
        }
        if (cur->Name().empty() || LookInto(parent)->GetChild(cur->Name()) != cur) return {};
        parts.push_back(cur->Name());
    }
    std::reverse(parts.begin(), parts.end());
    std::string path;
    for (const auto& p : parts) path += (path.empty() ? "" : "/") + p;
    if (listPath && ListOf(o)) {
        const size_t cut = path.rfind('/');
        *listPath = cut == std::string::npos ? std::string{} : path.substr(0, cut);
    }
    return path;
}

// Every object inside `o` (itself included) that is on the screen, in tree order.
void Walk(ui::Object* o, std::vector<ui::Object*>& out) {
    if (!o->IsShown()) return;
    out.push_back(o);
    for (const auto& c : o->Children()) Walk(c.get(), out);
}

// The stack a row item shows, looked up in the world by the row and the item's index.
CardDataPtr StackOf(TagType tag, int index, const OpenPanels& panels) {
    if (index < 0) return nullptr;
    const auto at = [index](const std::vector<CardDataPtr>& row) {
        return static_cast<size_t>(index) < row.size() ? row[static_cast<size_t>(index)] : nullptr;
    };
    const SceneDataPtr& scene = SceneLogic::CurSceneData();
    switch (tag) {
        case TagType::Scene:
            return scene ? at(scene->SceneList()) : nullptr;
        case TagType::Ground:
            return scene ? at(scene->GroundList()) : nullptr;
        case TagType::Hand: {
            const auto& bag = StoreLogic::CurBagCardArray();
            return static_cast<size_t>(index) < bag.size() ? bag[static_cast<size_t>(index)] : nullptr;
        }
        case TagType::Container: {
            StoreDataPtr store = SceneLogic::GetStore(panels.storeKey);
            return store ? at(store->CardList()) : nullptr;
        }
        case TagType::Cooking: {
            CookingRangePtr range = SceneLogic::GetCooking(panels.rangeKey);
            if (!range || static_cast<size_t>(index) >= range->CardList().size()) return nullptr;
            return std::make_shared<CardData>(range->CardList()[static_cast<size_t>(index)]);
        }
        default:
            return nullptr;
    }
}

// The row a list path belongs to, when it is one of the main screen's rows.
const RowDesc* RowOfList(const std::string& list) {
    for (const auto& row : kRows)
        if (list == row.list) return &row;
    return nullptr;
}

}  // namespace

bool Screen::Shows(const std::string& name) const {
    return std::find(shown.begin(), shown.end(), name) != shown.end();
}

const Choice* Screen::Find(const std::string& path) const {
    for (const auto& c : taps)
        if (c.step.path == path) return &c;
    return nullptr;
}

void FollowPanels(const Choice& choice, const SimStep& played, OpenPanels& panels) {
    if (played.kind != SimStep::Kind::Tap || !choice.stack || choice.ownerIndex >= 0) return;
    const CardInfo* info = choice.stack->CurCardInfo();
    if (!info) return;
    if (info->Type == CardType::Cantainer) panels.storeKey = choice.stack->CurFuncId();
    if (info->Type == CardType::CookingRange) panels.rangeKey = choice.stack->CurFuncId();
}

Screen ReadScreen(ui::Stage& stage, ui::TestDriver& driver, const OpenPanels& panels) {
    Screen screen;
    std::vector<ui::Object*> objects;
    for (const auto& c : stage.Root()->Children()) {
        if (c.get() == stage.ModalLayer() || !c->OnStage()) continue;
        const std::string name = ScreenName(c.get());
        if (name.empty()) continue;
        screen.shown.push_back(name);
        if (const auto* w = dynamic_cast<const ui::Window*>(c.get()); w && w->Touchable()) {
            screen.top = name;
            screen.windowOpen = true;
        } else if (!dynamic_cast<const ui::Window*>(c.get()) && !screen.windowOpen) {
            screen.top = name;
        }
        Walk(c.get(), objects);
    }
    if (!stage.TouchEnabled()) return screen;

    for (ui::Object* o : objects) {
        if (!Reacts(o) || !o->Touchable() || Reached(stage, driver, o) != o) continue;
        Choice choice;
        choice.step.path = PathOf(stage, o, &choice.list, &choice.index);
        if (choice.step.path.empty()) continue;
        choice.step.kind = SimStep::Kind::Tap;
        choice.root = ScreenName(RootOf(stage, o));
        choice.name = o->Name();
        choice.text = FirstText(o);
        if (ListOf(o) == nullptr) choice.index = -1;
        if (const RowDesc* row = RowOfList(choice.list)) {
            choice.area = row->area;
            choice.tag = row->tag;
            choice.stack = StackOf(row->tag, choice.index, panels);
        } else if (choice.step.path == kHeadCard) {
            choice.area = Area::HeadCard;
        } else {
            // Inside a row's card (its operate button): the card it belongs to.
            for (const auto& row : kRows) {
                const std::string prefix = std::string(row.list) + "/";
                if (choice.step.path.rfind(prefix, 0) != 0) continue;
                const std::string rest = choice.step.path.substr(prefix.size());
                choice.ownerIndex = std::atoi(rest.c_str());
                choice.tag = row.tag;
                choice.stack = StackOf(row.tag, choice.ownerIndex, panels);
                choice.area = Area::Other;
            }
        }
        screen.taps.push_back(std::move(choice));
    }

    {
        StepPlayer probe(stage, driver);
        ui::Object* store = probe.Resolve("GameUI/storeNode");
        ui::Object* cooking = probe.Resolve("GameUI/cookingNode");
        screen.storeOpen = store && store->OnStage();
        screen.cookingOpen = cooking && cooking->OnStage();
    }
    // Cards that can be lifted and the rows they can go to: only on the main screen itself.
    if (screen.windowOpen) return screen;
    for (const Choice& c : screen.taps)
        if (c.stack && c.list.size() && c.area != Area::HeadCard && c.ownerIndex < 0)
            screen.lifts.push_back(c);
    for (const auto& row : kRows) {
        StepPlayer probe(stage, driver);
        ui::Object* list = probe.Resolve(row.list);
        if (!list || !list->OnStage()) continue;
        if (row.area != Area::HandSlot) {
            screen.dropTargets.push_back(row.list);
            continue;
        }
        // The hand is six slots: a card goes to the slot it is dropped on.
        auto* slots = dynamic_cast<ui::List*>(list);
        for (int i = 0; slots && i < slots->NumChildren(); ++i) {
            const int item = slots->ChildIndexToItemIndex(i);
            if (item >= 0) screen.dropTargets.push_back(std::string(row.list) + "/" + std::to_string(item));
        }
    }
    // The cards of the scene and ground rows out of view.
    for (const auto& row : {kRows[0], kRows[1]}) {
        const SceneDataPtr& scene = SceneLogic::CurSceneData();
        if (!scene) break;
        const auto& stacks = row.tag == TagType::Scene ? scene->SceneList() : scene->GroundList();
        for (size_t i = 0; i < stacks.size(); ++i) {
            const std::string path = std::string(row.list) + "/" + std::to_string(i);
            if (!stacks[i] || screen.Find(path)) continue;
            Choice choice;
            choice.step = SimStep::Tap(path);
            choice.area = row.area;
            choice.root = kMainView;
            choice.list = row.list;
            choice.index = static_cast<int>(i);
            choice.tag = row.tag;
            choice.stack = stacks[i];
            screen.hidden.push_back(std::move(choice));
        }
    }
    return screen;
}
