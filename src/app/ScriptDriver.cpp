#include "app/ScriptDriver.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "app/ScreenNames.h"
#include "common/MainCoroutine.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "common/SingleCoroutine.h"
#include "data/StaticData.h"
#include "data/attribute/AttributeInfo.h"
#include "data/card/CardDataMgr.h"
#include "data/scene/SceneDataMgr.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/datarecord/RecordJson.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/SceneLogic.h"
#include "ui/List.h"
#include "ui/Package.h"
#include "ui/Renderer.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"
#include "ui/Transition.h"
#include "ui/Tween.h"
#include "ui/Window.h"
#include "view/ScriptHooks.h"
#include "view/UIWindowsView.h"
#include "view/extra/GameSettings.h"

namespace {

using Kind = ScriptStep::Kind;

// Names in error messages are cut after this many, so a long row stays readable.
constexpr size_t kNamesShown = 12;

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size() && i < kNamesShown; ++i) out += (i ? ", " : "") + names[i];
    if (names.size() > kNamesShown) out += ", ...";
    return out.empty() ? "nothing" : out;
}

const ui::Window* WindowOf(const ui::Object* o) {
    for (; o; o = o->Parent())
        if (const auto* w = dynamic_cast<const ui::Window*>(o)) return w;
    return nullptr;
}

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

std::string ShownText(const ui::Object* o) {
    if (std::string t = o->Text(); !t.empty()) return t;
    std::vector<std::string> texts;
    CollectTexts(o, texts);
    std::string out;
    for (const auto& t : texts) out += (out.empty() ? "" : " | ") + t;
    return out;
}

// Why an object is not on the screen: the outermost of it and its parents that is switched off.
std::string HiddenBecause(const ui::Object* o) {
    const ui::Object* cause = nullptr;
    for (const ui::Object* p = o; p; p = p->Parent())
        if (!p->IsShown()) cause = p;
    if (!cause) return "it is not on the screen";
    if (cause == o) return "it is hidden";
    return "it lies inside " + Quote(ScreenName(cause)) + ", which is hidden";
}

bool IsItemPart(const std::string& part) {
    if (part.front() == '[') return true;
    return std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The item object of a list item, brought into view the way a player would scroll to it.
ui::Object* ShowItem(ui::List& list, int index) {
    list.EnsureLayout();
    int child = list.ItemIndexToChildIndex(index);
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
            found.object = ShowItem(list, list.ChildIndexToItemIndex(i));
            return found;
        }
    std::vector<std::string> names;
    for (int i = 0; i < list.NumChildren(); ++i)
        if (std::string t = FirstText(list.GetChildAt(i)); !t.empty()) names.push_back(t);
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
    found.error =
        "no item of " + where + " shows " + Quote(name) + " (its items show: " + JoinNames(names) + ")";
    return found;
}

}  // namespace

ScriptDriver::ScriptDriver(Script script, ui::Stage& stage, ui::TestDriver& driver)
    : m_Script(std::move(script)), m_Stage(stage), m_Driver(driver) {}

void ScriptDriver::Frame(float dt) {
    if (m_Finished) return;
    if (dt > 0) m_Dt = dt;
    if (!m_Booted) {
        if (m_Ready && !m_Ready()) {
            if (++m_Frames > FramesFor(kSettleSeconds)) {
                m_Error = m_Script.file + ": the game did not reach the login screen within 30 s";
                m_Finished = true;
            }
            return;
        }
        m_Booted = true;
        m_Frames = 0;
    }
    if (m_Next >= m_Script.steps.size()) {
        m_Finished = true;
        return;
    }
    const ScriptStep& step = m_Script.steps[m_Next];
    bool done = false;
    try {
        done = Step(step);
    } catch (const std::exception& e) {
        Fail(step, std::string("the game stopped the step: ") + e.what());
    }
    if (Failed()) {
        m_Finished = true;
        return;
    }
    if (!done) return;
    ++m_Next;
    m_Phase = 0;
    m_Frames = 0;
    m_Quiet = 0;
    if (m_Next >= m_Script.steps.size()) m_Finished = true;
}

void ScriptDriver::GameClosed() {
    if (m_Finished) return;
    m_Finished = true;
    if (m_Next >= m_Script.steps.size()) return;
    Fail(m_Script.steps[m_Next], "the game closed before this step ended");
}

