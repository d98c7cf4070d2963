// The game's texts in other languages. English is where it always was (the tables, the tips
// file, the layouts' captions); every text gets a key from where it stands, and a language is a
// file of "key=text" lines under content/lang/<code>/texts.txt. A language is compiled into a
// whole set of table files, tips and captions of its own, so the game reads a translated world
// in the very formats it reads the English one.
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "common/CaptionKeys.h"
#include "tablec/Model.h"

namespace tablec {

namespace fs = std::filesystem;

namespace {

// The limit is 16 MiB and holds for package.xml and the layouts too, since Slurp reads them all.
constexpr uintmax_t kMaxLanguageBytes = 16u << 20;

// The text fields of the tables, and how their keys are made. Action names repeat on many rows
// ("Take in hand") and are translated once, by their English text.
struct TextField {
    // An empty key column tells KeyOf to make the key from the English text itself, and the suffix
    // is then not used. Otherwise the suffix keeps apart the texts of one row, such as its name
    // and its description.
    std::string_view table, section, key, field, suffix;
};
// EnglishTexts and LanguageFiles both walk this list, so a line here brings a field into the
// template and the checks and also into the translated tables. A field without a line gets no key
// and stays English. Changing a suffix renames keys, and the old lines in existing language files
// then fail CheckLanguage as unknown.
constexpr TextField kTextFields[] = {
    {"card", "card", "Id", "Name", "name"},
    {"card", "card", "Id", "Describe", "describe"},
    {"card", "card", "Id", "ExtraDescribe", "extra"},
    {"attribute", "attribute", "Id", "Name", "name"},
    {"attribute", "attribute", "Id", "Describe", "describe"},
    {"rest", "rest", "ID", "Name", "name"},
    {"act", "action", "", "StrName", ""},
    {"act", "interaction", "", "StrName", ""},
    {"blueprint", "blueprint", "CurId", "Name", "name"},
    {"blueprint", "blueprint", "CurId", "Describe", "describe"},
    {"blueprint", "blueprint", "CurId", "StudyDescribe", "study"},
    {"quest", "quest", "Id", "Title", "title"},
    {"quest", "quest", "Id", "Description", "description"},
    {"quest", "quest", "Id", "FinishTips", "finish"},
};

// Card 101's Name gets the key "card.101.name", while an action called "Take in hand" gets
// "act:Take in hand". The second kind is read from the field, so it must be made while the field
// still holds the English.
std::string KeyOf(const TextField& tf, const Row& row) {
    if (tf.key.empty()) return "act:" + row.Get(tf.field).s;
    return std::string(tf.table) + "." + std::to_string(row.Int(tf.key)) + "." + std::string(tf.suffix);
}

// A table text on one line of the language file: its line breaks written "{#n}", as the tips
// file writes them.
std::string ToLine(const std::string& text) {
    // A carriage return is dropped instead of marked, so a Windows line end gives one "{#n}" and
    // not two.
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "{#n}";
        else if (c != '\r')
            out += c;
    }
    return out;
}

std::string FromLine(std::string_view line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        // Near the end of the line compare looks at fewer than four characters and finds no match,
        // so no bounds check is needed.
        if (line.compare(i, 4, "{#n}") == 0) {
            out += '\n';
            // The loop's own step passes the fourth character of the mark.
            i += 3;
        } else {
            out += line[i];
        }
    }
    return out;
}

// Spaces, tabs and line ends all go from the end, but only tabs go from the front, so a text that
// begins with spaces keeps them. In a language file a space after "=" is therefore part of the
// translation.
std::string Trim(std::string_view s) {
    size_t end = s.find_last_not_of(" \t\r\n");
    if (end == std::string_view::npos) return "";
    s = s.substr(0, end + 1);
    // The cut above left at least one character that is no blank, so begin is a valid index.
    size_t begin = s.find_first_not_of('\t');
    return std::string(s.substr(begin));
}

