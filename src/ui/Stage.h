#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ui/Component.h"
#include "ui/Widgets.h"

union SDL_Event;

namespace ui {

class Window;

// The root of everything shown: the design-size stage (2208 x 1242, landscape) scaled into the
// window with its aspect kept, one input model for mouse and touch, windows and popups, and the
// clock that drives tweens and transitions.
class Stage {
public:
    static constexpr float kDesignWidth = 2208;
    static constexpr float kDesignHeight = 1242;
    // A time scale at which every tween and transition ends within one frame.
    static constexpr float kInstant = 1e6f;

    explicit Stage(Vec2 designSize = {kDesignWidth, kDesignHeight});
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    static Stage* Current();

    Component* Root() const { return m_Root.get(); }
    Vec2 DesignSize() const { return m_Design; }

    // The window in pixels; the stage is scaled uniformly into it and centred.
    void SetWindowSize(int w, int h);
    // The edges of the window a phone's notch or rounded corners may hide, in window points:
    // the stage is fitted into what is left (the bands around it are the border's colour).
    struct SafeInsets {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    void SetSafeInsets(SafeInsets insets);
    SafeInsets Insets() const { return m_Insets; }
    // The part of a target of that many pixels (the window's or its drawing surface's) the
    // stage is fitted into.
    struct SafeArea {
        float x = 0, y = 0, w = 0, h = 0;
    };
    SafeArea FitArea(Vec2 target) const;
    Vec2 WindowSize() const { return m_WindowSize; }
    float ContentScale() const { return m_Scale; }
    Vec2 ContentOffset() const { return m_Offset; }
    Vec2 WindowToStage(Vec2 p) const;
    Vec2 StageToWindow(Vec2 p) const;

    // Clock: dt in real seconds, multiplied by the time scale.
    void Update(float dt);
    void SetTimeScale(float s) { m_TimeScale = s < 0 ? 0 : s; }
    float TimeScale() const { return m_TimeScale; }
    float FrameTime() const { return m_FrameTime; }
    uint64_t FrameCount() const { return m_Frames; }

    // Input, in stage coordinates. A mouse is touch id 0 with isTouch false.
    void TouchBegin(Vec2 pos, int touchId = 0, bool isTouch = true);
    void TouchMove(Vec2 pos, int touchId = 0, bool isTouch = true);
    void TouchEnd(Vec2 pos, int touchId = 0, bool isTouch = true);
    // The pointer moved without a press (mouse hover).
    void PointerMove(Vec2 pos);
    void Wheel(Vec2 pos, float delta);
    // Mouse, finger, wheel and window size events of SDL, in window points; true when it was one
    // of them.
    bool HandleSdlEvent(const SDL_Event& e);
    // Where a touch is (or was last); -1: the latest touch of any id.
    Vec2 TouchPosition(int touchId = -1) const;
    bool IsTouchDown(int touchId = 0) const;
    // Whether any finger or mouse button is held down.
    bool AnyTouchDown() const;
    // Off: every touch and click is ignored (the game is busy).
    void SetTouchEnabled(bool e) { m_TouchEnabled = e; }
    bool TouchEnabled() const { return m_TouchEnabled; }
    Object* ObjectUnder(Vec2 pos) const;
    // Distance in stage pixels beyond which a press is no longer a click.
    void SetClickTravel(float px) { m_ClickTravel = px; }
    // Every touch event of the stage, whatever it lands on.
    ListenerId OnStageEvent(EventType type, Listener f);
    void OffStageEvent(ListenerId id);

    // Windows.
    void ShowWindow(Window* w);
    void HideWindow(Window* w);
    void HideWindowImmediately(Window* w);
    void SetBringWindowToFrontOnClick(bool b) { m_BringToFront = b; }
    bool BringWindowToFrontOnClick() const { return m_BringToFront; }
    void SetModalLayerColor(Color c);
    Color ModalLayerColor() const { return m_ModalColor; }
    bool HasModalWindow() const;
    Object* ModalLayer() const { return m_ModalLayer.get(); }
    void AdjustModalLayer();
    // A popup closes when a touch begins outside it.
    void ShowPopup(std::shared_ptr<Object> popup, Object* near = nullptr);
    void HidePopup();
    Object* Popup() const { return m_Popup.get(); }
    // Name of the font text uses when a layout names none.
    void SetDefaultFont(std::string f) { m_DefaultFont = std::move(f); }
    const std::string& DefaultFont() const { return m_DefaultFont; }

private:
    struct Touch {
        bool down = false;
        bool isTouch = false;
        bool clickCancelled = false;
        Vec2 pos;
        Vec2 downPos;
        std::weak_ptr<Object> downTarget;
        std::vector<std::weak_ptr<Object>> capturers;
    };
    Touch& TouchFor(int id);
    void UpdateHover(Vec2 pos, bool clear);
    void RaiseStage(EventType type, const InputEvent& in);
    void BringToFront(Object* target);
    void MovePopupToTop();

    Vec2 m_Design;
    std::shared_ptr<Component> m_Root;
    std::shared_ptr<Graph> m_ModalLayer;
    std::shared_ptr<Object> m_Popup;
    Color m_ModalColor{9, 12, 14, 204};
    Vec2 m_WindowSize;
    SafeInsets m_Insets;
    float m_Scale = 1;
    Vec2 m_Offset{0, 0};
    float m_TimeScale = 1;
    float m_FrameTime = 0;
    uint64_t m_Frames = 0;
    bool m_TouchEnabled = true;
    bool m_BringToFront = true;
    float m_ClickTravel = 20;
    int m_LastTouch = 0;
    std::map<int, Touch> m_Touches;
    std::vector<std::weak_ptr<Object>> m_Hover;
    std::shared_ptr<Object> m_StageEvents;
    std::string m_DefaultFont = "defaultfont";
    Stage* m_Previous = nullptr;
};

}  // namespace ui