bool ScriptDriver::Step(const ScriptStep& step) {
    switch (step.kind) {
        case Kind::Tap:
            return Tap(step);
        case Kind::Hold:
            return Hold(step);
        case Kind::Drag:
            return Drag(step);
        case Kind::Frames:
            if (m_Phase == 0) {
                m_Phase = 1;
                m_Frames = step.count;
            } else {
                --m_Frames;
            }
            return m_Frames <= 0;
        case Kind::Settle:
            return Settle(step);
        case Kind::Expect:
            return Expect(step);
        case Kind::Visible:
            return Visible(step, true);
        case Kind::Hidden:
            return Visible(step, false);
        case Kind::Give:
            return Give(step);
        case Kind::Attr:
            return Attr(step);
        case Kind::Travel:
            return Travel(step);
        case Kind::Shot:
            return Shot(step);
        case Kind::State:
            return State(step);
        case Kind::Key:
            return Key(step);
        case Kind::Assists:
            // For this run only, as `--assists` switches them: the player's kept choice stays.
            GameSettings::SetAssistsForRun(step.on);
            return true;
        case Kind::Close:
            // The window is closed as a player closes it; the game hears it at the start of
            // the next frame and ends the run there.
            if (m_Phase == 0) {
                SDL_Event e{};
                e.type = SDL_QUIT;
                if (SDL_PushEvent(&e) < 0)
                    return Fail(step, std::string("could not close: ") + SDL_GetError());
                m_Phase = 1;
                return false;
            }
            return true;
    }
    return true;
}

bool ScriptDriver::Fail(const ScriptStep& step, const std::string& message) {
    m_Error = m_Script.file + ":" + std::to_string(step.line) + ": " + step.source + ": " + message;
    return true;
}