bool Slurp(const fs::path& file, std::string& text, std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        why = "file not found";
        return false;
    }
    // When the size cannot be had, file_size gives the largest uintmax_t, so such a file is
    // refused here as well.
    if (fs::file_size(file, ec) > kMaxLanguageBytes) {
        why = "the file is too large";
        return false;
    }
    // Binary mode leaves the bytes alone: ReadLanguage splits the line ends itself, and Convert
    // counts lines from byte offsets.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

// The parts of a text the game fills in or acts on, which a translation must keep as they are:
// numbered placeholders and the links of the ideas page.
std::multiset<std::string> Marks(const std::string& text) {
    // The multiset ignores order but counts repeats: "{#1} of {#0}" matches "{#0} of {#1}", but
    // one {#0} does not match two. The pattern wants digits, so the line break {#n} is no mark and
    // a translation may break its lines elsewhere.
    static const std::regex mark(R"(\{#\d+\}|\[url=[^\]]*\]|\[/url\])");
    std::multiset<std::string> out;
    for (std::sregex_iterator m(text.begin(), text.end(), mark), end; m != end; ++m) out.insert(m->str());
    return out;
}

// The multiset is sorted, so both halves of the message in CheckLanguage list their marks in the
// same order and are easy to compare.
std::string Joined(const std::multiset<std::string>& marks) {
    if (marks.empty()) return "none";
    std::string out;
    for (const auto& m : marks) out += (out.empty() ? "" : " ") + m;
    return out;
}

// A plain copy of the element tree, in the form ForEachCaption is given, with the line kept for
// messages. Text nodes and comments of the XML are not carried over.
struct XmlNode {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attrs;
    std::vector<XmlNode> children;
    int line = 0;
};

// The text must be the very buffer the node was parsed from, because the line is found by counting
// the line breaks before the node's byte offset.
void Convert(const pugi::xml_node& n, const std::string& text, XmlNode& out, int depth) {
    out.tag = n.name();
    // pugixml gives -1 for an unknown offset, which the cast turns into a huge number. The min
    // below brings it back to the end of the text, so the count does not run past it.
    auto offset = static_cast<size_t>(n.offset_debug());
    out.line = 1 + static_cast<int>(std::count(
                       text.begin(), text.begin() + static_cast<long>(std::min(offset, text.size())), '\n'));
    for (auto a : n.attributes()) out.attrs.emplace_back(a.name(), a.value());
    // This bounds the recursion. The root has depth 0, so an element at depth 65 still gets its
    // tag and attributes but none of its children.
    if (depth > 64) return;
    for (auto c : n.children())
        if (c.type() == pugi::node_element) Convert(c, text, out.children.emplace_back(), depth + 1);
}

}  // namespace

// Goes from the folder to each package.xml and on to the layouts it lists, and stops at the first
// failure. The captions read up to then stay in place, so the result counts only when this returns
// true.
bool ReadCaptions(const std::string& uiDir, Companions& into, std::string& why) {
    std::error_code ec;
    if (!fs::is_directory(uiDir, ec)) {
        why = "the folder of layouts does not exist";
        return false;
    }
    // LanguageFiles writes a captions.txt only when this is set.
    into.uiDir = uiDir;
    into.captions.clear();
    std::vector<fs::path> packages;
    for (const auto& e : fs::directory_iterator(uiDir, ec))
        // The showcase is the toolkit's own test sheet; no player sees it.
        if (e.is_directory() && fs::exists(e.path() / "package.xml") && e.path().filename() != "showcase")
            packages.push_back(e.path());
    // A directory is listed in no fixed order. Sorting gives the same order of captions on every
    // machine, and with it the same winner when EnglishTexts meets a key twice.
    std::sort(packages.begin(), packages.end());
    for (const auto& pkg : packages) {
        std::string text;
        if (!Slurp(pkg / "package.xml", text, why)) return false;
        pugi::xml_document doc;
        if (!doc.load_buffer(text.data(), text.size())) {
            why = (pkg / "package.xml").string() + " is not valid XML";
            return false;
        }
        for (pugi::xml_node c : doc.child("package").children("component")) {
            // A component without a file attribute gives the package folder itself, which Slurp
            // refuses as not found.
            const fs::path file = pkg / c.attribute("file").value();
            std::string layout;
            pugi::xml_document ldoc;
            // Slurp fills in why and the parser does not, so an empty why below stands for bad
            // XML. That works only if the caller passes why in empty.
            if (!Slurp(file, layout, why) || !ldoc.load_buffer(layout.data(), layout.size())) {
                why = file.string() + ": " + (why.empty() ? "not valid XML" : why);
                return false;
            }
            XmlNode root;
            Convert(ldoc.document_element(), layout, root, 0);
            std::string name;
            for (const auto& [k, v] : root.attrs)
                if (k == "name") name = v;
            captions::ForEachCaption(
                name, root, [&](const std::string& key, const std::string& value, const XmlNode& node) {
                    into.captions.push_back({key, ToLine(value), file.string(), node.line});
                });
        }
    }
    return true;
}

