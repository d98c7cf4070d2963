#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/Text.h"

union SDL_Event;

namespace ui {

// A one-line field the player types into (a journal's code). A touch on it gives it the
// keyboard; typed text goes to the field that has it while that field shows: letters as they
// come, Backspace takes the last one back, Ctrl+V (or Shift+Insert) pastes the clipboard, Return
// submits. The layout's text is the prompt shown, dimmed, while the field is empty.
class TextInput : public TextField {
public:
    TextInput();
    ~TextInput() override;

    const std::string& Value() const { return m_Value; }
    void SetValue(std::string_view value);
    void SetPrompt(std::string prompt);
    void SetMaxLength(size_t n) { m_MaxLength = n; }
    // Typing goes here from now on (and nowhere else).
    void Focus();
    bool Focused() const { return s_Focused == this; }
    void OnSubmit(std::function<void()> f) { m_Submit = std::move(f); }
    void OnEdited(std::function<void()> f) { m_Edited = std::move(f); }

    // The keyboard's event, for the field that has the keyboard; true when one took it.
    static bool HandleSdlEvent(const SDL_Event& e);
    // Typing and pasting as the keyboard would (tests and scripts).
    void Type(std::string_view text);
    void Backspace();
    void Paste();

private:
    void Refresh();
    bool Showing() const;

    std::string m_Value;
    std::string m_Prompt;
    size_t m_MaxLength = 64;
    Color m_ValueColor{40, 36, 32, 255};
    std::function<void()> m_Submit;
    std::function<void()> m_Edited;
    static inline TextInput* s_Focused = nullptr;
};

// The system clipboard (SDL's); without one (headless) a copy kept in the program stands in.
namespace Clipboard {
void Set(const std::string& text);
std::string Get();
}  // namespace Clipboard

}  // namespace ui
