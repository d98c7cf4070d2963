#include "app/KeyboardPlay.h"

#include <algorithm>
#include <functional>

#include "app/Speech.h"
#include "common/GameFunc.h"
#include "data/StaticData.h"
#include "data/act/ActDataMgr.h"
#include "data/act/ActionInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/act/ActRules.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "ui/List.h"
#include "ui/Stage.h"
#include "ui/Window.h"
#include "view/UIWindowsView.h"
#include "view/extra/GameSettings.h"
#include "view/mainui/UI_MainUI_CardItem.h"
#include "view/mainui/UI_MainUI_OperateCtrl.h"
#include "view/mainui/UI_MainUI_Wnd.h"
#include "view/window/CardDetail/UI_CardDetail_Window.h"

namespace {

// The keyboard's finger: a touch id of its own, so a mouse held at the same time stays apart.
constexpr int kKeyTouchId = 9;
// A lifted card leaves its place by more than a finger must travel to start a drag at once.
constexpr float kLiftTravel = 120;
// Frames a digit waits for the card it opened to show its actions.
constexpr int kChoiceFrames = 90;
// How far a stick is pushed before it moves the focus, and how far back it must come first.
constexpr int kStickPush = 20000;
constexpr int kStickRest = 8000;
// The actions read out with a focused card; the detail lists them all.
constexpr int kMostActionsSaid = 3;
// The most texts read out for one object or window.
constexpr size_t kMostTexts = 6;

UI_MainUI_OperateCtrl* Operate() {
    UI_MainUI_Wnd* main = UI_MainUI_Wnd::Current();
    return main ? main->OperateCtrl() : nullptr;
}

void CollectTexts(const ui::Object* o, std::vector<std::string>& out) {
    if (!o->IsShown() || out.size() >= kMostTexts) return;
    std::string text = o->Text();
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    if (!text.empty() && std::find(out.begin(), out.end(), text) == out.end()) out.push_back(text);
    for (const auto& child : o->Children()) CollectTexts(child.get(), out);
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string phrase;
    for (const auto& t : texts) phrase += (phrase.empty() ? "" : ", ") + t;
    return phrase;
}

// The row a card lies in, named from the main screen's layout.
struct Area {
    const char* path;
    const char* spoken;
};
constexpr Area kAreas[] = {
    {"scene/scene", "the place"},
    {"scene", "in the scene"},
    {"groundList", "on the ground"},
    {"bagList", "in hand"},
    {"storeNode", "in the container"},
    {"cookingNode", "at the fire"},
    {"RoleNode", ""},
};

}  // namespace

KeyboardPlay::KeyboardPlay(ui::Stage& stage) : m_Stage(stage), m_Focus(stage), m_Hand(stage), m_Hints(stage) {
    m_Hand.SetTouchId(kKeyTouchId, true);
    m_Focus.SetScopeFinder([this]() -> ui::Object* { return WaitingWindow(); });
    m_Focus.SetAreaFinder([]() {
        std::vector<ui::Object*> areas;
        UI_MainUI_Wnd* main = UI_MainUI_Wnd::Current();
        ui::Component* root = main ? main->RootComponent() : nullptr;
        if (!root) return areas;
        for (const Area& a : kAreas) areas.push_back(root->FindByPath(a.path));
        return areas;
    });
    // A carried card may go to a row as well as onto a card in it.
    m_Focus.SetExtraFinder([this]() {
        std::vector<ui::Object*> rows;
        UI_MainUI_Wnd* main = UI_MainUI_Wnd::Current();
        ui::Component* root = main ? main->RootComponent() : nullptr;
        if (!m_Carrying || !root) return rows;
        for (const char* path : {"scene/list", "groundList", "storeNode/list", "cookingNode/list"})
            if (ui::Object* row = root->FindByPath(path); row && row->OnStage()) rows.push_back(row);
        return rows;
    });
    m_Focus.SetChangedHook([this](ui::Object* o) { Speak(o); });
    UIWindowsView::SetTipHeard([](const std::string& tip) { Speech::Say(tip); });
}

KeyboardPlay::~KeyboardPlay() {
    UIWindowsView::SetTipHeard(nullptr);
}

ui::Window* KeyboardPlay::WaitingWindow() const {
    ui::Component* root = m_Stage.Root();
    for (int i = root->NumChildren() - 1; i >= 0; --i) {
        auto* w = dynamic_cast<ui::Window*>(root->GetChildAt(i));
        if (w && w->IsShowing() && (w->Modal() || w->CloseButton())) return w;
    }
    return nullptr;
}

