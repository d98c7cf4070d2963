#pragma once

// When the game's window draws and when the loop may sleep. A frame is drawn only when the
// picture changed (or the window needs it again); after the last change, the last input or while
// something is under way (a tween, a transition, a step routine, a finger held down) the loop
// keeps the full frame rate for a moment, so the first frame of whatever comes next is on time.
// Past that moment nothing moves: the loop waits for the next event, at most a short while, and
// then looks again (a timer of the game may be running out).
class FramePacer {
public:
    // How long the loop stays at the full rate after the last change, input or activity.
    static constexpr double kAwakeSeconds = 1.0;
    // The longest wait for an event while idle: timers of the game keep their time, as no frame
    // step is longer than this.
    static constexpr double kIdleWaitSeconds = 0.1;

    // What the frame that ended at `now` (seconds) saw: the picture changed, the player gave
    // input, something is under way.
    void FrameDone(double now, bool pictureChanged, bool input, bool underWay) {
        if (pictureChanged || input || underWay) m_LastActive = now;
    }
    // Seconds the loop may wait for an event before the next frame; 0 while it keeps the rate.
    double IdleWait(double now) const { return now - m_LastActive >= kAwakeSeconds ? kIdleWaitSeconds : 0.0; }
    bool Idle(double now) const { return IdleWait(now) > 0; }

private:
    double m_LastActive = -1e9;
};
