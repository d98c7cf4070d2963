// Languages: every English text has a key, a language is checked against them (no text missing,
// none left over, the marks the game fills in kept) and compiled into a set of tables, tips and
// captions of its own, beside the English ones.
#include <gtest/gtest.h>

#include "FixtureWorld.h"

using namespace tablec_test;

namespace {

const fs::path kUi = fs::path(EW_SOURCE_DIR) / "tests/tools/fixtures/ui";

// The fixture world with its texts, and a language made of the English template with every
// text put in brackets (the placeholders stay where they are).
struct LanguageWorld {
    World world{std::vector<Edit>{}};
    TempDir out;
    std::string tips, lang;

    LanguageWorld() {
        tips = (fs::path(world.Dir()) / "systemtips.txt").string();
        // The shipped texts: the checks want every text the game looks up.
        WriteText(tips, ReadText(fs::path(EW_SOURCE_DIR) / "content/tips/systemtips.txt"));
        lang = (fs::path(world.Dir()) / "lang").string();
        fs::create_directories(fs::path(lang) / "xx");
    }
    std::vector<std::string> Args(std::vector<std::string> front) const {
        front.insert(front.end(), {"--tips", tips, "--ui", kUi.string()});
        return front;
    }
    std::string Template() const {
        auto args = Args({"--lang-template"});
        args.push_back(world.Dir());
        return Tablec(args).out;
    }
    // Every "key=text" line of the template as "key=<<text>>".
    std::string Translated() const {
        std::string text, line;
        std::istringstream in(Template());
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            const size_t eq = line.find('=');
            text += line.substr(0, eq) + "=<<" + line.substr(eq + 1) + ">>\n";
        }
        return text;
    }
    std::string File() const { return (fs::path(lang) / "xx/texts.txt").string(); }
    RunResult Compile(const std::string& texts) const {
        WriteText(File(), texts);
        auto args = Args({"--lang", lang});
        args.insert(args.end(), {world.Dir(), out.Path().string()});
        return Tablec(args);
    }
};

std::string Replace(std::string text, const std::string& find, const std::string& with) {
    const size_t at = text.find(find);
    EXPECT_NE(at, std::string::npos) << find;
    if (at != std::string::npos) text.replace(at, find.size(), with);
    return text;
}

}  // namespace

TEST(TablecLanguage, EveryTextHasAKeyFromWhereItIsWritten) {
    LanguageWorld w;
    const std::string t = w.Template();
    for (const char* line :
         {"card.350.name=Torch\n", "card.350.describe=Pine pitch on a stick.",
          "tip.Act_Fight_Suc={#0} is down. It was quick.\n", "tip.MainUI_Time_Daily=Day {#0}\n",
          "ui.Win/title.text=The first night\n", "ui.Win/row/#0.text=Carried{#n}by hand\n",
          "ui.Win/row/#0.text@heavy=Too heavy\n"})
        EXPECT_NE(t.find(line), std::string::npos) << line << "\n" << t;
    // A caption without a letter is a figure the game fills in.
    EXPECT_EQ(t.find("ui.Win/count"), std::string::npos) << t;
}

TEST(TablecLanguage, ACompleteLanguageIsWrittenBesideTheTables) {
    LanguageWorld w;
    auto r = w.Compile(w.Translated());
    ASSERT_EQ(r.rc, 0) << r.err;
    const fs::path xx = w.out.Path() / "lang/xx";
    std::string error;
    std::vector<std::string> warnings;
    const auto bytes = ReadBytes(xx / "card.bytes");
    auto cards = tablec::Decode(*tablec::FindTable("card"), bytes, error, warnings);
    ASSERT_TRUE(cards) << error;
    bool torch = false;
    for (const auto& row : cards->sections[0].rows)
        if (row.Int("Id") == 350) {
            torch = true;
            EXPECT_EQ(row.Get("Name").s, "<<Torch>>");
            EXPECT_EQ(row.Get("Describe").s,
                      "<<Pine pitch on a stick. \"Burns\" for a few hours.\nMind the sparks.>>");
            EXPECT_EQ(row.Get("Icon").s, "torch") << "only the texts are translated";
        }
    EXPECT_TRUE(torch);
    // The other tables keep their layout: the same bytes as the English when they hold no text.
    EXPECT_EQ(ReadBytes(xx / "scene.bytes"), ReadBytes(w.out.Path() / "scene.bytes"));
    const std::string tips = ReadText(xx / "systemtips.txt");
    EXPECT_NE(tips.find("Act_Fight_Suc=<<{#0} is down. It was quick.>>\n"), std::string::npos) << tips;
    const std::string captions = ReadText(xx / "captions.txt");
    EXPECT_NE(captions.find("ui.Win/row/#0.text@heavy=<<Too heavy>>\n"), std::string::npos) << captions;
}

