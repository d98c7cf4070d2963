#include "app/Speech.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TestFolder.h"

// A voice would spell out a picture's name: the card art's emoji, a close cross, a skin-tone or
// joiner sequence are left out, and the separators they leave are folded.
TEST(Speech, PicturesAreNotReadOut) {
    const std::pair<std::string, std::string> cases[] = {
        {"Feel under the hull, \xF0\x9F\x92\xAA\xEF\xB8\x8F\xE2\x88\x92"
         "3.",
         "Feel under the hull, \xE2\x88\x92"
         "3."},
        {"\xE2\x9C\x95, The fire is banked.", "The fire is banked."},
        {"\xE2\x9C\x8B Wooden spear in hand.", "Wooden spear in hand."},
        {"Trail mix, \xF0\x9F\xA5\x9C, on the ground.", "Trail mix, on the ground."},
        {"Caf\xC3\xA9  au lait", "Caf\xC3\xA9 au lait"},
        {"\xF0\x9F\x94\xA5", ""},
        {"River shallows, \xE2\x89\x88, in the scene.", "River shallows, in the scene."},
        {"under the seat.. Actions: 1 Open, \xE2\x9C\xA8.", "under the seat. Actions: 1 Open."},
        {"And then...", "And then..."},
        // A cut-off sequence at the end is dropped, not read past.
        {"Cold \xF0\x9F", "Cold "},
    };
    for (const auto& [text, heard] : cases) EXPECT_EQ(Speech::Readable(text), heard) << text;
}

// Every phrase goes to the log, one a line, whether the voice is on or not, and none is said
// twice for one call; with the voice on and no speech service the game carries on.
TEST(Speech, TheLogHoldsEveryPhraseOneALine) {
    TestFolder folder;
    const std::string log = (folder.Path() / "spoken.txt").string();
    ASSERT_TRUE(Speech::SetLogFile(log));
    const size_t before = Speech::Said().size();
    Speech::Say("Firewood, 4, on the ground.");
    Speech::Say("");
    Speech::SetOn(true);
    Speech::Say("Begin.");
    Speech::SetOn(false);
    Speech::Shutdown();
    std::ifstream in(log);
    std::string a, b, c;
    std::getline(in, a);
    std::getline(in, b);
    EXPECT_EQ(a, "Firewood, 4, on the ground.");
    EXPECT_EQ(b, "Begin.");
    EXPECT_FALSE(std::getline(in, c));
    EXPECT_EQ(Speech::Said().size(), before + 2);
    EXPECT_FALSE(Speech::SetLogFile((folder.Path() / "no-such-folder" / "spoken.txt").string()));
}