// The order is tables, then tips, then captions, and both the template and the list of missing
// texts follow it.
std::vector<LangText> EnglishTexts(const std::map<std::string, const Table*>& tables, const Companions& c) {
    std::vector<LangText> out;
    std::set<std::string> seen;
    auto add = [&](LangText t) {
        // An empty text is dropped before its key is noted, so it cannot block a later one with
        // the same key. Of repeated keys the first is kept: ten rows named "Take in hand" become
        // one entry, placed at the first row.
        if (t.text.empty() || !seen.insert(t.key).second) return;
        out.push_back(std::move(t));
    };
    for (const TextField& tf : kTextFields) {
        auto it = tables.find(std::string(tf.table));
        if (it == tables.end() || !it->second) continue;
        const Section* sec = it->second->FindSection(tf.section);
        if (!sec) continue;
        for (const Row& row : sec->rows) {
            const Field& f = row.Get(tf.field);
            add({KeyOf(tf, row), ToLine(f.s), it->second->file, f.present ? f.line : row.line});
        }
    }
    // Tips already have their line breaks written as marks, so they do not go through ToLine.
    for (const auto& tip : c.tips) add({"tip." + tip.key, tip.text, c.tipsFile, tip.line});
    for (const auto& caption : c.captions) add(caption);
    return out;
}

// Fails only when the file cannot be read. A malformed line is kept in the texts, so that
// CheckLanguage can report all of them with their line numbers.
bool ReadLanguage(const std::string& file, const std::string& code, Language& into, std::string& why) {
    std::string text;
    if (!Slurp(file, text, why)) return false;
    into.code = code;
    into.file = file;
    into.texts.clear();
    int line = 0;
    size_t pos = 0;
    // Holds the English from the last "# en: " line until a text line takes it. Blank lines and
    // other comments in between do not clear it, but a line without "=" does.
    std::string source;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) pos = 3;  // a byte-order mark some editors write
    // With pos equal to the size the loop runs once more on an empty line, which is skipped. An
    // empty file thus gives no texts and no failure.
    while (pos <= text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        ++line;
        std::string_view raw(text.data() + pos, end - pos);
        // A carriage return and line feed together count as one line end, which keeps the line
        // numbers equal to those an editor shows.
        pos = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
        std::string trimmed = Trim(raw);
        if (trimmed.rfind("# en: ", 0) == 0) {
            source = trimmed.substr(6);
            continue;
        }
        if (trimmed.empty() || trimmed[0] == '#') continue;
        // The first "=" splits the line, so later ones belong to the text, as in a link
        // "[url=...]".
        size_t eq = trimmed.find('=');
        if (eq == std::string::npos) {
            into.texts.push_back({"", trimmed, file, line});  // reported by the check
            source.clear();
            continue;
        }
        into.texts.push_back({Trim(trimmed.substr(0, eq)), Trim(trimmed.substr(eq + 1)), file, line, source});
        source.clear();
    }
    return true;
}

