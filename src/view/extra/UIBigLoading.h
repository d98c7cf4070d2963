#pragma once

#include <memory>

#include "ui/Component.h"

// The full-screen loading cover. While it shows the game is busy and touches do nothing.
class UIBigLoading {
public:
    // Builds the cover from the boot package when it is loaded, else a plain dark cover.
    static void Create();
    static void Destroy();
    static UIBigLoading* Instance() { return s_Instance.get(); }

    static void Show();
    static void Hide();
    static bool IsShow();
    // Keeps the cover above windows opened while it shows.
    static void KeepOnTop();

    ui::Component* Root() const { return m_Root.get(); }

private:
    std::shared_ptr<ui::Component> m_Root;
    static std::unique_ptr<UIBigLoading> s_Instance;
};
