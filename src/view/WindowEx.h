#pragma once

#include <memory>
#include <string>

#include "sound/SoundCue.h"
#include "ui/Window.h"
#include "view/UIPkgNames.h"

namespace ui {
class Transition;
}

class WindowEx;

struct WindowData {
    WindowEx* CurWindow = nullptr;
    std::string PackageName = UIPkgNames::PKG_GAMING;
};

// Base of the game's modal windows: the window table gives it its content from the game's
// package; its "closeBtn" closes it and its "show" transition plays on every showing.
class WindowEx : public ui::Window {
public:
    explicit WindowEx(WindowData data = {});

    const WindowData& GetWindowData() const { return m_WindwoData; }

    // Where a child of the content lies on the stage once the show animation has ended (an
    // advertisement placed while the page still grows lands where the page comes to rest).
    ui::Vec2 RestingStagePosition(const ui::Object* child) const;

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;
    void DoShowAnimation() override;
    // What is heard as it opens: its entry in the window table, unless what it shows says more.
    virtual SoundCue OpenSound() const;

    WindowData m_WindwoData;
    ui::Transition* m_ShowTransition = nullptr;
};
