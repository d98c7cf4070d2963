#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ui {

class Component;
class Object;
class Stage;

// Small key or button glyphs beside what they press ("1" beside a card's first action, "Enter"
// beside the focused button), over everything and never in the way of a touch.
class KeyHints {
public:
    explicit KeyHints(Stage& stage);
    ~KeyHints();
    KeyHints(const KeyHints&) = delete;
    KeyHints& operator=(const KeyHints&) = delete;

    // The glyphs now: each beside the left edge of its object (inside it where the left is off
    // the stage). An empty list hides them all.
    void Show(const std::vector<std::pair<Object*, std::string>>& hints);
    void Hide() { Show({}); }
    // The glyphs shown (tests look at them).
    std::vector<Object*> Shown() const;

    static constexpr float kFontSize = 26;
    static constexpr float kHeight = 42;

private:
    Stage& m_Stage;
    std::vector<std::shared_ptr<Component>> m_Badges;
};

}  // namespace ui
