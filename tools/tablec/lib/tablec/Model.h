#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tablec/Schema.h"

class FileStreamEx;

// One table in memory, between its source and its bytes. Every value remembers the source line
// it came from (0 for a table read from bytes), so that a check can point at it.
namespace tablec {

struct Item {
    int32_t id = 0;
    int32_t value = 0;
    int line = 0;
};

struct Extra {
    int32_t id = 0;
    int32_t param = 0;
    int32_t value = 0;
    int line = 0;
};

struct Row;

struct Field {
    bool present = false;  // written in the source
    int line = 0;
    int32_t i = 0;              // Int32, Byte, Bool
    float f = 0;                // Float
    std::string s;              // String
    std::vector<int32_t> ints;  // ByteList, IntList
    std::vector<int> intLines;
    std::vector<Item> items;    // Item (exactly one), ItemList
    std::vector<Extra> extras;  // Extra (exactly one), ExtraList
    std::vector<Row> rows;      // Rows, Struct (exactly one)
};

struct Row {
    const RowSchema* schema = nullptr;
    int line = 0;
    std::string label;  // "card 350", "action #4 (CardId 350)": how messages name the row
    std::vector<Field> fields;

    const Field& Get(std::string_view name) const;
    Field& Get(std::string_view name);
    int32_t Int(std::string_view name) const { return Get(name).i; }
};

// A row with every field at its default: 0, false, "", empty lists, zero pieces.
Row DefaultRow(const RowSchema& schema);

struct Section {
    const SectionSchema* schema = nullptr;
    std::vector<Row> rows;
};

struct Table {
    const TableSchema* schema = nullptr;
    std::string file;  // the source file as named on the command line
    std::vector<Section> sections;

    const Section* FindSection(std::string_view tomlName) const;
};

// Messages come out cause first: a file that cannot be read, then ids defined twice (whose
// missing references are folded into them), then everything else, and last what follows from
// the rest of the world (a place no road reaches, a find its limits shut out).
enum class Cause : uint8_t { File = 0, Duplicate = 1, Row = 2, FollowUp = 3 };

struct Diagnostic {
    std::string file;
    int line = 0;
    bool error = true;
    std::string message;
    Cause cause = Cause::Row;