int ScriptDriver::FramesFor(float seconds) const {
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
        if (name == parts[0] && (!cur || (!cur->OnStage() && c->OnStage()))) cur = c.get();
    }
    if (!cur) {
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

bool ScriptDriver::NeedGame(const ScriptStep& step) {
    if (SceneLogic::CurSceneData()) return true;
    Fail(step, "no game is running yet (tap through the home screen into a game first)");
    return false;
}

// ---------------------------------------------------------------------------------------------
// The finger

bool ScriptDriver::Tap(const ScriptStep& step) {
    if (ui::Object* target = Touchable(step, step.path)) m_Driver.Tap(target);
    return true;
}

bool ScriptDriver::Hold(const ScriptStep& step) {
    if (m_Phase == 0) {
        ui::Object* target = Touchable(step, step.path);
        if (!target) return true;
        m_Driver.Press(target);
        m_Frames = FramesFor(step.seconds);
        m_Phase = 1;
    } else {
        --m_Frames;
    }
    if (m_Frames > 0) return false;
    m_Driver.Release();
    return true;
}

bool ScriptDriver::Drag(const ScriptStep& step) {
    switch (m_Phase) {
        case 0: {
            ui::Object* from = Touchable(step, step.path);
            if (!from) return true;
            m_From = m_Driver.CenterOf(from);
            m_Driver.PressAt(m_From);
            m_Frames = FramesFor(step.seconds);
            m_Phase = 1;
            return false;
        }
        case 1: {
            if (--m_Frames > 0) return false;
            // Where it goes is looked up only now: a drop target may show only once a card is lifted.
            Found to = Resolve(step.to);
            if (!to.object || !to.object->OnStage()) {
                m_Driver.Release();
                return Fail(
                    step, to.object ? "expected " + step.to + " to be shown, but " + HiddenBecause(to.object)
                                    : to.error);
            }
            m_To = m_Driver.CenterOf(to.object);
            m_Frames = 0;
            m_Phase = 2;
            [[fallthrough]];
        }
        case 2: {
            ++m_Frames;
            const float t = static_cast<float>(m_Frames) / static_cast<float>(kDragMoveFrames);
            m_Driver.MoveTo(m_From + (m_To - m_From) * t);
            if (m_Frames >= kDragMoveFrames) m_Phase = 3;
            return false;
        }
        default:
            m_Driver.ReleaseAt(m_To);
            return true;
    }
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

bool ScriptDriver::Settle(const ScriptStep& step) {
    const std::string busy = Busy();
    m_Quiet = busy.empty() ? m_Quiet + 1 : 0;
    if (m_Quiet >= kQuietFrames) return true;
    if (++m_Frames > FramesFor(kSettleSeconds))
        return Fail(step, "the game did not settle within 30 s: " + busy);
    return false;
}

bool ScriptDriver::Expect(const ScriptStep& step) {
    Found found = Resolve(step.path);
    if (!found.object) return Fail(step, found.error);
    if (!found.object->OnStage())
        return Fail(step, "expected " + Quote(step.text) + " at " + step.path + ", but " +
                              HiddenBecause(found.object));
    const std::string shown = ShownText(found.object);
    if (shown.find(step.text) == std::string::npos)
        return Fail(step, "expected " + Quote(step.text) + " at " + step.path + ", found " + Quote(shown));
    return true;
}

bool ScriptDriver::Visible(const ScriptStep& step, bool wanted) {
    Found found = Resolve(step.path);
    if (!found.object) {
        if (!wanted && found.absent) return true;
        return Fail(step, found.error);
    }
    const bool shown = found.object->OnStage();
    if (shown == wanted) return true;
    if (wanted)
        return Fail(step, "expected " + step.path + " to be shown, but " + HiddenBecause(found.object));
    return Fail(step, "expected " + step.path + " to be hidden, but it is shown");
}

// ---------------------------------------------------------------------------------------------
// The world

bool ScriptDriver::Give(const ScriptStep& step) {
    if (!NeedGame(step)) return true;
    if (!StaticData::CardMgr().GetCardInfo(step.id))
        return Fail(step, "no card " + std::to_string(step.id) + " in the card table");
    const std::vector<TempData> cards{TempData(step.id, step.count)};
    if (ScriptHooks::GiveCards) {
        ScriptHooks::GiveCards(cards);
    } else {
        SceneLogic::AddNewCardList(cards);
        Messenger<>::Broadcast(MessengerEventDef::MAINUI_REFRESH_CARD, MessengerMode::DONT_REQUIRE_LISTENER);
    }
    return true;
}

bool ScriptDriver::Attr(const ScriptStep& step) {
    if (!NeedGame(step)) return true;
    std::vector<std::string> names;
    AttributeDataPtr attribute;
    for (const auto& a : PlayerLogic::AttributeList()) {
        const AttributeInfo* info = a->CurAttributeInfo();
        if (!info) continue;
        names.push_back(info->Name);
        if (SameName(info->Name, step.text)) attribute = a;
    }
    if (!attribute)
        return Fail(step, "no attribute is named " + Quote(step.text) + " (the attributes are " +
                              JoinNames(names) + ")");
    const AttributeInfo* info = attribute->CurAttributeInfo();
    if (step.value > static_cast<float>(info->MaxValue) && !info->IsBeyond)
        return Fail(step, info->Name + " goes up to " + std::to_string(info->MaxValue) + ", not " +
                              FormatPlainNumber(step.value));
    attribute->ApplyData(step.value);
    Messenger<>::Broadcast(MessengerEventDef::PLAYER_ATTRIBUTE_REFRESH, MessengerMode::DONT_REQUIRE_LISTENER);
    // Health set to nothing is a death like any other.
    if (attribute->AttributeId() == AttributeType::Blood) PlayerLogic::CheckDeath();
    return true;
}

bool ScriptDriver::Travel(const ScriptStep& step) {
    if (!NeedGame(step)) return true;
    if (!StaticData::SceneMgr().GetSceneInfo(step.id)) {
        std::vector<std::string> ids;
        for (const auto& [id, info] : StaticData::SceneMgr().SceneMap()) ids.push_back(std::to_string(id));
        return Fail(step, "no scene " + std::to_string(step.id) + " in the scene table (the scenes are " +
                              JoinNames(ids) + ")");
    }
    SceneLogic::SwitchScene(step.id);
    return true;
}

// The key goes down and up through the window's event queue, so the game hears it at the start
// of the next frame the way it hears a keyboard.
bool ScriptDriver::Key(const ScriptStep& step) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = static_cast<SDL_Keycode>(step.id);
        e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
        if (SDL_PushEvent(&e) < 0)
            return Fail(step, std::string("the key could not be sent: ") + SDL_GetError());
    }
    return true;
}

bool ScriptDriver::Shot(const ScriptStep& step) {
    std::string error;
    if (!ui::Renderer::Screenshot(m_Stage, step.text, m_ShotW, m_ShotH, &error))
        return Fail(step, "cannot write the picture " + step.text + ": " + error);
    return true;
}

bool ScriptDriver::State(const ScriptStep& step) {
    if (!NeedGame(step)) return true;
    // A record of its own, so the held save record is not touched; the JSON is the save's.
    GameDataRecord record;
    record.SavePalyerData();
    std::string error;
    if (!DataRecordLogic::WriteFileSafely(step.text, RecordJson::Write(record) + "\n", error))
        return Fail(step, "cannot write the state " + step.text + ": " + error);
    return true;
}
