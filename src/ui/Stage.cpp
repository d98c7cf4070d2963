/*
 * Turns window input into touch, hover, click and wheel events on a tree of objects, and keeps
 * windows, a modal layer and a popup in order under one root. SDL events are converted to design
 * coordinates, a hit test finds the object beneath, and listeners hear the event there first and
 * at stage level afterwards. What a press records, its target, capturers and start point, decides
 * who hears the moves and whether the release is a click. Scale and offset come from the window
 * size and the safe insets, so they are worked out again when either is set. Changes to the window
 * order are followed by putting the modal layer back in place.
 */
#include "ui/Stage.h"

#include "ui/TextInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "common/Log.h"
#include "ui/List.h"
#include "ui/Tween.h"
#include "ui/Window.h"

namespace ui {

namespace {
Stage* g_Current = nullptr;
constexpr int kMouseId = 0;
}  // namespace

Stage* Stage::Current() {
    return g_Current;
}

Stage::Stage(Vec2 designSize) : m_Design(designSize) {
    m_Root = Make<Component>();
    m_Root->SetName("__stage_root");
    m_Root->SetSize(designSize);
    m_Root->SetOpaque(false);
    m_ModalLayer = Make<Graph>();
    m_ModalLayer->SetName("__modal_layer");
    m_ModalLayer->SetShape(Graph::Shape::Rect);
    m_ModalLayer->SetFillColor(m_ModalColor);
    m_ModalLayer->SetSize(designSize);
    m_StageEvents = Make<Object>();
    m_WindowSize = designSize;
    // Stages nest: if B is made while A is current, B takes over and remembers A, and destroying B
    // makes A current again.
    m_Previous = g_Current;
    g_Current = this;
}

Stage::~Stage() {
    // Tweens go before the tree, so that none is left to run on disposed objects.
    Tweens().Clear();
    m_Root->Dispose();
    if (g_Current == this) g_Current = m_Previous;
}

// Fits the whole design into the usable area at one scale and centres it. A 1280x720 design in a
// 1600x720 window without insets gets min(1.25, 1) = 1 and an offset of (160, 0). Sizes below 1
// count as 1, which keeps the scale above zero for the division in WindowToStage.
void Stage::SetWindowSize(int w, int h) {
    m_WindowSize = {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
    const SafeArea a = FitArea(m_WindowSize);
    m_Scale = std::min(a.w / m_Design.x, a.h / m_Design.y);
    m_Offset = {a.x + std::floor((a.w - m_Design.x * m_Scale) / 2),
                a.y + std::floor((a.h - m_Design.y * m_Scale) / 2)};
}

// Negative insets count as zero. Setting the stored size again is what brings scale and offset up
// to date.
void Stage::SetSafeInsets(SafeInsets insets) {
    m_Insets = {std::max(0.0f, insets.left), std::max(0.0f, insets.top), std::max(0.0f, insets.right),
                std::max(0.0f, insets.bottom)};
    SetWindowSize(static_cast<int>(m_WindowSize.x), static_cast<int>(m_WindowSize.y));
}

// The part of a target that the insets leave free, in the target's own pixels. With a window 800
// wide and a target 1600 wide, kx is 2 and a left inset of 44 becomes 88.
Stage::SafeArea Stage::FitArea(Vec2 target) const {
    // The insets are in window points; a target of more pixels scales them along.
    const float kx = m_WindowSize.x > 0 ? target.x / m_WindowSize.x : 1;
    const float ky = m_WindowSize.y > 0 ? target.y / m_WindowSize.y : 1;
    SafeArea a{m_Insets.left * kx, m_Insets.top * ky, target.x - (m_Insets.left + m_Insets.right) * kx,
               target.y - (m_Insets.top + m_Insets.bottom) * ky};
    // Insets that leave less than half the screen are not a phone's notch: ignored.
    if (a.w < target.x / 2 || a.h < target.y / 2) a = {0, 0, target.x, target.y};
    return a;
}

// Undoes StageToWindow: at scale 1.5 and offset 100, window x 400 is stage x 200. Points in the
// bars beside the design come out below zero or beyond the design size.
Vec2 Stage::WindowToStage(Vec2 p) const {
    return {(p.x - m_Offset.x) / m_Scale, (p.y - m_Offset.y) / m_Scale};
}
Vec2 Stage::StageToWindow(Vec2 p) const {
    return {p.x * m_Scale + m_Offset.x, p.y * m_Scale + m_Offset.y};
}

// A negative or non-finite step counts as no time, yet the frame is still counted. Tweens get the
// scaled time, so a time scale of 0.5 runs them at half speed.
void Stage::Update(float dt) {
    if (dt < 0 || !std::isfinite(dt)) dt = 0;
    m_FrameTime = dt * m_TimeScale;
    ++m_Frames;
    Tweens().Update(m_FrameTime);
}

Stage::Touch& Stage::TouchFor(int id) {
    return m_Touches[id];
}

Object* Stage::ObjectUnder(Vec2 pos) const {
    return m_Root->HitTest(m_Root->ParentToLocal(pos));
}

// A negative id asks for the touch heard from last; an id not seen yet gives the zero position.
Vec2 Stage::TouchPosition(int touchId) const {
    auto it = m_Touches.find(touchId < 0 ? m_LastTouch : touchId);
    return it == m_Touches.end() ? Vec2{} : it->second.pos;
}

bool Stage::IsTouchDown(int touchId) const {
    auto it = m_Touches.find(touchId);
    return it != m_Touches.end() && it->second.down;
}

bool Stage::AnyTouchDown() const {
    for (const auto& [id, touch] : m_Touches)
        if (touch.down) return true;
    return false;
}

ListenerId Stage::OnStageEvent(EventType type, Listener f) {
    return m_StageEvents->On(type, std::move(f));
}
void Stage::OffStageEvent(ListenerId id) {
    m_StageEvents->Off(id);
}

// Stage listeners hang on an object of their own outside the tree, and the root is named as
// initiator whatever was touched.
void Stage::RaiseStage(EventType type, const InputEvent& in) {
    EventContext ctx;
    ctx.m_Input = in;
    ctx.m_Initiator = m_Root.get();
    m_StageEvents->Dispatch(ctx, type);
}

// The objects under the pointer, innermost first, hear roll over when the pointer enters them and
// roll out when it leaves; a finger held down keeps raising them while it moves.
void Stage::UpdateHover(Vec2 pos, bool clear) {
    // Strong references keep the objects alive while listeners run, even if one of them removes
    // objects from the tree.
    std::vector<std::shared_ptr<Object>> now;
    if (!clear)
        for (Object* o = ObjectUnder(pos); o; o = o->Parent())
            if (auto sp = o->weak_from_this().lock()) now.push_back(std::move(sp));
    auto contains = [](const auto& list, const Object* o) {
        return std::any_of(list.begin(), list.end(), [o](const auto& w) {
            if constexpr (std::is_same_v<std::decay_t<decltype(w)>, std::weak_ptr<Object>>)
                return w.lock().get() == o;
            else
                return w.get() == o;
        });
    };
    std::vector<std::shared_ptr<Object>> old;
    for (auto& w : m_Hover)
        if (auto sp = w.lock()) old.push_back(std::move(sp));
    // The new list is stored before anything is dispatched, so a listener that causes another
    // hover update starts from the current state.
    m_Hover.clear();
    for (auto& o : now) m_Hover.push_back(o);
    InputEvent in;
    in.position = pos;
    // Objects in both lists hear nothing. Moving from button A to button B in the same panel sends
    // roll out to A and roll over to B, and the panel stays quiet. Roll out runs from the
    // innermost object outwards, roll over from the outermost inwards.
    for (auto& o : old)
        if (!contains(now, o.get())) {
            EventContext ctx;
            ctx.m_Input = in;
            ctx.m_Initiator = o.get();
            o->Dispatch(ctx, EventType::RollOut);
        }
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (!contains(old, it->get())) {
            EventContext ctx;
            ctx.m_Input = in;
            ctx.m_Initiator = it->get();
            (*it)->Dispatch(ctx, EventType::RollOver);
        }
}

// Climbs from the target to the root's direct child and raises it if it is a window; other kinds
// keep their place. The popup and the modal layer are then put back, since the raise changed the
// order around them.
void Stage::BringToFront(Object* target) {
    for (Object* o = target; o && o->Parent(); o = o->Parent()) {
        if (o->Parent() != m_Root.get()) continue;
        if (o->Kind() == ObjectKind::Window) {
            m_Root->SetChildIndex(o, m_Root->NumChildren() - 1);
            MovePopupToTop();
            AdjustModalLayer();
        }
        return;
    }
}

void Stage::TouchBegin(Vec2 pos, int touchId, bool isTouch) {
    if (!m_TouchEnabled) return;
    Touch& t = TouchFor(touchId);
    t = Touch{};
    t.down = true;
    t.isTouch = isTouch;
    t.pos = t.downPos = pos;
    m_LastTouch = touchId;

    Object* target = ObjectUnder(pos);
    // A press outside the open popup closes it, and the hit test is repeated because the popup may
    // have been covering or shaping what was found.
    if (m_Popup && m_Popup->Parent() &&
        (!target || (target != m_Popup.get() && !m_Popup->IsAncestorOf(target)))) {
        HidePopup();
        target = ObjectUnder(pos);
    }
    if (m_BringToFront && target) BringToFront(target);
    UpdateHover(pos, false);

    InputEvent in{touchId, pos, isTouch};
    if (target) {
        t.downTarget = target->weak_from_this();
        EventContext ctx;
        ctx.m_Input = in;
        ctx.m_Initiator = target;
        target->Bubble(ctx, EventType::TouchBegin);
        Touch& again = TouchFor(touchId);  // listeners may have started other touches
        // Objects that asked for capture while the press bubbled are kept weakly; they go on
        // hearing this touch wherever it moves.
        for (Object* c : ctx.Capturers()) again.capturers.push_back(c->weak_from_this());
    }
    RaiseStage(EventType::TouchBegin, in);
}

void Stage::TouchMove(Vec2 pos, int touchId, bool isTouch) {
    if (!m_TouchEnabled) return;
    Touch& t = TouchFor(touchId);
    t.pos = pos;
    t.isTouch = isTouch;
    m_LastTouch = touchId;
    // Without a press, the mouse still updates the hover, but a finger has nothing to hover with.
    if (!t.down) {
        if (!isTouch) UpdateHover(pos, false);
        return;
    }
    // Once the pointer has strayed further than the limit, in design units, the click is lost for
    // this press, even if it comes back.
    if ((pos - t.downPos).Length() > m_ClickTravel) t.clickCancelled = true;
    UpdateHover(pos, false);
    InputEvent in{touchId, pos, isTouch};
    // Works on a copy, as a listener may begin or end a touch and so change the stored list.
    auto capturers = TouchFor(touchId).capturers;
    for (auto& w : capturers)
        if (auto c = w.lock()) {
            EventContext ctx;
            ctx.m_Input = in;
            ctx.m_Initiator = c.get();
            c->Dispatch(ctx, EventType::TouchMove);
        }
    RaiseStage(EventType::TouchMove, in);
}

void Stage::TouchEnd(Vec2 pos, int touchId, bool isTouch) {
    if (!m_TouchEnabled) return;
    // A copy keeps the pressed target and the capturers, while the stored touch is already
    // released when listeners run.
    Touch t = TouchFor(touchId);
    if (!t.down) return;
    TouchFor(touchId).down = false;
    TouchFor(touchId).pos = pos;
    TouchFor(touchId).capturers.clear();
    m_LastTouch = touchId;
    InputEvent in{touchId, pos, isTouch};

    Object* target = ObjectUnder(pos);
    std::vector<Object*> heard;
    if (target) {
        EventContext ctx;
        ctx.m_Input = in;
        ctx.m_Initiator = target;
        target->Bubble(ctx, EventType::TouchEnd);
        heard = ctx.m_Reached;
    }
    // Capturers the bubbling has already reached are skipped, so that none hears the same release
    // twice.
    for (auto& w : t.capturers)
        if (auto c = w.lock(); c && std::find(heard.begin(), heard.end(), c.get()) == heard.end()) {
            EventContext ctx;
            ctx.m_Input = in;
            ctx.m_Initiator = c.get();
            c->Dispatch(ctx, EventType::TouchEnd);
        }
    RaiseStage(EventType::TouchEnd, in);

    // A click: released without travel, on the pressed object or with it inside what was hit.
    auto down = t.downTarget.lock();
    // Hit again, because the release listeners may have changed the tree.
    target = ObjectUnder(pos);
    if (!t.clickCancelled && down && target && !down->IsDisposed()) {
        Object* common = nullptr;
        // Finds the nearest object holding both press and release. Pressing a button's icon and
        // releasing on its label clicks the button; if they share just the root, there is no
        // click.
        for (Object* a = down.get(); a && !common; a = a->Parent())
            if (a == target || a->IsAncestorOf(target)) common = a;
        if (common && common != m_Root.get()) {
            EventContext ctx;
            ctx.m_Input = in;
            ctx.m_Initiator = common;
            common->Bubble(ctx, EventType::Click);
        }
    }
    // A finger that lifts leaves everything it was over; the mouse stays where it is.
    if (isTouch) UpdateHover(pos, true);
}

void Stage::PointerMove(Vec2 pos) {
    TouchMove(pos, kMouseId, false);
}

void Stage::Wheel(Vec2 pos, float delta) {
    if (!m_TouchEnabled) return;
    // The innermost list around the pointer takes the wheel, and lists outside it get nothing. The
    // delta is negated, so a wheel step of +1 asks for a scroll of -1.
    for (Object* o = ObjectUnder(pos); o; o = o->Parent())
        if (auto* list = dynamic_cast<List*>(o)) {
            auto* pane = list->GetScrollPane();
            if (list->GetLayout() == List::Layout::Row)
                pane->ScrollRight(-delta, true);
            else
                pane->ScrollDown(-delta, true);
            return;
        }
}

// Returns true when the event is taken. Text and key events are offered to the text input first.
bool Stage::HandleSdlEvent(const SDL_Event& e) {
    if ((e.type == SDL_TEXTINPUT || e.type == SDL_KEYDOWN) && TextInput::HandleSdlEvent(e)) return true;
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                SetWindowSize(e.window.data1, e.window.data2);
                return true;
            }
            return false;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports fingers as a mouse with this id. Those copies are swallowed, since
            // the finger events below already deliver the touch. Buttons other than the left are
            // swallowed too.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            TouchBegin(WindowToStage({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}),
                       kMouseId, false);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            TouchEnd(WindowToStage({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}),
                     kMouseId, false);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            TouchMove(WindowToStage({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}),
                      kMouseId, false);
            return true;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            {
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                Wheel(WindowToStage({static_cast<float>(mx), static_cast<float>(my)}), e.wheel.preciseY);
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come as fractions of the window, so 0.5 in a window 800 wide is
            // 400.
            Vec2 p = WindowToStage({e.tfinger.x * m_WindowSize.x, e.tfinger.y * m_WindowSize.y});
            // Finger ids are large; keep them apart from the mouse.
            int id = static_cast<int>(e.tfinger.fingerId % 100000) + 1;
            if (e.type == SDL_FINGERDOWN)
                TouchBegin(p, id, true);
            else if (e.type == SDL_FINGERMOTION)
                TouchMove(p, id, true);
            else
                TouchEnd(p, id, true);
            return true;
        }
        default:
            return false;
    }
}

