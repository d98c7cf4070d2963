#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/Types.h"

namespace ui {

class Object;
class Transition;

enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticOut,
    BounceOut,
};

// t in [0, 1] -> eased progress (may overshoot for back and elastic eases).
float EaseValue(Ease ease, float t);
std::optional<Ease> EaseFromName(std::string_view name);

// One running tween of up to four floats. Created by the tween engine; the engine owns it and
// forgets it once it has completed or been killed.
class Tweener {
public:
    using Values = std::array<float, 4>;

    Tweener& SetEase(Ease e) {
        m_Ease = e;
        return *this;
    }
    Tweener& SetDelay(float seconds) {
        m_Delay = seconds;
        return *this;
    }
    // -1 repeats forever; yoyo plays every other round backwards.
    Tweener& SetRepeat(int times, bool yoyo = false) {
        m_Repeat = times;
        m_Yoyo = yoyo;
        return *this;
    }
    // A tween bound to an object dies with it, and Kill(object) stops it.
    Tweener& SetTarget(const std::shared_ptr<Object>& target);
    Tweener& OnUpdate(std::function<void(const Tweener&)> f) {
        m_OnUpdate = std::move(f);
        return *this;
    }
    Tweener& OnComplete(std::function<void()> f) {
        m_OnComplete = std::move(f);
        return *this;
    }

    uint64_t Id() const { return m_Id; }
    float Value() const { return m_Value[0]; }
    Vec2 Vec() const { return {m_Value[0], m_Value[1]}; }
    const Values& All() const { return m_Value; }
    float Duration() const { return m_Duration; }
    bool Completed() const { return m_Done; }
    // Repeats until it is killed.
    bool Endless() const { return m_Repeat < 0; }
    // The object it is bound to, while that object lives; nothing for an unbound tween.
    const Object* Target() const { return TargetGone() ? nullptr : m_TargetRaw; }
    // Stop; with complete=true the end values are applied and the completion runs first.
    void Kill(bool complete = false);

private:
    friend class TweenEngine;
    void Advance(float dt);
    void Apply(float progress);
    bool TargetGone() const;

    uint64_t m_Id = 0;
    Values m_Start{};
    Values m_End{};
    Values m_Value{};
    float m_Duration = 0;
    float m_Delay = 0;
    float m_Elapsed = 0;
    int m_Repeat = 0;
    bool m_Yoyo = false;
    bool m_Done = false;
    bool m_Started = false;
    bool m_HasTarget = false;
    Ease m_Ease = Ease::QuadOut;
    std::weak_ptr<Object> m_Target;
    const Object* m_TargetRaw = nullptr;
    std::function<void(const Tweener&)> m_OnUpdate;
    std::function<void()> m_OnComplete;
};

// Every tween of the stage, advanced once per frame by the stage's clock (with its time scale).
class TweenEngine {
public:
    Tweener& To(float from, float to, float duration);
    Tweener& To(Vec2 from, Vec2 to, float duration);
    Tweener& To(const Tweener::Values& from, const Tweener::Values& to, float duration);
    // Frame advance: dt is already scaled.
    void Update(float dt);
    void Kill(const Object* target, bool complete = false);
    // One tween by its id (nothing when it already ended).
    void KillById(uint64_t id, bool complete = false);
    bool IsTweening(const Object* target) const;
    // Whether a running tween matches (the script driver waits for the windows' own tweens).
    bool AnyRunning(const std::function<bool(const Tweener&)>& match) const;
    size_t Count() const { return m_Tweens.size(); }
    // Drops every tween and stops every playing transition (a stage going away).
    void Clear();

    // Playing transitions are advanced with the tweens.
    void AddTransition(Transition* t);
    void RemoveTransition(Transition* t);
    size_t TransitionCount() const { return m_Transitions.size(); }
    const std::vector<Transition*>& PlayingTransitions() const { return m_Transitions; }

private:
    std::vector<Transition*> m_Transitions;
    std::vector<std::unique_ptr<Tweener>> m_Tweens;
    std::vector<std::unique_ptr<Tweener>> m_Added;
    bool m_Updating = false;
    uint64_t m_NextId = 1;
};

// The one tween engine; the stage advances it every frame.
TweenEngine& Tweens();

}  // namespace ui
