// The one-line text field: the keyboard goes to the field a touch gave it to, while it shows.

#include <SDL.h>

#include "UiTestSupport.h"
#include "ui/Component.h"
#include "ui/TextInput.h"

using namespace ui;

namespace {

class TextInputTest : public UiTest {
protected:
    std::shared_ptr<TextInput> Field(const char* name, float y) {
        auto field = Make<TextInput>();
        field->SetName(name);
        field->SetPosition(100, y);
        field->SetSize(600, 100);
        field->SetPrompt("K7QX-2M9P");
        stage->Root()->AddChild(field);
        return field;
    }
    static SDL_Event Text(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        return e;
    }
    static SDL_Event KeyDown(SDL_Keycode key, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        return e;
    }
};

TEST_F(TextInputTest, TypingGoesToTheTouchedFieldWhileItShows) {
    auto a = Field("a", 100);
    auto b = Field("b", 300);
    EXPECT_EQ(a->Text(), "K7QX-2M9P");                   // the prompt, while empty and without the keyboard
    EXPECT_FALSE(TextInput::HandleSdlEvent(Text("x")));  // nobody has the keyboard yet

    driver->Tap(a.get());
    EXPECT_TRUE(a->Focused());
    EXPECT_TRUE(TextInput::HandleSdlEvent(Text("k7qx")));
    EXPECT_TRUE(TextInput::HandleSdlEvent(KeyDown(SDLK_BACKSPACE)));
    EXPECT_EQ(a->Value(), "k7q");
    EXPECT_EQ(a->Text(), "k7q|");
    // A letter's key press is the field's too, so no shortcut fires under it; Escape is not.
    EXPECT_TRUE(TextInput::HandleSdlEvent(KeyDown(SDLK_r)));
    EXPECT_FALSE(TextInput::HandleSdlEvent(KeyDown(SDLK_ESCAPE)));

    driver->Tap(b.get());
    TextInput::HandleSdlEvent(Text("2"));
    EXPECT_EQ(a->Value(), "k7q");
    EXPECT_EQ(b->Value(), "2");

    bool submitted = false;
    b->OnSubmit([&] { submitted = true; });
    TextInput::HandleSdlEvent(KeyDown(SDLK_RETURN));
    EXPECT_TRUE(submitted);

    // Hidden, it takes nothing.
    b->SetVisible(false);
    EXPECT_FALSE(TextInput::HandleSdlEvent(Text("3")));
    EXPECT_EQ(b->Value(), "2");
}

TEST_F(TextInputTest, PastingKeepsOneLineWithinTheLengthAndWholeCharacters) {
    auto field = Field("code", 100);
    field->SetMaxLength(6);
    driver->Tap(field.get());
    Clipboard::Set("ab\ncd\tef-gh");
    TextInput::HandleSdlEvent(KeyDown(SDLK_v, KMOD_LCTRL));
    EXPECT_EQ(field->Value(), "abcdef");

    field->SetValue("");
    field->SetMaxLength(4);
    field->Type("ab\xC3\xA9x");  // "abéx": the é fits, the x does not
    EXPECT_EQ(field->Value(), "ab\xC3\xA9");
    field->Backspace();  // a whole character goes
    EXPECT_EQ(field->Value(), "ab");
    field->SetValue("");
    field->SetMaxLength(3);
    field->Type("ab\xC3\xA9");  // the é would be cut in half: it is left out
    EXPECT_EQ(field->Value(), "ab");
}

}  // namespace
