/*
 * Plays a timed set of property changes on a component and its children. Play binds the items to
 * their targets, records the starting values and registers with the tween engine, whose Update
 * then calls Advance with the frame time. Advance turns elapsed time into rounds and hands a
 * moment to ApplyAt, which picks one item per track and lets Apply write the value. Stop and
 * Finish unregister before they run a completion, so the callback can start the transition again.
 */
#include "ui/Transition.h"

#include <cmath>

#include "ui/Component.h"

namespace ui {

Transition::Transition(Component* owner, std::string name) : m_Owner(owner), m_Name(std::move(name)) {}

Transition::~Transition() {
    // The engine holds raw pointers to playing transitions, so this one must leave its list before
    // the memory goes.
    Tweens().RemoveTransition(this);
}

void Transition::AddItem(TransitionItem item) {
    m_Items.push_back(std::move(item));
}

float Transition::TotalDuration() const {
    float total = 0;
    // An item at 0.5 lasting 2 seconds ends at 2.5 and so outlasts one at 0 lasting 1. With no
    // items the total is 0.
    for (const auto& i : m_Items) total = std::max(total, i.time + i.duration);
    return total;
}

// An item without a target name binds to the owner. A miss does not end the loop: the other items
// still bind, and missing receives the last name not found.
bool Transition::ResolveTargets(std::string* missing) {
    bool ok = true;
    for (auto& i : m_Items) {
        if (i.targetName.empty()) {
            i.target = m_Owner;
            i.alive = m_Owner ? m_Owner->weak_from_this() : std::weak_ptr<Object>();
            continue;
        }
        i.target = m_Owner ? m_Owner->GetChild(i.targetName) : nullptr;
        i.alive = i.target ? i.target->weak_from_this() : std::weak_ptr<Object>();
        if (!i.target) {
            ok = false;
            if (missing) *missing = i.targetName;
        }
    }
    return ok;
}

Vec2 Transition::CurrentValue(const TransitionItem& item) const {
    const Object* o = item.target;
    if (!o) return {};
    switch (item.prop) {
        case TransitionProp::XY:
            return o->Position();
        case TransitionProp::Size:
            return o->Size();
        case TransitionProp::Scale:
            return o->Scale();
        case TransitionProp::Alpha:
            return {o->Alpha(), 0};
        case TransitionProp::Visible:
            return {o->Visible() ? 1.0f : 0.0f, 0};
        case TransitionProp::Pivot:
            return o->Pivot();
    }
    return {};
}

void Transition::Play(std::function<void()> onComplete, int times, float delay) {
    // A run still in progress jumps to its end first, so the start values below are read from that
    // end state and not from a half-finished one.
    Stop(true, false);
    ResolveTargets();
    m_StartValues.clear();
    // The order must match m_Items, because Apply looks up a start value by item index.
    for (const auto& i : m_Items) m_StartValues.push_back(CurrentValue(i));
    m_OnComplete = std::move(onComplete);
    m_TimesLeft = times == 0 ? 1 : times;
    m_Delay = std::max(delay, 0.0f);
    // A delay is negative elapsed time: with 0.5, two frames of 0.3 give -0.2 and then 0.1, and
    // only the second applies anything.
    m_Elapsed = -m_Delay;
    m_Total = TotalDuration();
    m_Playing = true;
    Tweens().AddTransition(this);
    if (m_Delay <= 0) ApplyAt(0, false);
}

void Transition::Stop(bool setToComplete, bool processCallback) {
    if (!m_Playing) return;
    if (setToComplete) ApplyAt(m_Total, false);
    m_Playing = false;
    Tweens().RemoveTransition(this);
    // Moved out and cleared before the call, so a callback that plays this transition again does
    // not have its new completion wiped.
    auto cb = std::move(m_OnComplete);
    m_OnComplete = nullptr;
    if (processCallback && cb) cb();
}

void Transition::Finish() {
    m_Playing = false;
    Tweens().RemoveTransition(this);
    auto cb = std::move(m_OnComplete);
    m_OnComplete = nullptr;
    if (cb) cb();
}

void Transition::Advance(float dt) {
    if (!m_Playing) return;
    m_Elapsed += dt;
    if (m_Elapsed < 0) return;
    if (m_Elapsed < m_Total) {
        ApplyAt(m_Elapsed, false);
        return;
    }
    // A round ended: show its end state, then start the next one or finish.
    ApplyAt(m_Total, false);
    // A long frame (or a large time scale) may cover several rounds at once.
    double rounds = m_Total > 0 ? std::floor(m_Elapsed / m_Total) : 1;
    if (m_TimesLeft > 0) {
        if (rounds >= m_TimesLeft) {
            Finish();
            return;
        }
        // With a total of 2, 3 rounds left and 5 elapsed, 2 rounds are used up: 1 remains, and it
        // resumes at 1.
        m_TimesLeft -= static_cast<int>(rounds);
    }
    m_Elapsed = m_Total > 0 ? std::fmod(m_Elapsed, m_Total) : 0;
    ApplyAt(m_Elapsed, false);
}

// Each track (one property of one target) takes the value of its latest item that has started.
// The state at time t therefore does not depend on how the frames fell.
void Transition::ApplyAt(float t, bool) {
    for (size_t idx = 0; idx < m_Items.size(); ++idx) {
        TransitionItem& item = m_Items[idx];
        if (!item.target || item.time > t || item.alive.expired()) continue;
        bool latest = true;
        for (size_t j = 0; j < m_Items.size(); ++j) {
            const auto& o = m_Items[j];
            if (j == idx || o.target != item.target || o.prop != item.prop || o.time > t) continue;
            // When two items of a track start at the same time, the one added later wins.
            if (o.time > item.time || (o.time == item.time && j > idx)) {
                latest = false;
                break;
            }
        }
        if (latest) Apply(item, idx, t);
    }
}

void Transition::Apply(TransitionItem& item, size_t index, float t) {
    Vec2 from;
    if (item.from) {
        from = *item.from;
    } else {
        // Without a start value, a track goes on from where its previous item ended, or from the
        // value the target had when the transition started.
        from = index < m_StartValues.size() ? m_StartValues[index] : CurrentValue(item);
        // Finds the nearest earlier item of the track. If that one ends at x 100 and this one goes
        // to 200, halfway through a QuadOut ease gives 100 + 100 * 0.75 = 175.
        float best = -1;
        for (const auto& o : m_Items)
            if (&o != &item && o.target == item.target && o.prop == item.prop && o.time < item.time &&
                o.time > best) {
                best = o.time;
                from = o.to;
            }
    }
    Vec2 v = item.to;
    if (item.duration > 0) {
        float p = std::clamp((t - item.time) / item.duration, 0.0f, 1.0f);
        float e = EaseValue(item.ease, p);
        v = from + (item.to - from) * e;
    }
    Object* o = item.target;
    switch (item.prop) {
        case TransitionProp::XY:
            o->SetPosition(v);
            break;
        case TransitionProp::Size:
            o->SetSize(v);
            break;
        case TransitionProp::Scale:
            o->SetScale(v);
            break;
        case TransitionProp::Alpha:
            o->SetAlpha(v.x);
            break;
        case TransitionProp::Visible:
            // Reads the item's end value and not the blend, so visibility switches as soon as the
            // item starts.
            o->SetVisible(item.to.x != 0);
            break;
        case TransitionProp::Pivot:
            o->SetPivot(v.x, v.y);
            break;
    }
}

}  // namespace ui
