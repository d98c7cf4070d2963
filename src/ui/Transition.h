#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Tween.h"
#include "ui/Types.h"

namespace ui {

class Component;
class Object;

enum class TransitionProp { XY, Size, Scale, Alpha, Visible, Pivot };

// One keyframe track entry: at `time` the property of the target goes from `from` (or the value
// it has when the transition starts) to `to` over `duration` seconds; a zero duration sets it.
struct TransitionItem {
    float time = 0;
    float duration = 0;
    std::string targetName;  // empty: the component itself
    Object* target = nullptr;
    TransitionProp prop = TransitionProp::Alpha;
    std::optional<Vec2> from;
    Vec2 to;  // alpha and visibility use x
    Ease ease = Ease::QuadOut;
    int line = 0;                 // source line, for layout errors
    std::weak_ptr<Object> alive;  // the target, so an item whose target is gone is skipped
};

// A named animation of a component's children. Played by the stage's clock, so the stage's time
// scale speeds it up like every tween.
class Transition {
public:
    Transition(Component* owner, std::string name);
    ~Transition();
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    const std::string& Name() const { return m_Name; }
    Component* Owner() const { return m_Owner; }
    void AddItem(TransitionItem item);
    const std::vector<TransitionItem>& Items() const { return m_Items; }
    float TotalDuration() const;
    // Binds each item to its target by name; false when a target is missing.
    bool ResolveTargets(std::string* missing = nullptr);

    // times: 1 plays once, n plays n times, -1 plays until stopped. The completion runs once,
    // after the last round.
    void Play(std::function<void()> onComplete = {}, int times = 1, float delay = 0);
    void Play(int times, float delay, std::function<void()> onComplete) {
        Play(std::move(onComplete), times, delay);
    }
    // Stops; setToComplete jumps to the end values, processCallback runs the completion.
    void Stop(bool setToComplete = true, bool processCallback = false);
    bool Playing() const { return m_Playing; }
    // Playing until stopped (times -1).
    bool Endless() const { return m_Playing && m_TimesLeft < 0; }
    void SetAutoPlay(bool a, int times = -1) {
        m_AutoPlay = a;
        m_AutoPlayTimes = times;
    }
    bool AutoPlay() const { return m_AutoPlay; }
    int AutoPlayTimes() const { return m_AutoPlayTimes; }

    // Frame advance by the stage (dt already scaled).
    void Advance(float dt);

private:
    void ApplyAt(float t, bool crossingOnly);
    void Apply(TransitionItem& item, size_t index, float t);
    Vec2 CurrentValue(const TransitionItem& item) const;
    void Finish();

    Component* m_Owner;
    std::string m_Name;
    std::vector<TransitionItem> m_Items;
    std::vector<Vec2> m_StartValues;
    bool m_Playing = false;
    bool m_AutoPlay = false;
    int m_AutoPlayTimes = -1;
    int m_TimesLeft = 0;
    float m_Elapsed = 0;
    float m_Delay = 0;
    float m_Total = 0;
    std::function<void()> m_OnComplete;
};

}  // namespace ui
