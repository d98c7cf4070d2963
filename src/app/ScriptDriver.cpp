/*
 * Plays a parsed script against the running game, driven by one call of Frame per game frame.
 * Frame waits until the game is ready, then calls the current step's play function each frame
 * until it reports the step over, and moves to the next. Resolve turns a path into an object,
 * Touchable adds the checks a finger needs, and Busy tells what keeps the game from being settled.
 * Fail records the error, after which Frame ends the run.
 */
#include "app/ScriptDriver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "app/ScreenNames.h"
#include "app/ScriptSteps.h"
#include "common/MainCoroutine.h"
#include "common/SingleCoroutine.h"
#include "logic/scene/SceneLogic.h"
#include "ui/List.h"
#include "ui/Package.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"
#include "ui/Transition.h"
#include "ui/Tween.h"
#include "ui/Window.h"
#include "view/ScriptHooks.h"
#include "view/UIWindowsView.h"

namespace {

// Names in error messages are cut after this many, so a long row stays readable.
constexpr size_t kNamesShown = 12;

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

}  // namespace

std::string ScriptDriver::JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size() && i < kNamesShown; ++i) out += (i ? ", " : "") + names[i];
    if (names.size() > kNamesShown) out += ", ...";
    return out.empty() ? "nothing" : out;
}

namespace {

const ui::Window* WindowOf(const ui::Object* o) {
    for (; o; o = o->Parent())
        if (const auto* w = dynamic_cast<const ui::Window*>(o)) return w;
    return nullptr;
}

// A name shared by several children is listed once, at its first place, and unnamed children are
// skipped.
std::vector<std::string> ChildNames(const ui::Object* o) {
    std::vector<std::string> names;
    for (const auto& c : o->Children())
        if (!c->Name().empty() && std::find(names.begin(), names.end(), c->Name()) == names.end())
            names.push_back(c->Name());
    return names;
}

// The text at an object: its own, or what the shown texts inside it say, in order.
void CollectTexts(const ui::Object* o, std::vector<std::string>& out) {
    for (const auto& c : o->Children()) {
        if (!c->IsShown()) continue;
        if (std::string t = c->Text(); !t.empty())
            out.push_back(std::move(t));
        else
            CollectTexts(c.get(), out);
    }
}

}  // namespace

// The object's own text wins, and nothing inside it is then read. Otherwise the texts found inside
// are joined, as in "Sword | 12". Whether the object itself is shown is not checked here.
std::string ScriptDriver::ShownText(const ui::Object* o) {
    if (std::string t = o->Text(); !t.empty()) return t;
    std::vector<std::string> texts;
    CollectTexts(o, texts);
    std::string out;
    for (const auto& t : texts) out += (out.empty() ? "" : " | ") + t;
    return out;
}

std::string ScriptDriver::HiddenBecause(const ui::Object* o) {
    const ui::Object* cause = nullptr;
    // The climb goes on to the root and overwrites the cause each time, so the outermost hidden
    // ancestor is reported: showing an inner one would not help while that one stays hidden.
    for (const ui::Object* p = o; p; p = p->Parent())
        if (!p->IsShown()) cause = p;
    if (!cause) return "it is not on the screen";
    if (cause == o) return "it is hidden";
    return "it lies inside " + Quote(ScreenName(cause)) + ", which is hidden";
}