std::string KeyboardPlay::AreaName(const ui::Object* o) const {
    UI_MainUI_Wnd* main = UI_MainUI_Wnd::Current();
    ui::Component* root = main ? main->RootComponent() : nullptr;
    if (!root || !o) return {};
    for (const Area& a : kAreas)
        if (ui::Object* area = root->FindByPath(a.path); area && (area == o || area->IsAncestorOf(o)))
            return a.spoken;
    return {};
}

// A window read out: its texts, then its actions by number ("Actions: 1 Open the dry bag, 15 min").
std::string KeyboardPlay::WindowPhrase(ui::Object* window) const {
    const auto actions = ActionItems();
    std::vector<std::string> texts;
    std::function<void(const ui::Object*)> outside = [&](const ui::Object* o) {
        if (!o->IsShown() || texts.size() >= kMostTexts) return;
        for (ui::Object* a : actions)
            if (a == o || a->IsAncestorOf(o)) return;
        std::vector<std::string> own;
        std::string text = o->Text();
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(text);
        for (const auto& child : o->Children()) outside(child.get());
    };
    outside(window);
    std::string phrase = Joined(texts);
    if (!actions.empty()) {
        phrase += phrase.empty() ? "Actions:" : phrase.back() == '.' ? " Actions:" : ". Actions:";
        for (size_t i = 0; i < actions.size(); ++i) {
            std::vector<std::string> own;
            CollectTexts(actions[i], own);
            phrase += (i == 0 ? " " : "; ") + std::to_string(i + 1) + " " + Joined(own);
        }
    }
    return phrase.empty() ? phrase : phrase + ".";
}

// The first actions of a card, as the rules preview them now: "1 Open the dry bag, 15 min; 2 Feel
// under the hull, Needs light". The digits choose them.
static std::string ActionsPhrase(const UI_MainUI_CardItem& view) {
    const CardBasePtr& card = view.CurCardBaseData();
    const ActDataMgr::ActList* acts = card ? StaticData::ActMgr().GetActList(card->ItemId()) : nullptr;
    if (!acts) return {};
    const int32_t count = view.CurCardData() ? view.CurCardData()->CurNum() : 1;
    std::string phrase;
    int shown = 0;
    for (const ActionInfo* action : *acts) {
        if (!action || (count <= 1 && EnumFromInt<ActType>(action->ActItemInfo.ID) == ActType::UnloadAll))
            continue;
        if (++shown > kMostActionsSaid) break;
        const ActOutcome preview = ActRules::PreviewAction(*action, card);
        std::string line = std::to_string(shown) + " " + action->StrName;
        if (preview.refused && preview.tipKey == "Light_Dark_Tips")
            line += ", " + SystemTips::GetTipsContent("Detail_Needs_Light");
        else if (preview.minutes > 0)
            line += ", " + GameFunc::GetSpendTimeDetailTips(preview.minutes);
        phrase += (phrase.empty() ? "" : "; ") + line;
    }
    return phrase;
}

// A card's or a button's name comes first, then its count, badges and the rest.
static void CollectNamedFirst(const ui::Object* o, std::vector<std::string>& texts) {
    std::string wanted;
    std::function<const ui::Object*(const ui::Object*)> named =
        [&](const ui::Object* at) -> const ui::Object* {
        if (!at->IsShown()) return nullptr;
        if (at->Name() == wanted && !at->Text().empty()) return at;
        for (const auto& child : at->Children())
            if (const ui::Object* found = named(child.get())) return found;
        return nullptr;
    };
    for (const char* name : {"name", "title"}) {
        wanted = name;
        if (const ui::Object* found = named(o)) {
            CollectTexts(found, texts);
            break;
        }
    }
    CollectTexts(o, texts);
}

void KeyboardPlay::Speak(ui::Object* o) {
    if (!o) return;
    std::vector<std::string> texts;
    // A part that says nothing itself (a bar's picture, a badge's back) is read as what holds it.
    const ui::Object* said = o;
    if (o->SpokenName().empty() && o->Parent() && !o->Parent()->SpokenName().empty()) said = o->Parent();
    if (!said->SpokenName().empty()) texts.push_back(said->SpokenName());
    CollectNamedFirst(said, texts);
    if (texts.empty() && o->Parent() && o->Parent() != m_Focus.Scope() && AreaName(o->Parent()) != "in hand")
        CollectNamedFirst(o->Parent(), texts);
    std::string phrase = Joined(texts);
    const std::string area = AreaName(o);
    if (!area.empty()) phrase += (phrase.empty() ? "" : ", ") + area;
    if (texts.empty() && area == "in hand") phrase = "Empty slot, in hand";
    if (const UI_MainUI_CardItem* view = UI_MainUI_CardItem::FromRoot(o); view && !m_Carrying)
        if (const std::string actions = ActionsPhrase(*view); !actions.empty())
            phrase += ". Actions: " + actions;
    if (phrase.empty()) phrase = o->Name();
    Speech::Say(phrase + ".");
}