void CheckLanguage(const std::vector<LangText>& english, const Language& lang, Diagnostics& d) {
    std::map<std::string, const LangText*> en;
    for (const auto& t : english) en.emplace(t.key, &t);
    std::map<std::string, int> seen;
    for (const auto& t : lang.texts) {
        if (t.key.empty()) {
            d.Error(lang.file, t.line, "this line has no \"=\": write key=text, or start a comment with #");
            continue;
        }
        // The key is noted before the other checks, so a key with an empty or faulty text is not
        // reported again as missing.
        auto [at, fresh] = seen.emplace(t.key, t.line);
        if (!fresh) {
            d.Error(lang.file, t.line,
                    t.key + " is written twice: the first is at line " + std::to_string(at->second) +
                        "; keep one of them");
            continue;
        }
        auto it = en.find(t.key);
        if (it == en.end()) {
            d.Error(lang.file, t.line,
                    t.key +
                        " is not a text of the game (no longer, or misspelt): remove the line, or give it "
                        "the key of the English text it translates");
            continue;
        }
        // An empty text ends the checks for this line, since comparing its marks would only add a
        // second error for the same cause.
        if (t.text.empty()) {
            d.Error(lang.file, t.line, t.key + " has no text; translate \"" + it->second->text + "\"");
            continue;
        }
        // The English was changed since: the translation may say what it no longer says.
        // Trailing blanks fall to the trimming of the comment line; leading ones count.
        if (!t.source.empty() && Trim(t.source) != Trim(it->second->text))
            d.Warning(lang.file, t.line,
                      t.key + ": the English has changed since this was translated from \"" + t.source +
                          "\"; it now reads \"" + it->second->text +
                          "\": translate it again and put the new English in the # en: line above");
        const auto want = Marks(it->second->text), have = Marks(t.text);
        if (want != have)
            d.Error(lang.file, t.line,
                    t.key + " does not keep the marks of the English text: English has " + Joined(want) +
                        ", this has " + Joined(have) +
                        " (the game fills them in or acts on them as they stand)");
    }
    std::vector<const LangText*> missing;
    for (const auto& t : english)
        if (!seen.count(t.key)) missing.push_back(&t);
    if (missing.empty()) return;
    std::string list;
    // With 15 texts missing, 12 are listed and the last line says "... and 3 more".
    const size_t shown = std::min<size_t>(missing.size(), 12);
    for (size_t k = 0; k < shown; ++k) {
        const LangText& t = *missing[k];
        list += "\n  " + t.key + " (" + fs::path(t.file).filename().string() + ":" + std::to_string(t.line) +
                "): " + t.text;
    }
    if (missing.size() > shown) list += "\n  ... and " + std::to_string(missing.size() - shown) + " more";
    d.Error(lang.file, 0,
            std::to_string(missing.size()) + (missing.size() == 1 ? " text has" : " texts have") +
                " no translation, so a player would read English in its place (`tablec --lang-template` "
                "prints every key with its English text):" +
                list);
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> LanguageFiles(const std::vector<Table>& tables,
                                                                        const Companions& c,
                                                                        const Language& lang) {
    // Of a key written twice the first is taken, the same one CheckLanguage treats as the
    // original.
    std::map<std::string, std::string> texts;
    for (const auto& t : lang.texts)
        if (!t.key.empty()) texts.emplace(t.key, t.text);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
    const std::string folder = "lang/" + lang.code + "/";
    // Each table is a copy, so the English stays as it was for the next language. A table without
    // text fields is written out too, which makes the set complete.
    for (Table table : tables) {
        for (const TextField& tf : kTextFields) {
            if (table.schema->name != tf.table) continue;
            for (auto& sec : table.sections) {
                if (sec.schema->tomlName != tf.section) continue;
                for (Row& row : sec.rows) {
                    Field& f = row.Get(tf.field);
                    if (f.s.empty()) continue;
                    // The key is looked up before the field is overwritten, because an action's
                    // key is its English text.
                    auto it = texts.find(KeyOf(tf, row));
                    if (it != texts.end()) f.s = FromLine(it->second);
                }
            }
        }
        out.emplace_back(folder + std::string(table.schema->name) + ".bytes", Encode(table));
    }
    // With stripPrefix the text is looked up by its full key but written under the bare one:
    // "tip.cold" is found in the language and goes out as "cold=...". A text with no translation
    // keeps its English, and line breaks stay written as marks.
    auto lines = [&](const std::string& prefix, const std::vector<LangText>& from, bool stripPrefix) {
        std::string file;
        for (const auto& t : from) {
            const std::string key = stripPrefix ? t.key.substr(prefix.size()) : t.key;
            auto it = texts.find(prefix.empty() || !stripPrefix ? t.key : prefix + key);
            file += key + "=" + (it != texts.end() ? it->second : t.text) + "\n";
        }
        return std::vector<uint8_t>(file.begin(), file.end());
    };
    if (!c.tipsFile.empty()) {
        std::vector<LangText> tips;
        for (const auto& tip : c.tips) tips.push_back({"tip." + tip.key, tip.text, c.tipsFile, tip.line});
        out.emplace_back(folder + "systemtips.txt", lines("tip.", tips, true));
    }
    if (!c.uiDir.empty()) out.emplace_back(folder + "captions.txt", lines("", c.captions, false));
    return out;
}

// The header lines begin with "#", so ReadLanguage skips them when the template is copied and
// used.
std::string LanguageTemplate(const std::vector<LangText>& english) {
    std::string out =
        "# Every text of the game, key=text, one a line ({#n} is a line break; keep {#0}, {#1}, ...\n"
        "# and [url=...]...[/url] as they stand). Copy this to content/lang/<code>/texts.txt and\n"
        "# translate the part after \"=\".\n";
    for (const auto& t : english) out += t.key + "=" + t.text + "\n";
    return out;
}

namespace {

// Accented twins of the Latin letters, so a text the pseudo-language left in English stands out.
std::string Accented(char c) {
    static const std::map<char, std::string> twins = {
        {'a', "à"}, {'e', "é"}, {'i', "î"}, {'o', "ö"}, {'u', "ü"}, {'c', "ç"}, {'n', "ñ"}, {'y', "ý"},
        {'A', "À"}, {'E', "É"}, {'I', "Î"}, {'O', "Ö"}, {'U', "Ü"}, {'C', "Ç"}, {'N', "Ñ"}, {'Y', "Ý"}};
    auto it = twins.find(c);
    // Bytes without a twin pass unchanged, and so a character of several UTF-8 bytes comes through
    // whole.
    return it != twins.end() ? it->second : std::string(1, c);
}

}  // namespace

std::string PseudoLanguage(const std::vector<LangText>& english) {
    // Unlike Marks, this pattern also takes in {#n}: its "n" would otherwise be accented and the
    // line break lost.
    static const std::regex mark(R"(\{#\d+\}|\{#n\}|\[url=[^\]]*\]|\[/url\])");
    std::string out = "# A pseudo-language for tests: every text accented and 40% longer.\n";
    for (const auto& t : english) {
        std::string text;
        size_t letters = 0, at = 0;
        // The loop goes once past the last mark, to accent the text that follows it, and leaves at
        // the break below.
        for (std::sregex_iterator m(t.text.begin(), t.text.end(), mark), end;; ++m) {
            const size_t stop = m == end ? t.text.size() : static_cast<size_t>(m->position());
            for (size_t k = at; k < stop; ++k) {
                text += Accented(t.text[k]);
                // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so
                // letters counts characters and not bytes.
                letters += (static_cast<unsigned char>(t.text[k]) & 0xC0) != 0x80;
            }
            if (m == end) break;
            text += m->str();
            at = stop + m->length();
        }
        // The longer part in short words, so it wraps the way a longer translation would.
        const size_t extra = (letters * 4 + 9) / 10;
        // The 40% is rounded up: "Torch" has 5 letters, (20 + 9) / 10 is 2, and the text becomes
        // "Törçh x". Marks add nothing to the count.
        for (size_t k = 0; k < extra; ++k) text += k % 5 == 0 ? " " : "x";
        out += t.key + "=" + text + "\n";
    }
    return out;
}

}  // namespace tablec