// A shipped language must be whole: each fault is an error at its line, and nothing is written.
TEST(TablecLanguage, AnIncompleteOrWrongLanguageIsRefusedWhereItIsWrong) {
    struct Case {
        const char* name;
        std::string find, replace;
        std::string message;
        bool atLine = true;  // the message names the replacement's line
    };
    const Case cases[] = {
        {"missing", "card.350.name=<<Torch>>\n", "",
         "1 text has no translation, so a player would read English in its place", false},
        {"extra", "card.350.name=<<Torch>>\n", "card.350.name=<<Torch>>\ncard.999.name=Ghost\n",
         "card.999.name is not a text of the game"},
        {"placeholder lost", "tip.Act_Fight_Suc=<<{#0} is down", "tip.Act_Fight_Suc=<<It is down",
         "tip.Act_Fight_Suc does not keep the marks of the English text: English has {#0}, this has none"},
        {"placeholder changed", "tip.MainUI_Time_Daily=<<Day {#0}", "tip.MainUI_Time_Daily=<<Day {#1}",
         "tip.MainUI_Time_Daily does not keep the marks of the English text: English has {#0}, this has "
         "{#1}"},
        {"twice", "card.350.name=<<Torch>>\n", "card.350.name=<<Torch>>\ncard.350.name=Again\n",
         "card.350.name is written twice"},
        {"no equals", "card.350.name=<<Torch>>\n", "card.350.name=<<Torch>>\njust words\n",
         "this line has no \"=\""},
        {"empty", "card.350.name=<<Torch>>",
         "card.350.name=", "card.350.name has no text; translate \"Torch\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LanguageWorld w;
        const std::string texts = Replace(w.Translated(), c.find, c.replace);
        auto r = w.Compile(texts);
        EXPECT_EQ(r.rc, 1);
        std::string where = w.File();
        if (c.atLine) {
            const std::string last = c.replace.substr(c.replace.rfind('\n', c.replace.size() - 2) + 1);
            where += ":" + std::to_string(LineOf(texts, c.replace.back() == '\n' ? last : c.replace));
        }
        EXPECT_NE(r.err.find(where + ": error: " + c.message), std::string::npos) << where << "\n" << r.err;
        EXPECT_NE(r.err.find("nothing was written"), std::string::npos) << r.err;
        if (!c.atLine) {  // the missing text is named with where its English stands
            EXPECT_NE(r.err.find("\n  card.350.name (card.toml:" +
                                 std::to_string(w.world.Line("card.toml", "Name = \"Torch\"")) + "): Torch"),
                      std::string::npos)
                << r.err;
        }
        EXPECT_FALSE(fs::exists(w.out.Path() / "lang")) << "a refused language leaves nothing behind";
    }
    // A language is checked against every English text, so it needs the tips and the layouts.
    LanguageWorld w;
    EXPECT_EQ(Tablec({"--lang", w.lang, w.world.Dir(), w.out.Path().string()}).rc, 2);
}

// A translation notes the English it was made from ("# en: ..." above it): when the English is
// reworded later, the key still matches but the translation is told to be looked at again.
TEST(TablecLanguage, ATranslationOfEnglishSinceRewordedIsAWarning) {
    LanguageWorld w;
    const std::string texts =
        Replace(w.Translated(), "card.350.name=<<Torch>>\n",
                "# en: Torch\ncard.350.name=<<Torch>>\n# en: Old words\ncard.351.name=<<x>>\n");
    std::string kept = texts;
    kept.erase(kept.find("card.351.name=<<Burnt stick>>\n"),
               std::string("card.351.name=<<Burnt stick>>\n").size());
    auto r = w.Compile(kept);
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(
        r.err.find(w.File() + ":" + std::to_string(LineOf(kept, "card.351.name=<<x>>")) +
                   ": warning: card.351.name: the English has changed since this was translated from \"Old "
                   "words\"; it now reads \"Burnt stick\""),
        std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("card.350.name: the English has changed"), std::string::npos) << r.err;
}