void Stage::SetModalLayerColor(Color c) {
    m_ModalColor = c;
    m_ModalLayer->SetFillColor(c);
}

// Reads the answer from the layer's place in the tree, so it is as fresh as the last
// AdjustModalLayer.
bool Stage::HasModalWindow() const {
    return m_ModalLayer->Parent() != nullptr;
}

// Puts the layer right beneath the topmost shown modal window, or leaves it out of the tree when
// there is none. It is removed first so that the indices count without it: with A, modal B and C,
// it goes in at 1, giving A, layer, B, C.
void Stage::AdjustModalLayer() {
    m_ModalLayer->RemoveFromParent();
    for (int i = m_Root->NumChildren() - 1; i >= 0; --i) {
        auto* w = dynamic_cast<Window*>(m_Root->GetChildAt(i));
        if (w && w->Modal() && w->IsShown()) {
            m_ModalLayer->SetSize(m_Design);
            m_Root->AddChildAt(m_ModalLayer, i);
            return;
        }
    }
}

void Stage::MovePopupToTop() {
    if (m_Popup && m_Popup->Parent() == m_Root.get())
        m_Root->SetChildIndex(m_Popup.get(), m_Root->NumChildren() - 1);
}

void Stage::ShowWindow(Window* w) {
    if (!w) return;
    auto self = w->Self();
    if (!self) {
        Log::Error("a window must be made with ui::Make to be shown");
        return;
    }
    w->Init();
    // Must be read before AddChild, after which the parent no longer tells whether the window was
    // already up. A window already showing does not repeat its show animation.
    bool wasShowing = w->Parent() == m_Root.get();
    m_Root->AddChild(self);
    MovePopupToTop();
    if (w->m_FullScreen)
        w->MakeFullScreen();
    else if (w->m_CenterOnShow)
        w->Center();
    AdjustModalLayer();
    if (!wasShowing) w->DoShowAnimation();
}