namespace {

// Needs a part that is not empty, since front() is read unchecked. "[Axe]" picks an item by its
// text, "12" by its index.
bool IsItemPart(const std::string& part) {
    if (part.front() == '[') return true;
    return std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The item object of a list item, brought into view the way a player would scroll to it.
ui::Object* ShowItem(ui::List& list, int index) {
    list.EnsureLayout();
    int child = list.ItemIndexToChildIndex(index);
    // An item without a child object has a negative child index. Scrolling can change which
    // children stand for which items, so the child index is looked up again after the second
    // layout.
    if (child < 0 || !list.IsChildFullyInView(list.GetChildAt(child))) {
        list.ScrollToView(index);
        list.EnsureLayout();
        child = list.ItemIndexToChildIndex(index);
    }
    return child >= 0 ? list.GetChildAt(child) : nullptr;
}

ScriptDriver::Found ListItem(ui::List& list, const std::string& part, const std::string& where) {
    ScriptDriver::Found found;
    const int count = list.NumItems();
    if (part.front() != '[') {
        // More than nine digits count as past the end, which keeps std::stol from overflowing;
        // nine digits at most also fit the cast to int below.
        const long index = part.size() > 9 ? count : std::stol(part);
        if (index >= count) {
            found.absent = true;
            found.error = where + " holds " + std::to_string(count) + " item" + (count == 1 ? "" : "s") +
                          "; there is no item " + part + " (items count from 0)";
            return found;
        }
        found.object = ShowItem(list, static_cast<int>(index));
        if (!found.object)
            found.error = "item " + part + " of " + where + " is not made (the list has no size)";
        return found;
    }
    const std::string name = part.substr(1, part.size() - 2);
    // The first item in view that shows the name; else the first one in the whole list.
    for (int i = 0; i < list.NumChildren(); ++i)
        if (ShowsText(list.GetChildAt(i), name)) {
            // Child and item indexes can differ in a list, so the hit is converted before
            // ShowItem, which may scroll to bring it fully into view.
            found.object = ShowItem(list, list.ChildIndexToItemIndex(i));
            return found;
        }
    std::vector<std::string> names;
    for (int i = 0; i < list.NumChildren(); ++i)
        if (std::string t = FirstText(list.GetChildAt(i)); !t.empty()) names.push_back(t);
    // A virtual list has child objects for only part of its items, so each item is scrolled into
    // view and read in turn. The names are gathered afresh, or the items already seen would be
    // listed twice. The old scroll position comes back only when nothing matches; a match leaves
    // the list where the item is visible.
    if (list.IsVirtual()) {
        const float x = list.GetScrollPane()->PosX(), y = list.GetScrollPane()->PosY();
        names.clear();
        for (int i = 0; i < count; ++i) {
            ui::Object* item = ShowItem(list, i);
            if (!item) continue;
            if (ShowsText(item, name)) {
                found.object = item;
                return found;
            }
            if (std::string t = FirstText(item); !t.empty()) names.push_back(t);
        }
        list.GetScrollPane()->SetPosX(x);
        list.GetScrollPane()->SetPosY(y);
    }
    found.absent = true;
    found.error = "no item of " + where + " shows " + Quote(name) +
                  " (its items show: " + ScriptDriver::JoinNames(names) + ")";
    return found;
}

}  // namespace

ScriptDriver::ScriptDriver(Script script, ui::Stage& stage, ui::TestDriver& driver)
    : m_Script(std::move(script)), m_Stage(stage), m_Driver(driver) {}

void ScriptDriver::Frame(float dt) {
    if (m_Finished) return;
    // A frame of no length keeps the previous value, because FramesFor divides by m_Dt.
    if (dt > 0) m_Dt = dt;
    if (!m_Booted) {
        if (m_Ready && !m_Ready()) {
            if (++m_BootFrames > FramesFor(kSettleSeconds)) {
                m_Error = m_Script.file + ": the game did not reach the login screen within 30 s";
                m_Finished = true;
            }
            return;
        }
        m_Booted = true;
    }
    if (m_Next >= m_Script.steps.size()) {
        m_Finished = true;
        return;
    }
    const ScriptStep& step = m_Script.steps[m_Next];
    bool done = false;
    try {
        // A step without a play function is over at once. One that returns false is called again
        // next frame, with m_Progress kept between the calls.
        done = !step.row || !step.row->play || step.row->play(*this, step);
    } catch (const std::exception& e) {
        Fail(step, std::string("the game stopped the step: ") + e.what());
    }
    // Checked before done, because Fail returns true and a failed step would otherwise pass as
    // finished.
    if (Failed()) {
        m_Finished = true;
        return;
    }
    if (!done) return;
    ++m_Next;
    m_Progress = Progress{};
    if (m_Next >= m_Script.steps.size()) m_Finished = true;
}

// Closing is a failure only while a step is still pending; a script with none left simply ends.
void ScriptDriver::GameClosed() {
    if (m_Finished) return;
    m_Finished = true;
    if (m_Next >= m_Script.steps.size()) return;
    Fail(m_Script.steps[m_Next], "the game closed before this step ended");
}

// Returns true, meaning the step is over, so a play function can return the call directly. Without
// a place of its own, the step is located as file:line.
bool ScriptDriver::Fail(const ScriptStep& step, const std::string& message) {
    const std::string where =
        step.where.empty() ? m_Script.file + ":" + std::to_string(step.line) : step.where;
    m_Error = where + ": " + step.source + ": " + message;
    return true;
}

int ScriptDriver::FramesFor(float seconds) const {
    // Rounds up, so a wait is not cut short: 0.25 s at 0.1 s a frame is 3 frames. The small
    // subtraction keeps a quotient such as 5.00001 from costing a sixth frame.
    return std::max(0, static_cast<int>(std::ceil(seconds / m_Dt - 1e-4f)));
}

// ---------------------------------------------------------------------------------------------
// Finding what a path names

ScriptDriver::Found ScriptDriver::Resolve(std::string_view path) {
    const std::vector<std::string> parts = SplitScriptPath(path);
    Found found;
    // The root: a view, or a window by the component it shows; one on the screen comes first.
    ui::Object* cur = nullptr;
    std::vector<std::string> onScreen;
    for (const auto& c : m_Stage.Root()->Children()) {
        if (c.get() == m_Stage.ModalLayer()) continue;
        const std::string name = ScreenName(c.get());
        if (c->OnStage() && !name.empty()) onScreen.push_back(name);
        // The first match is kept unless it is off the stage and a later one is on it. An object
        // off the stage can still be found, which lets Touchable explain why it is not shown.
        if (name == parts[0] && (!cur || (!cur->OnStage() && c->OnStage()))) cur = c.get();
    }
    if (!cur) {
        // Tells a component that exists but is not open, marked absent, from a name that no
        // package knows, such as a typing mistake.
        for (const auto& pkg : ui::Packages::Names())
            if (const ui::Package* p = ui::Packages::GetByName(pkg); p && p->HasComponent(parts[0]))
                found.absent = true;
        found.error = found.absent ? Quote(parts[0]) +
                                         " is not on the screen (on the screen: " + JoinNames(onScreen) + ")"
                                   : "no view or window is named " + Quote(parts[0]) +
                                         " (on the screen: " + JoinNames(onScreen) + ")";
        return found;
    }
    std::string where = parts[0];
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        ui::Object* inside = LookInto(cur);
        ui::Object* next = inside->GetChild(part);
        // A child's real name comes first; a part is read as a list item only when no child is
        // called that.
        if (auto* list = dynamic_cast<ui::List*>(inside); list && !next && IsItemPart(part)) {
            Found item = ListItem(*list, part, where);
            if (!item.object) return item;
            next = item.object;
        } else if (!next) {
            found.error =
                "no " + Quote(part) + " in " + where + " (it has: " + JoinNames(ChildNames(inside)) + ")";
            return found;
        }
        cur = next;
        where += "/" + part;
    }
    found.object = cur;
    return found;
}