bool KeyboardPlay::HandleKey(const SDL_KeyboardEvent& key) {
    if (!m_FromPad) m_Device = Device::Keyboard;
    if (!m_Stage.TouchEnabled()) return false;
    const SDL_Keycode sym = key.keysym.sym;
    if (key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return false;
    const bool first = !key.repeat;
    switch (sym) {
        case SDLK_LEFT:
            return Arrow(ui::FocusMove::Left);
        case SDLK_RIGHT:
            return Arrow(ui::FocusMove::Right);
        case SDLK_UP:
            return Arrow(ui::FocusMove::Up);
        case SDLK_DOWN:
            return Arrow(ui::FocusMove::Down);
        case SDLK_TAB:
            m_Focus.ShowRing(true);
            m_Focus.NextArea((key.keysym.mod & KMOD_SHIFT) != 0);
            if (m_Carrying)
                if (ui::Object* o = m_Focus.Current()) m_Hand.MoveTo(m_Hand.CenterOf(o));
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!first) return true;
            m_Focus.ShowRing(true);
            if (m_Carrying)
                Drop();
            else
                Press();
            return true;
        case SDLK_SPACE:
            if (!first) return true;
            m_Focus.ShowRing(true);
            if (!m_Carrying) {
                Lift();
            } else if (m_Focus.Current() && m_Focus.Current() == m_LiftedFrom.lock().get()) {
                // Space again over the card's own place: one more of its stack.
                if (UI_MainUI_OperateCtrl* operate = Operate()) operate->RefreshDragItem(true);
            } else {
                Drop();
            }
            return true;
        case SDLK_ESCAPE:
            if (!m_Carrying) return false;
            PutBack();
            return true;
        default:
            break;
    }
    if (sym == SDLK_h && first && !m_Carrying && !(key.keysym.mod & KMOD_SHIFT)) {
        m_Focus.ShowRing(true);
        TakeInHand();
        return true;
    }
    if (sym >= SDLK_1 && sym <= SDLK_9 && first && !m_Carrying) {
        Choose(static_cast<int>(sym - SDLK_1));
        return true;
    }
    return false;
}

bool KeyboardPlay::Arrow(ui::FocusMove dir) {
    const bool wasShown = m_Focus.RingShown();
    m_Focus.ShowRing(true);
    if (!m_Focus.Current() || !wasShown) {
        // The first key shows where the focus is before it moves it.
        m_Focus.Refresh();
        if (!m_Focus.Current())
            m_Focus.Move(dir);
        else
            Speak(m_Focus.Current());
        return true;
    }
    m_Focus.Move(dir);
    if (m_Carrying)
        if (ui::Object* o = m_Focus.Current()) m_Hand.MoveTo(m_Hand.CenterOf(o));
    return true;
}

void KeyboardPlay::Press() {
    ui::Object* o = m_Focus.Current();
    if (!o) {
        m_Focus.Refresh();
        if (!m_Focus.Current()) m_Focus.Move(ui::FocusMove::Right);
        return;
    }
    m_Hand.Tap(o);
}

void KeyboardPlay::Lift() {
    ui::Object* o = m_Focus.Current();
    UI_MainUI_OperateCtrl* operate = Operate();
    if (!o || !operate || WaitingWindow()) return;
    const ui::Vec2 at = m_Hand.CenterOf(o);
    m_Hand.PressAt(at);
    // Off its place at once: the card is carried, one of it, as a finger's quick drag lifts it.
    m_Hand.MoveTo({at.x, at.y + kLiftTravel});
    if (!operate->m_CurSelectCardItem) {
        m_Hand.ReleaseAt({at.x, at.y + kLiftTravel});
        Speech::Say("Nothing to lift here.");
        return;
    }
    m_Carrying = true;
    m_LiftedFrom = o->weak_from_this();
    m_Hand.MoveTo(at);
    Speech::Say(m_Device == Device::Controller
                    ? "Lifted. The pad carries it, X drops it, B puts it back."
                    : "Lifted. Arrows carry it, Space drops it, Escape puts it back.");
}

