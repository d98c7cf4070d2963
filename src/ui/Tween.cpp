/*
 * Turns elapsed time into eased values and keeps the list of what is running. To creates a Tweener
 * that the caller configures through the returned reference; Update then advances the tweens and
 * the transitions still playing. Each step works out a round and a progress, passes the progress
 * through EaseValue and reports to the update callback. Callbacks may start or kill tweens in the
 * middle of an update, so new ones wait in m_Added and killed ones are only marked until the loops
 * are over.
 */
#include "ui/Tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "ui/Object.h"
#include "ui/Transition.h"

namespace ui {

namespace {
// Four parabolas that meet at 1. The added constants are the low points of the later bounces
// (0.75, 0.9375, 0.984375); at t = 2 / 2.75 the second piece gives 0.25 + 0.75 = 1.
float BounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
float PowIn(float t, int n) {
    return std::pow(t, static_cast<float>(n));
}
float PowOut(float t, int n) {
    return 1 - std::pow(1 - t, static_cast<float>(n));
}
float PowInOut(float t, int n) {
    return t < 0.5f ? std::pow(2 * t, static_cast<float>(n)) / 2
                    : 1 - std::pow(2 - 2 * t, static_cast<float>(n)) / 2;
}
constexpr float kBack = 1.70158f;
}  // namespace

float EaseValue(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return PowIn(t, 2);
        case Ease::QuadOut:
            return PowOut(t, 2);
        case Ease::QuadInOut:
            return PowInOut(t, 2);
        case Ease::CubicIn:
            return PowIn(t, 3);
        case Ease::CubicOut:
            return PowOut(t, 3);
        case Ease::CubicInOut:
            return PowInOut(t, 3);
        case Ease::QuartIn:
            return PowIn(t, 4);
        case Ease::QuartOut:
            return PowOut(t, 4);
        case Ease::QuartInOut:
            return PowInOut(t, 4);
        case Ease::QuintIn:
            return PowIn(t, 5);
        case Ease::QuintOut:
            return PowOut(t, 5);
        case Ease::QuintInOut:
            return PowInOut(t, 5);
        case Ease::SineIn:
            return 1 - std::cos(t * pi / 2);
        case Ease::SineOut:
            return std::sin(t * pi / 2);
        case Ease::SineInOut:
            return -(std::cos(pi * t) - 1) / 2;
        case Ease::BackIn:
            // Goes below zero before it rises: at 0.5 it is 0.25 * (1.35079 - 1.70158), about
            // -0.088.
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::BackOut: {
            float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::BackInOut: {
            float s = kBack * 1.525f;
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::ElasticOut:
            // The formula does not land on 1 by itself: at t = 1 the sine is 0.5 and the result
            // about 1.0005. Returning the ends directly makes the tween stop exactly on its target
            // value.
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
        case Ease::BounceOut:
            return BounceOut(t);
    }
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // The size must follow the table: a surplus row fails to compile, but a missing one leaves a
    // default entry. Matching is exact and case-sensitive.
    static const std::array<std::pair<std::string_view, Ease>, 21> kNames{{
        {"linear", Ease::Linear},         {"quadIn", Ease::QuadIn},         {"quadOut", Ease::QuadOut},
        {"quadInOut", Ease::QuadInOut},   {"cubicIn", Ease::CubicIn},       {"cubicOut", Ease::CubicOut},
        {"cubicInOut", Ease::CubicInOut}, {"quartIn", Ease::QuartIn},       {"quartOut", Ease::QuartOut},
        {"quartInOut", Ease::QuartInOut}, {"quintIn", Ease::QuintIn},       {"quintOut", Ease::QuintOut},
        {"quintInOut", Ease::QuintInOut}, {"sineIn", Ease::SineIn},         {"sineOut", Ease::SineOut},
        {"sineInOut", Ease::SineInOut},   {"backIn", Ease::BackIn},         {"backOut", Ease::BackOut},
        {"backInOut", Ease::BackInOut},   {"elasticOut", Ease::ElasticOut}, {"bounceOut", Ease::BounceOut},
    }};
    for (const auto& [n, e] : kNames)
        if (n == name) return e;
    return std::nullopt;
}

// The weak pointer tells whether the object lives without keeping it alive, the raw one serves for
// comparing identity, and the flag tells an unbound tween from one whose object has gone.
Tweener& Tweener::SetTarget(const std::shared_ptr<Object>& target) {
    m_Target = target;
    m_TargetRaw = target.get();
    m_HasTarget = target != nullptr;
    return *this;
}

bool Tweener::TargetGone() const {
    // Expiry is tested first because the raw pointer may only be followed while the object exists.
    return m_HasTarget && (m_Target.expired() || m_TargetRaw->IsDisposed());
}

void Tweener::Kill(bool complete) {
    if (m_Done) return;
    // Set before the callbacks run, so a nested Kill on this tween returns at once.
    m_Done = true;
    if (complete) {
        // A yoyo with an odd repeat count finishes on a backward round, so its end is the start
        // value: repeat 1 ends at 0, repeat 2 at 1. Advance finishes on the same values.
        Apply(m_Yoyo && m_Repeat > 0 && m_Repeat % 2 == 1 ? 0.0f : 1.0f);
        if (m_OnUpdate) m_OnUpdate(*this);
        if (m_OnComplete) {
            auto f = std::move(m_OnComplete);
            f();
        }
    }
}

void Tweener::Apply(float progress) {
    float e = EaseValue(m_Ease, progress);
    // Computed afresh from start and end at each step, so rounding errors do not build up over
    // frames.
    for (size_t i = 0; i < m_Value.size(); ++i) m_Value[i] = m_Start[i] + (m_End[i] - m_Start[i]) * e;
}

void Tweener::Advance(float dt) {
    if (m_Done) return;
    if (TargetGone()) {
        // Ends quietly: neither the update nor the completion callback runs once the object is
        // gone.
        m_Done = true;
        return;
    }
    m_Elapsed += dt;
    float t = m_Elapsed - m_Delay;
    // During the delay the value stays at the start given to To, and no update is reported.
    if (t < 0) return;
    m_Started = true;
    float d = m_Duration;
    // Round number and progress within it. An endless tween keeps only the fraction, so even a
    // huge time scale costs one step.
    bool finished = false;
    float progress = 1;
    int round = 0;
    if (d <= 0) {
        // A zero duration finishes on the first step past the delay, unless the tween is endless;
        // then it reports its end value each frame.
        finished = m_Repeat >= 0;
        round = std::max(m_Repeat, 0);
    } else if (m_Repeat < 0) {
        double rounds = std::floor(t / d);
        round = static_cast<int>(std::fmod(rounds, 2.0));
        progress = static_cast<float>((t - rounds * d) / d);
        // Folding by two durations keeps odd and even rounds apart for yoyo. With d = 1 and t =
        // 5.5, round 5 becomes 1.5 elapsed, still an odd round at progress 0.5.
        if (rounds > 4) m_Elapsed = static_cast<float>(m_Delay + std::fmod(t, 2 * d));
    } else {
        float total = d * static_cast<float>(m_Repeat + 1);
        if (t >= total) {
            finished = true;
            round = m_Repeat;
        } else {
            round = static_cast<int>(t / d);
            // With d = 2, repeat 2 and t = 5, the total is 6, the round is 2 and the progress (5 -
            // 4) / 2 = 0.5.
            progress = (t - static_cast<float>(round) * d) / d;
        }
    }
    if (m_Yoyo && round % 2 == 1) progress = 1 - progress;
    Apply(progress);
    if (m_OnUpdate) m_OnUpdate(*this);
    if (finished) {
        m_Done = true;
        if (m_OnComplete) {
            auto f = std::move(m_OnComplete);
            f();
        }
    }
}

Tweener& TweenEngine::To(const Tweener::Values& from, const Tweener::Values& to, float duration) {
    auto t = std::make_unique<Tweener>();
    t->m_Id = m_NextId++;
    t->m_Start = from;
    t->m_End = to;
    t->m_Value = from;
    t->m_Duration = std::max(duration, 0.0f);
    // The lists hold pointers, so this reference stays valid when they grow or when the tween
    // moves from m_Added to m_Tweens. It ends when the finished tween is erased; keep the id for
    // later use.
    Tweener& ref = *t;
    (m_Updating ? m_Added : m_Tweens).push_back(std::move(t));
    return ref;
}

Tweener& TweenEngine::To(float from, float to, float duration) {
    return To(Tweener::Values{from, 0, 0, 0}, Tweener::Values{to, 0, 0, 0}, duration);
}

Tweener& TweenEngine::To(Vec2 from, Vec2 to, float duration) {
    return To(Tweener::Values{from.x, from.y, 0, 0}, Tweener::Values{to.x, to.y, 0, 0}, duration);
}

TweenEngine& Tweens() {
    static TweenEngine engine;
    return engine;
}

void TweenEngine::Clear() {
    m_Tweens.clear();
    m_Added.clear();
    // Stop removes the transition from m_Transitions, so the loop needs its own copy. Targets keep
    // their current values and no completion runs.
    auto playing = m_Transitions;
    for (Transition* t : playing) t->Stop(false, false);
    m_Transitions.clear();
}

void TweenEngine::AddTransition(Transition* t) {
    // A second entry would advance the transition twice per frame.
    if (std::find(m_Transitions.begin(), m_Transitions.end(), t) == m_Transitions.end())
        m_Transitions.push_back(t);
}

void TweenEngine::RemoveTransition(Transition* t) {
    std::erase(m_Transitions, t);
}

void TweenEngine::Update(float dt) {
    m_Updating = true;
    for (size_t i = 0; i < m_Tweens.size(); ++i) m_Tweens[i]->Advance(dt);
    // A completion may stop or start other transitions; only those still playing advance.
    auto playing = m_Transitions;
    // A completion may also destroy a transition. Its destructor takes it off the live list, so
    // the stale pointer here is compared but not followed.
    for (Transition* t : playing)
        if (std::find(m_Transitions.begin(), m_Transitions.end(), t) != m_Transitions.end()) t->Advance(dt);
    m_Updating = false;
    // Erasing waits until now because the loop above walks m_Tweens by index.
    std::erase_if(m_Tweens, [](const auto& t) { return t->m_Done; });
    for (auto& t : m_Added) m_Tweens.push_back(std::move(t));
    m_Added.clear();
}

void TweenEngine::Kill(const Object* target, bool complete) {
    // Indexes, not iterators, because a completion may add tweens and make the list reallocate.
    // Tweens without a target hold a null pointer and so match a null argument.
    for (auto* list : {&m_Tweens, &m_Added})
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i]->m_TargetRaw == target) (*list)[i]->Kill(complete);
    if (!m_Updating) std::erase_if(m_Tweens, [](const auto& t) { return t->m_Done; });
}

void TweenEngine::KillById(uint64_t id, bool complete) {
    // Only marks the tween; the sweep at the end of Update erases it. Ids start at 1, so 0 matches
    // none.
    for (auto* list : {&m_Tweens, &m_Added})
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i]->m_Id == id) (*list)[i]->Kill(complete);
}

bool TweenEngine::IsTweening(const Object* target) const {
    // m_Added is searched too, so a tween started by a callback counts at once, as does one still
    // in its delay.
    for (auto* list : {&m_Tweens, &m_Added})
        for (const auto& t : *list)
            if (!t->m_Done && t->m_TargetRaw == target) return true;
    return false;
}

// The predicate must not start or clear tweens, since that would invalidate the iterators of these
// loops.
bool TweenEngine::AnyRunning(const std::function<bool(const Tweener&)>& match) const {
    for (auto* list : {&m_Tweens, &m_Added})
        for (const auto& t : *list)
            if (!t->m_Done && match(*t)) return true;
    return false;
}

}  // namespace ui
