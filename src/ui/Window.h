#pragma once

#include <memory>

#include "ui/Component.h"

namespace ui {

// A window shown over the screens by the stage. Its content pane is a package component; a
// child named "closeBtn" closes it. A modal window darkens and blocks everything under it.
class Window : public Component {
public:
    Window() { m_Opaque = true; }
    ObjectKind Kind() const override { return ObjectKind::Window; }

    Component* ContentPane() const { return m_Content.get(); }
    void SetContentPane(std::shared_ptr<Component> pane);
    Object* CloseButton() const { return m_CloseButton; }
    // What a click on the close button does (a key that closes windows asks the same).
    void RequestClose() { OnCloseClicked(); }
    bool Modal() const { return m_Modal; }
    void SetModal(bool m);

    // Shows (initialising once); showing a window already shown only brings it to the front.
    void Show();
    // Hides through the hide animation (none by default).
    void Hide();
    void HideImmediately();
    bool IsShowing() const;
    void Init();
    bool Inited() const { return m_Inited; }

    // Places the window in the middle of the stage; with onShow it is centred on every showing.
    void Center(bool onShow = false);
    // The window and its content take the whole stage.
    void MakeFullScreen();

protected:
    friend class Stage;
    virtual void OnInit() {}
    virtual void OnShown() {}
    virtual void OnHide() {}
    virtual void DoShowAnimation() { OnShown(); }
    virtual void DoHideAnimation() { HideImmediately(); }
    // The close button was clicked.
    virtual void OnCloseClicked() { Hide(); }

private:
    std::shared_ptr<Component> m_Content;
    Object* m_CloseButton = nullptr;
    bool m_Modal = false;
    bool m_Inited = false;
    bool m_CenterOnShow = false;
    bool m_FullScreen = false;
};

}  // namespace ui