void KeyboardPlay::Drop() {
    ui::Object* target = m_Focus.Current();
    m_Carrying = false;
    m_Hand.ReleaseAt(target ? m_Hand.CenterOf(target) : m_Hand.CenterOf(m_Stage.Root()));
}

void KeyboardPlay::PutBack() {
    m_Carrying = false;
    if (UI_MainUI_OperateCtrl* operate = Operate()) operate->ReleaseTouch();
    m_Hand.Release();
    if (auto from = m_LiftedFrom.lock()) m_Focus.Set(from.get());
    Speech::Say("Put back.");
}

std::vector<ui::Object*> KeyboardPlay::ActionItems() const {
    ui::Window* window = WaitingWindow();
    if (!window) return {};
    // The window's first list that holds something to press: a card's actions.
    const auto candidates = m_Focus.Candidates();
    for (ui::Object* o : candidates)
        for (ui::Object* up = o->Parent(); up && up != window; up = up->Parent()) {
            auto* list = dynamic_cast<ui::List*>(up);
            if (!list) continue;
            std::vector<ui::Object*> items;
            for (ui::Object* c : candidates)
                if (list->IsAncestorOf(c)) items.push_back(c);
            return items;
        }
    return {};
}

bool KeyboardPlay::ChooseInScope(int index) {
    if (!WaitingWindow()) return false;
    const auto items = ActionItems();
    if (items.empty()) return false;
    if (index >= static_cast<int>(items.size())) return true;
    m_Focus.Set(items[index]);
    m_Hand.Tap(items[index]);
    return true;
}

void KeyboardPlay::ShowHints() {
    if (!m_Focus.RingShown()) {
        m_Hints.Hide();
        return;
    }
    std::vector<std::pair<ui::Object*, std::string>> hints;
    const bool pad = m_Device == Device::Controller;
    const auto items = ActionItems();
    // Digits beside a card's first actions; the pad goes to them with the d-pad instead.
    if (!pad)
        for (size_t i = 0; i < items.size() && i < 9; ++i)
            hints.emplace_back(items[i], std::to_string(i + 1));
    ui::Object* focused = m_Focus.Current();
    if (focused && WaitingWindow() && std::find(items.begin(), items.end(), focused) == items.end())
        hints.emplace_back(focused, pad ? "A" : "Enter");
    m_Hints.Show(hints);
}

void KeyboardPlay::Choose(int index) {
    if (ChooseInScope(index)) return;
    if (WaitingWindow() || !m_Focus.Current()) return;
    // A card of the main screen: it opens, and the action is chosen once its actions show.
    Press();
    m_PendingChoice = index;
    m_PendingFrames = kChoiceFrames;
}

// The card's own action that takes it in hand, chosen in its detail once that shows.
bool KeyboardPlay::TakeInHandInScope() {
    auto* detail = dynamic_cast<UI_CardDetail_Window*>(WaitingWindow());
    if (!detail) return false;
    const ActionInfo* inHand = nullptr;
    for (const ActionInfo* action : detail->ActList())
        if (action && action->ActItemInfo.ID == static_cast<int32_t>(ActType::InHand)) inHand = action;
    if (!inHand) {
        Speech::Say("This card cannot be taken in hand.");
        return true;
    }
    for (ui::Object* o : m_Focus.Candidates()) {
        std::vector<std::string> texts;
        CollectTexts(o, texts);
        if (std::find(texts.begin(), texts.end(), inHand->StrName) == texts.end()) continue;
        m_Focus.Set(o);
        m_Hand.Tap(o);
        m_MarkedFrames = kChoiceFrames;
        return true;
    }
    return true;
}

void KeyboardPlay::TakeInHand() {
    if (TakeInHandInScope()) return;
    if (WaitingWindow() || !m_Focus.Current()) return;
    Press();
    m_PendingInHand = true;
    m_PendingFrames = kChoiceFrames;
}

bool KeyboardPlay::PressKey(SDL_Keycode sym, bool shift) {
    SDL_KeyboardEvent key{};
    key.type = SDL_KEYDOWN;
    key.state = SDL_PRESSED;
    key.keysym.sym = sym;
    key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
    m_Device = Device::Controller;
    m_FromPad = true;
    const bool handled = HandleKey(key);
    m_FromPad = false;
    return handled;
}