void Stage::HideWindow(Window* w) {
    if (w) w->Hide();
}

void Stage::HideWindowImmediately(Window* w) {
    if (!w || w->Parent() != m_Root.get()) return;
    // Keeps the window alive until OnHide has run, as the root may hold the last other reference.
    auto keep = w->Self();
    m_Root->RemoveChild(w);
    AdjustModalLayer();
    w->OnHide();
}

// Replaces any open popup; a null one just closes it. Without `near` the popup keeps the position
// it has.
void Stage::ShowPopup(std::shared_ptr<Object> popup, Object* near) {
    HidePopup();
    if (!popup) return;
    m_Popup = popup;
    if (near) {
        Rect r = near->GlobalRect();
        // Sits below `near`, shifted left to fit the design width, or above it when there is no
        // room below. At a design height of 720, an object ending at 710 with its top at 680 puts
        // a popup 100 high at 580.
        float x = std::clamp(r.x, 0.0f, std::max(0.0f, m_Design.x - popup->Width()));
        float y = r.Bottom();
        if (y + popup->Height() > m_Design.y) y = std::max(0.0f, r.y - popup->Height());
        popup->SetPosition(x, y);
    }
    m_Root->AddChild(popup);
}

void Stage::HidePopup() {
    if (m_Popup) m_Popup->RemoveFromParent();
    m_Popup.reset();
}

}  // namespace ui