ui::Object* ScriptDriver::Touchable(const ScriptStep& step, const std::string& path) {
    Found found = Resolve(path);
    if (!found.object) {
        Fail(step, found.error);
        return nullptr;
    }
    if (!found.object->OnStage()) {
        Fail(step, "expected " + path + " to be shown, but " + HiddenBecause(found.object));
        return nullptr;
    }
    if (!m_Stage.TouchEnabled()) {
        Fail(step,
             "the game takes no touches now (a loading cover is up); a settle before this step waits for it");
        return nullptr;
    }
    // The object is shown but something else would take the touch at its centre. The message names
    // that thing by its path, climbing to just below the root and leaving windows out.
    if (!m_Driver.IsHittable(found.object)) {
        const ui::Object* hit = m_Stage.ObjectUnder(m_Driver.CenterOf(found.object));
        std::string what = "nothing that takes touches";
        if (hit == m_Stage.ModalLayer()) {
            what = "the shade of a window in front of it";
        } else if (hit) {
            what = ScreenName(hit);
            for (const ui::Object* p = hit->Parent(); p && p != m_Stage.Root(); p = p->Parent())
                if (!dynamic_cast<const ui::Window*>(p)) what = ScreenName(p) + "/" + what;
        }
        Fail(step, "a finger on " + path + " would land on " + what);
        return nullptr;
    }
    return found.object;
}

// On false the error is already recorded, so the caller only has to stop.
bool ScriptDriver::NeedGame(const ScriptStep& step) {
    if (SceneLogic::CurSceneData()) return true;
    Fail(step, "no game is running yet (tap through the home screen into a game first)");
    return false;
}

// ---------------------------------------------------------------------------------------------
// Waiting and looking

std::string ScriptDriver::Busy() const {
    if (!m_Stage.TouchEnabled()) return "the game takes no touches (a loading cover is up)";
    if (!SingleCoroutine::UsingList().empty() ||
        (MainCoroutine::Instance() && MainCoroutine::Instance()->RunningCount() > 0))
        return "the game is still loading or starting something";
    // A window's own animation: its opening, its closing, a tip fading; endless loops never end.
    const ui::Window* moving = nullptr;
    ui::Tweens().AnyRunning([&](const ui::Tweener& t) {
        if (t.Endless()) return false;
        const ui::Window* w = WindowOf(t.Target());
        if (w && w->IsShowing()) moving = w;
        return moving != nullptr;
    });
    for (const ui::Transition* t : ui::Tweens().PlayingTransitions()) {
        if (moving) break;
        if (t->Endless()) continue;
        // Windows no longer showing are passed over, so an animation left running on one does not
        // hold the script up.
        if (const ui::Window* w = WindowOf(t->Owner()); w && w->IsShowing()) moving = w;
    }
    if (moving) return "the window " + Quote(ScreenName(moving)) + " is still opening, closing or moving";
    // Steps queued behind a window that waits for the player (a find to take, a monster to
    // answer) wait for the player too: the game is as settled as it gets.
    if (ScriptHooks::OperationQueueBusy && ScriptHooks::OperationQueueBusy() && !WaitsForThePlayer())
        return "the main screen still has operations queued";
    return {};
}

bool ScriptDriver::WaitsForThePlayer() const {
    return WaitsForThePlayer(m_Stage);
}

bool ScriptDriver::WaitsForThePlayer(const ui::Stage& stage) {
    const ui::Object* root = stage.Root();
    // Goes from the last child back, since later children lie in front. Windows that take no
    // touches are skipped, so one lying over a page does not hide that the page waits.
    for (int i = root->NumChildren() - 1; i >= 0; --i) {
        const auto* window = dynamic_cast<const ui::Window*>(root->GetChildAt(i));
        if (!window || !window->IsShowing() || !window->Touchable()) continue;
        // The topmost window decides: a page the player reads and answers, not a full-screen one
        // that runs by itself (time passing, new cards flying in).
        const WindowDesc* desc = UIWindowsView::DescOf(window);
        return desc && desc->Modal && desc->Form == WindowForm::Centred;
    }
    return false;
}
