/*
 * Keeps the typed value apart from the text on display and routes SDL keyboard events to the one
 * field that has focus. Focus is a single static pointer shared by all fields, and HandleSdlEvent
 * acts on whatever it points to. Typing, pasting and SetValue all pass through Type, which
 * filters, limits, redraws through Refresh and then reports the edit.
 */
#include "ui/TextInput.h"

#include <SDL.h>

namespace ui {

namespace {

std::string& KeptClipboard() {
    static std::string text;
    return text;
}

// The bytes of the last UTF-8 character of `s`.
size_t LastCharBytes(const std::string& s) {
    size_t n = 0;
    // Walks back over continuation bytes (10xxxxxx) to the lead byte: for "aé", stored as 61 C3
    // A9, it counts A9 and C3 and returns 2. An empty string gives 0.
    for (size_t i = s.size(); i-- > 0;) {
        ++n;
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) break;
    }
    return n;
}

}  // namespace

TextInput::TextInput() {
    SetSingleLine(true);
    OnTouchBegin([this](EventContext&) { Focus(); });
}

TextInput::~TextInput() {
    // The static pointer must not outlive the field, or the next key event would reach a destroyed
    // object.
    if (s_Focused == this) s_Focused = nullptr;
}

void TextInput::SetValue(std::string_view value) {
    m_Value.clear();
    Type(value);
    if (value.empty()) Refresh();
}

void TextInput::SetPrompt(std::string prompt) {
    m_Prompt = std::move(prompt);
    Refresh();
}

void TextInput::Focus() {
    if (s_Focused == this) return;
    TextInput* before = s_Focused;
    // Moved before the old field refreshes, so that field already sees itself unfocused and drops
    // its cursor bar.
    s_Focused = this;
    if (before) before->Refresh();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    Refresh();
}

bool TextInput::Showing() const {
    return OnStage();
}

void TextInput::Type(std::string_view text) {
    for (char c : text) {
        // One line: line breaks and other control characters are left out.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;
        // The limit is in bytes, not characters: "é" uses two of them.
        if (m_Value.size() >= m_MaxLength) break;
        m_Value += c;
    }
    // A cut in the middle of a character drops the rest of it.
    while (!m_Value.empty() && (static_cast<unsigned char>(m_Value.back()) & 0xC0) == 0xC0)
        m_Value.pop_back();
    Refresh();
    if (m_Edited) m_Edited();
}

void TextInput::Backspace() {
    if (m_Value.empty()) return;
    m_Value.erase(m_Value.size() - LastCharBytes(m_Value));
    Refresh();
    if (m_Edited) m_Edited();
}

void TextInput::Paste() {
    Type(Clipboard::Get());
}

void TextInput::Refresh() {
    // The bar and the prompt exist only in the displayed text; Value() contains neither.
    if (m_Value.empty() && !Focused()) {
        TextField::SetText(m_Prompt);
        return;
    }
    TextField::SetText(Focused() ? m_Value + "|" : m_Value);
}

bool TextInput::HandleSdlEvent(const SDL_Event& e) {
    TextInput* input = s_Focused;
    if (!input || !input->Showing()) return false;
    if (e.type == SDL_TEXTINPUT) {
        input->Type(e.text.text);
        return true;
    }
    // SDL reports a typed letter both as a key press and as text; only the text event adds it to
    // the value.
    if (e.type != SDL_KEYDOWN) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    const Uint16 mod = e.key.keysym.mod;
    if (key == SDLK_BACKSPACE) {
        input->Backspace();
        return true;
    }
    if ((key == SDLK_v && (mod & (KMOD_CTRL | KMOD_GUI))) || (key == SDLK_INSERT && (mod & KMOD_SHIFT))) {
        input->Paste();
        return true;
    }
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        if (input->m_Submit) input->m_Submit();
        return true;
    }
    // Letters typed arrive as text; their key presses are the field's too (no shortcut fires).
    return key >= SDLK_SPACE && key < SDLK_DELETE && !(mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI));
}

namespace Clipboard {

void Set(const std::string& text) {
    KeptClipboard() = text;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

std::string Get() {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        if (char* text = SDL_GetClipboardText()) {
            // SDL allocates this string, so it is copied and then released with SDL_free.
            std::string got = text;
            SDL_free(text);
            if (!got.empty()) return got;
        }
    }
    return KeptClipboard();
}

}  // namespace Clipboard

}  // namespace ui