bool KeyboardPlay::HandleButton(int button) {
    m_Device = Device::Controller;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PressKey(SDLK_UP);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PressKey(SDLK_DOWN);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PressKey(SDLK_LEFT);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PressKey(SDLK_RIGHT);
        // A presses or opens; while a card is carried it drops it.
        case SDL_CONTROLLER_BUTTON_A:
            return PressKey(SDLK_RETURN);
        case SDL_CONTROLLER_BUTTON_X:
            return PressKey(SDLK_SPACE);
        case SDL_CONTROLLER_BUTTON_Y:
            return PressKey(SDLK_h);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PressKey(SDLK_TAB, true);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PressKey(SDLK_TAB);
        default:
            return false;
    }
}

void KeyboardPlay::HandleAxis(int axis, int value) {
    if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    int& held = axis == SDL_CONTROLLER_AXIS_LEFTX ? m_StickX : m_StickY;
    if (std::abs(value) < kStickRest) {
        held = 0;
        return;
    }
    const int push = value >= kStickPush ? 1 : value <= -kStickPush ? -1 : 0;
    if (push == 0 || push == held) return;
    held = push;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX)
        PressKey(push > 0 ? SDLK_RIGHT : SDLK_LEFT);
    else
        PressKey(push > 0 ? SDLK_DOWN : SDLK_UP);
}

// A card taken in hand: what it says it is for is read, and the first card marked for it gets
// the focus (its button is what Enter presses); the arrows go on to the others.
void KeyboardPlay::FocusMarkedTarget() {
    --m_MarkedFrames;
    UI_MainUI_Wnd* main = UI_MainUI_Wnd::Current();
    ui::Component* root = main ? main->RootComponent() : nullptr;
    ui::Object* hint = root ? root->GetChild("handHint") : nullptr;
    if (!hint || !hint->OnStage()) return;
    m_MarkedFrames = 0;
    std::vector<std::string> texts;
    CollectTexts(hint, texts);
    Speech::Say(Joined(texts));
    for (ui::Object* o : m_Focus.Candidates())
        if (o->Name() == "operateBtn" && !(m_LiftedFrom.lock() && m_LiftedFrom.lock()->IsAncestorOf(o))) {
            m_Focus.Set(o);
            return;
        }
}

void KeyboardPlay::PointerUsed() {
    if (m_Focus.RingShown()) m_Focus.ShowRing(false);
}

void KeyboardPlay::Frame() {
    // The settings page turns the voice on and off; a run told --speak keeps its word until then.
    if (const bool setting = GameSettings::Current().speech; setting != m_SpeechSetting) {
        if (m_SpeechSetting.has_value()) Speech::SetOn(setting);
        m_SpeechSetting = setting;
    }
    ui::Object* scope = WaitingWindow();
    const bool newScope = scope != m_LastScope.lock().get();
    m_LastScope = scope ? scope->weak_from_this() : std::weak_ptr<ui::Object>();
    if (newScope && scope) {
        // A window opens: it is read out, and the focus goes to its first control.
        Speech::Say(WindowPhrase(scope));
    }
    if (m_PendingChoice >= 0) {
        if (ChooseInScope(m_PendingChoice) || --m_PendingFrames <= 0) m_PendingChoice = -1;
    }
    if (m_PendingInHand) {
        if (TakeInHandInScope() || --m_PendingFrames <= 0) m_PendingInHand = false;
    }
    if (m_Carrying && !m_Stage.IsTouchDown(kKeyTouchId)) m_Carrying = false;
    if (!m_Focus.RingShown()) {
        m_Hints.Hide();
        return;
    }
    if (newScope && scope) {
        // What had the focus under the window gets it back when the window closes.
        if (ui::Object* under = m_Focus.Current(); under && !scope->IsAncestorOf(under) && !m_Under.lock())
            m_Under = under->weak_from_this();
        // A card's first action when it has some, else the first control that is not the close.
        auto candidates = m_Focus.Candidates();
        auto* window = static_cast<ui::Window*>(scope);
        const auto actions = ActionItems();
        auto it = std::find_if(candidates.begin(), candidates.end(),
                               [window](ui::Object* o) { return o != window->CloseButton(); });
        if (!actions.empty())
            m_Focus.Set(actions.front());
        else if (it != candidates.end())
            m_Focus.Set(*it);
    } else if (newScope) {
        auto candidates = m_Focus.Candidates();
        auto under = m_Under.lock();
        m_Under.reset();
        if (under && std::find(candidates.begin(), candidates.end(), under.get()) != candidates.end())
            m_Focus.Set(under.get());
        else if (!candidates.empty())
            m_Focus.Set(candidates.front());
    }
    if (m_MarkedFrames > 0 && !scope) FocusMarkedTarget();
    m_Focus.Refresh();
    m_Focus.Update();
    ShowHints();
}