    // "file:line: error: message" ("file: error: message" when no line applies).
    std::string Format() const;
};

class Diagnostics {
public:
    void Error(const std::string& file, int line, std::string message, Cause cause = Cause::Row);
    void Warning(const std::string& file, int line, std::string message);
    const std::vector<Diagnostic>& All() const { return m_All; }
    int ErrorCount() const { return m_Errors; }
    int WarningCount() const { return static_cast<int>(m_All.size()) - m_Errors; }
    bool HasErrors() const { return m_Errors > 0; }
    // Every message, one per line.
    std::string Text() const;
    // Puts the messages in the order of their cause, then of `files`, then by line within a file
    // (messages about the same line keep the order they were found in).
    void SortByFile(const std::vector<std::string>& files);
    // "3 errors, 1 warning (card.toml: 2 errors; act.toml: 1 error, 1 warning)"; empty when
    // there is nothing to count. Files are named without their folder, in the order of `files`.
    std::string Counts(const std::vector<std::string>& files) const;

private:
    std::vector<Diagnostic> m_All;
    int m_Errors = 0;
};

// ---- the steps of the pipeline ----

// Reads one table's TOML source. Every problem found in it goes to `diags`; the result is empty
// only when the source could not be read as TOML at all.
std::optional<Table> ParseSource(const TableSchema& schema, std::string_view text, const std::string& file,
                                 Diagnostics& diags);

// Files beside the tables that the checks read when they are given: the game's texts (the keys
// it looks up and the placeholders it fills) and the UI package whose pictures cards name.
struct TipLine {
    std::string key, text;
    int line = 0;
};
// One text of the game by its key ("card.350.name", "tip.Act_Fight_Suc", "act:Take in hand",
// "ui.LoginWindow/startBtn.title"), on one line ({#n} for a line break), and where it is written.
struct LangText {
    std::string key, text;
    std::string file;
    int line = 0;
    // In a language file: the English the translation was made from, when a "# en: ..." line
    // stands above it (a later change to the English is then told).
    std::string source = {};
};
struct Companions {
    std::string tipsFile;  // empty: the texts are not checked
    std::vector<TipLine> tips;
    std::string picturesFile;             // empty: the card pictures are not checked
    std::map<std::string, int> pictures;  // picture name -> line
    // The pictures as written, for a mod whose pictures join the package at run time.
    struct Picture {
        std::string name, emoji, badge, tint, file;
        int line = 0;
    };
    std::vector<Picture> pictureElements;
    std::string uiDir;  // empty: the layouts' captions are not read
    std::vector<LangText> captions;
};

// Reads systemtips.txt the way the game does (first line of a key counts). False with `why` when
// the file cannot be read.
bool ReadTips(const std::string& file, Companions& into, std::string& why);
// Reads the <picture> names of a UI package's package.xml.
bool ReadPictures(const std::string& file, Companions& into, std::string& why);

// The captions of the layouts of every package folder in `uiDir` (content/ui).
bool ReadCaptions(const std::string& uiDir, Companions& into, std::string& why);

// ---- languages ----

// Every English text a player sees, in the order a translator meets them: the tables' texts,
// the tips, the captions.
std::vector<LangText> EnglishTexts(const std::map<std::string, const Table*>& tables, const Companions& c);
struct Language {
    std::string code;  // the folder's name: "zh"
    std::string file;  // its texts.txt
    std::vector<LangText> texts;
};
// Reads a language's "key=text" lines (# starts a comment line).
bool ReadLanguage(const std::string& file, const std::string& code, Language& into, std::string& why);
// A shipped language has every English key, no other, and keeps each text's placeholders.
void CheckLanguage(const std::vector<LangText>& english, const Language& lang, Diagnostics& d);
// The files the game reads for a language, named from the output folder: lang/<code>/ with
// the eleven tables, systemtips.txt and captions.txt, each in the English file's own format.
std::vector<std::pair<std::string, std::vector<uint8_t>>> LanguageFiles(const std::vector<Table>& tables,
                                                                        const Companions& c,
                                                                        const Language& lang);
// The English texts as a language file, for a translator to start from.
std::string LanguageTemplate(const std::vector<LangText>& english);
// A language for tests: every English text with accented letters and 40% longer, its marks
// kept, so a field that cuts off a longer translation shows in a test.
std::string PseudoLanguage(const std::vector<LangText>& english);

// ---- mods ----

// A mod folder: mod.toml (name, the range of ids its new rows take, the rows of the world it
// changes), tables/<table>.toml with rows in the content format, pictures.xml.
struct ModInfo {
    std::string name;   // the folder's name
    std::string title;  // mod.toml's name
    std::string dir, file;
    int32_t firstId = 0, lastId = 0;  // 0, 0: the mod adds no rows with ids
    int idsLine = 0;
    std::set<std::pair<std::string, int32_t>> replaces;  // ("scene", 2)
};
bool ReadModInfo(const std::string& modDir, ModInfo& info, Diagnostics& diags);
// The rows of the eleven compiled tables of `dir`.
bool DecodeWorld(const std::string& dir, std::vector<Table>& world, std::string& why);
// Puts the mod's rows into `world`: new rows with ids of its range, rows of the world replaced
// where mod.toml says so, rows without a key added; then checks the whole world. Changes
// `world` only when `diags` (fresh for this mod) holds no error.
bool ApplyMod(const ModInfo& mod, std::vector<Table>& world, const std::vector<ModInfo>& applied,
              const Companions& companions, Diagnostics& diags);

// The checks that look across rows and tables: duplicate keys, references, the common values
// and rest rows the game needs, and the rules of play the game relies on. `tables` maps a table
// name to its parsed table; a table missing from it failed to read, and the checks that need it
// are skipped.
void Validate(const std::map<std::string, const Table*>& tables, Diagnostics& diags);
void Validate(const std::map<std::string, const Table*>& tables, const Companions& companions,
              Diagnostics& diags);

// The balance view of the world, scene by scene: road signs in and out, finds with their limits
// and weights, the food and water a day of searching yields on average, the blueprints the finds
// unlock. The tables must be free of errors.
std::string Report(const std::map<std::string, const Table*>& tables);

// The values no row of `table` may hold on its own: negative counts and times, a material
// needed zero times, a make time the clock cannot count, a card without a name.
void CheckRowLimits(const Table& table, Diagnostics& diags);

// The bytes of the table file.
std::vector<uint8_t> Encode(const Table& table);
// The bytes of one row, appended to `fs` (for tests that build table files by hand).
void EncodeRow(FileStreamEx& fs, const Row& row);

// Reads a table file. On failure returns nothing and sets `error`; `warnings` receives what
// was read but would not be written back the same way (a negative list count, a bool byte of 2).
std::optional<Table> Decode(const TableSchema& schema, std::span<const uint8_t> bytes, std::string& error,
                            std::vector<std::string>& warnings);

// The table as TOML source in the content format, every key written.
std::string Dump(const Table& table);

// The command-line tools, with their output streams, so tests can run them.
int RunTablec(std::span<const std::string> args, std::string& out, std::string& err);
int RunTabledump(std::span<const std::string> args, std::string& out, std::string& err);

}  // namespace tablec
