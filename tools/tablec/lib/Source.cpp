// TOML source to table rows. Every check that needs only the row itself happens here: keys,
// types, enumeration names, ranges, string lengths.
#include <toml++/toml.h>
#include <cmath>
#include <limits>

#include "data/FileStreamEx.h"
#include "tablec/Model.h"

namespace tablec {

namespace {

// Carries the file name and the diagnostics list through the parse functions, so that they pass on
// only a line and a message. Both members are references to what ParseSource was given, so a Ctx
// must not outlive that call. Error can be const because it changes the list behind the reference,
// not the Ctx.
struct Ctx {
    const std::string& file;
    Diagnostics& diags;
    void Error(int line, std::string msg) const { diags.Error(file, line, std::move(msg)); }
};

// toml++ counts lines from 1 and gives 0 for a node with no known position.
int LineOf(const toml::node& n) {
    return static_cast<int>(n.source().begin.line);
}

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Words the "found ..." half of a type error. The switch is on the node's own type, so each
// as_...() call below returns a usable pointer.
std::string Describe(const toml::node& n) {
    switch (n.type()) {
        case toml::node_type::string: {
            std::string s(n.as_string()->get());
            // Lengths are in bytes: a text of 40 is quoted whole, while one of 41 or more becomes
            // its first 37 plus three dots, 40 again.
            if (s.size() > 40) s = s.substr(0, 37) + "...";
            return "the text " + Quote(s);
        }
        case toml::node_type::integer:
            return "the whole number " + std::to_string(n.as_integer()->get());
        case toml::node_type::floating_point:
            return "the decimal number " + std::to_string(n.as_floating_point()->get());
        case toml::node_type::boolean:
            return n.as_boolean()->get() ? "true" : "false";
        case toml::node_type::array:
            return "a list";
        case toml::node_type::table:
            return "a table";
        default:
            // What is left are the TOML date, time and date-time types.
            return "a date or time";
    }
}

// Lists each name with its number, in the form "Name (3), Other (4)", because ParseInt accepts
// either one for an enumeration field.
std::string NameList(EnumKind kind) {
    std::string out;
    for (const auto& e : EnumNames(kind)) {
        if (!out.empty()) out += ", ";
        out += std::string(e.name) + " (" + std::to_string(e.value) + ")";
    }
    return out;
}

// A whole number for a field stored as int32 or as one byte, or an enumeration name.
std::optional<int32_t> ParseInt(const Ctx& c, const toml::node& n, const std::string& what, EnumKind kind,
                                bool byteWide) {
    // Text is dealt with first, since whether it is acceptable depends on kind. Every empty result
    // of this function comes after exactly one reported error, so callers only have to stop and
    // need not report again.
    if (auto* s = n.as_string()) {
        if (kind == EnumKind::None) {
            c.Error(LineOf(n), what + " must be a whole number, found " + Describe(n) +
                                   " (write numbers without quotes)");
            return std::nullopt;
        }
        std::string_view name = s->get();
        if (auto v = EnumValueOf(kind, name)) return *v;
        std::vector<std::string_view> names;
        for (const auto& e : EnumNames(kind)) names.push_back(e.name);
        std::string msg =
            what + ": " + Quote(name) + " is not a " + std::string(EnumTypeName(kind)) + " name";
        // The suggestion is optional: when NearestWord has nothing to offer, the message goes
        // straight on to the full list of names.
        if (auto near = NearestWord(name, names)) msg += "; did you mean " + Quote(*near) + "?";
        msg += " The " + std::string(EnumTypeName(kind)) + " names are: " + NameList(kind) + ".";
        c.Error(LineOf(n), msg);
        return std::nullopt;
    }
    // Not text, so only a whole number will do. A decimal such as 2.0 is a different TOML type and
    // is refused here, not rounded.
    auto* i = n.as_integer();
    if (!i) {
        std::string expected = kind == EnumKind::None ? "a whole number"
                                                      : "a " + std::string(EnumTypeName(kind)) +
                                                            " name in quotes or a whole number";
        c.Error(LineOf(n), what + " must be " + expected + ", found " + Describe(n));
        return std::nullopt;
    }
    // A number is taken for an enumeration field too, and it is not looked up among the names;
    // only its range is checked.
    int64_t v = i->get();
    // Tested before the 32-bit range so that a byte field gets the message that helps: both 300
    // and 5000000000 are told to use 0 to 255.
    if (byteWide && (v < 0 || v > 255)) {
        c.Error(LineOf(n),
                what + " is " + std::to_string(v) + ", but it is stored in one byte: use 0 to 255");
        return std::nullopt;
    }
    // The comparison is made in 64 bits, before the cast. 2147483647 passes and 2147483648 is
    // reported, where a cast alone would change the value.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        c.Error(LineOf(n), what + " is " + std::to_string(v) +
                               ", which does not fit in 32 bits (-2147483648 to 2147483647)");
        return std::nullopt;
    }
    return static_cast<int32_t>(v);
}

// Turns a position counted from 0 into one counted from 1 for messages: index 0 reads "entry 1".
std::string Ordinal(size_t k) {
    return "entry " + std::to_string(k + 1);
}

// Reads an Id and Value pair in either form: { Id = 12, Value = 2 } and [12, 2] both give id 12
// and value 2. An empty result means at least one error was reported. Only the Id may be an
// enumeration name, and then only if idKind names an enumeration.
std::optional<Item> ParseItem(const Ctx& c, const toml::node& n, const std::string& what, EnumKind idKind) {
    Item it;
    it.line = LineOf(n);
    if (auto* t = n.as_table()) {
        bool ok = true;
        const toml::node* idNode = nullptr;
        const toml::node* valueNode = nullptr;
        // The loop only collects the nodes and reports unknown keys; the values are read
        // afterwards, once it is clear that both are there. With { id = 12, Value = 2 } the user
        // sees two messages: "id" is unknown, and the pair needs both keys.
        for (auto&& [k, v] : *t) {
            if (k.str() == "Id") {
                idNode = &v;
            } else if (k.str() == "Value") {
                valueNode = &v;
            } else {
                std::string msg =
                    what + ": unknown key " + Quote(k.str()) + " (a pair has the keys Id and Value)";
                std::vector<std::string_view> keys{"Id", "Value"};
                if (auto near = NearestWord(k.str(), keys)) msg += "; did you mean " + Quote(*near) + "?";
                c.Error(static_cast<int>(k.source().begin.line), msg);
                ok = false;
            }
        }
        if (!idNode || !valueNode) {
            c.Error(it.line, what + " needs both Id and Value, as in { Id = 12, Value = 2 }");
            return std::nullopt;
        }
        // Both values are read before either result is tested, so a pair with two bad values gets
        // both errors in one run. An unknown key also rejects the pair, but only here, after the
        // values have had their own checks.
        auto id = ParseInt(c, *idNode, what + ", Id", idKind, false);
        auto value = ParseInt(c, *valueNode, what + ", Value", EnumKind::None, false);
        if (!ok || !id || !value) return std::nullopt;
        it.id = *id;
        it.value = *value;
        return it;
    }
    if (auto* a = n.as_array()) {
        // The size must be settled before the entries are fetched by position, because the results
        // of get(0) and get(1) are dereferenced without a test.
        if (a->size() != 2) {
            c.Error(it.line, what + " has " + std::to_string(a->size()) +
                                 " values; the short form of a pair is [Id, Value]");
            return std::nullopt;
        }
        auto id = ParseInt(c, *a->get(0), what + ", Id", idKind, false);
        auto value = ParseInt(c, *a->get(1), what + ", Value", EnumKind::None, false);
        if (!id || !value) return std::nullopt;
        it.id = *id;
        it.value = *value;
        return it;
    }
    c.Error(it.line, what + " must be { Id = ..., Value = ... } or [Id, Value], found " + Describe(n));
    return std::nullopt;
}

// Works like ParseItem, with three values. In the table form only ID is required and the other two
// default to 0, so { ID = 5 } equals [5, 0, 0]; the short form has to give all three.
std::optional<Extra> ParseExtra(const Ctx& c, const toml::node& n, const std::string& what, EnumKind idKind) {
    Extra ex;
    ex.line = LineOf(n);
    if (auto* t = n.as_table()) {
        bool ok = true;
        // Slot j belongs to kKeys[j], so the order of the two arrays must stay the same: 0 is ID,
        // 1 is Param, 2 is Value. A slot left null means the key was not written.
        const toml::node* nodes[3] = {nullptr, nullptr, nullptr};
        static constexpr std::string_view kKeys[3] = {"ID", "Param", "Value"};
        for (auto&& [k, v] : *t) {
            int idx = -1;
            for (int j = 0; j < 3; ++j)
                if (k.str() == kKeys[j]) idx = j;
            if (idx < 0) {
                std::string msg =
                    what + ": unknown key " + Quote(k.str()) + " (the keys are ID, Param and Value)";
                if (auto near = NearestWord(k.str(), kKeys)) msg += "; did you mean " + Quote(*near) + "?";
                c.Error(static_cast<int>(k.source().begin.line), msg);
                ok = false;
                continue;
            }
            nodes[idx] = &v;
        }
        if (!nodes[0]) {
            c.Error(ex.line, what + " needs an ID, as in { ID = \"Goto\", Param = 2, Value = 0 }");
            return std::nullopt;
        }
        auto id = ParseInt(c, *nodes[0], what + ", ID", idKind, false);
        // These start as filled optionals holding 0, so a key left out passes the test below. A
        // key that is there but wrong replaces the 0 with an empty optional, and the triple is
        // rejected.
        std::optional<int32_t> param = 0, value = 0;
        if (nodes[1]) param = ParseInt(c, *nodes[1], what + ", Param", EnumKind::None, false);
        if (nodes[2]) value = ParseInt(c, *nodes[2], what + ", Value", EnumKind::None, false);
        if (!ok || !id || !param || !value) return std::nullopt;
        ex.id = *id;
        ex.param = *param;
        ex.value = *value;
        return ex;
    }
    if (auto* a = n.as_array()) {
        if (a->size() != 3) {
            c.Error(ex.line, what + " has " + std::to_string(a->size()) +
                                 " values; the short form of a triple is [ID, Param, Value]");
            return std::nullopt;
        }
        auto id = ParseInt(c, *a->get(0), what + ", ID", idKind, false);
        auto param = ParseInt(c, *a->get(1), what + ", Param", EnumKind::None, false);
        auto value = ParseInt(c, *a->get(2), what + ", Value", EnumKind::None, false);
        if (!id || !param || !value) return std::nullopt;
        ex.id = *id;
        ex.param = *param;
        ex.value = *value;
        return ex;
    }
    c.Error(ex.line, what + " must be { ID = ..., Param = ..., Value = ... } or [ID, Param, Value], found " +
                         Describe(n));
    return std::nullopt;
}

// Returns null after reporting, so a caller just gives up on the field. The example text goes into
// the message as it is and should show a form the caller accepts.
const toml::array* ExpectArray(const Ctx& c, const toml::node& n, const std::string& what,
                               const char* example) {
    auto* a = n.as_array();
    if (!a) c.Error(LineOf(n), what + " must be a list, as in " + example + ", found " + Describe(n));
    return a;
}

// Declared ahead because ParseField and ParseRow call each other: a field may hold nested rows,
// which have fields of their own.
Row ParseRow(const Ctx& c, const RowSchema& schema, const toml::table& t, const std::string& label);

// Builds the name by which messages refer to a row. It works on the raw TOML, before the row is
// parsed, so that errors inside the row can use it. A usable key gives the schema name and the
// key; otherwise the third row is "#3", followed by any labelFields in brackets. A nested row has
// its parent's label in front.
std::string RowLabel(const RowSchema& schema, const toml::table& t, size_t index, const std::string& parent) {
    std::string prefix = parent.empty() ? "" : parent + ", ";
    if (!schema.key.empty()) {
        // A key that is missing, or is neither a whole number nor text, falls through to the
        // numbered label.
        if (auto* n = t.get(schema.key)) {
            if (auto* i = n->as_integer())
                return prefix + std::string(schema.name) + " " + std::to_string(i->get());
            if (auto* s = n->as_string())
                return prefix + std::string(schema.name) + " " + std::string(s->get());
        }
    }
    std::string label = prefix + std::string(schema.name) + " #" + std::to_string(index + 1);
    std::string extra;
    for (auto f : schema.labelFields) {
        auto* n = t.get(f);
        if (!n) continue;
        std::string v;
        if (auto* i = n->as_integer()) v = std::to_string(i->get());
        if (auto* s = n->as_string()) v = std::string(s->get());
        // Skips label fields of other types, for which v was never filled, and empty texts, which
        // would not help to find the row.
        if (v.empty()) continue;
        if (!extra.empty()) extra += ", ";
        extra += std::string(f) + " " + v;
    }
    if (!extra.empty()) label += " (" + extra + ")";
    return label;
}

// Reads one value into a field that already holds its default from DefaultRow. When the value is
// bad, the error is reported and the default stays, so parsing can go on and find more errors. The
// single-valued Item, Extra and Struct cases assign to at(0), so the default must bring that one
// element; at() throws if it is absent.
void ParseField(const Ctx& c, const FieldSchema& fs, const toml::node& n, Field& f,
                const std::string& rowLabel) {
    std::string what = rowLabel + ": " + std::string(fs.name);
    // Set before the value is checked: a key with a bad value is still present, and ParseRow will
    // not report it as missing on top of the type error.
    f.present = true;
    f.line = LineOf(n);
    switch (fs.enc) {
        case Enc::Int32:
        case Enc::Byte:
            if (auto v = ParseInt(c, n, what, fs.enumKind, fs.enc == Enc::Byte)) f.i = *v;
            break;
        case Enc::Bool:
            if (auto* b = n.as_boolean())
                f.i = b->get() ? 1 : 0;
            else
                c.Error(f.line, what + " must be true or false, found " + Describe(n));
            break;
        case Enc::Float: {
            double v = 0;
            // A whole number is welcome in a decimal field, so 3 is stored as 3.0 and nobody has
            // to write the point.
            if (auto* d = n.as_floating_point())
                v = d->get();
            else if (auto* i = n.as_integer())
                v = static_cast<double>(i->get());
            else {
                c.Error(f.line, what + " must be a number, found " + Describe(n));
                break;
            }
            // Anything from the midpoint between the largest float and infinity upwards would round
            // to infinity.
            if (!std::isfinite(v) || std::fabs(v) >= 3.4028235677973366e+38) {
                c.Error(f.line, what + " must be a finite number that fits in single precision");
                break;
            }
            f.f = static_cast<float>(v);
            break;
        }
        case Enc::String:
            if (auto* s = n.as_string()) {
                f.s = s->get();
                // The limit is on UTF-8 bytes, not on characters, so an accented letter can count
                // as two.
                if (f.s.size() > FileStreamEx::kMaxStringBytes)
                    c.Error(f.line, what + " is " + std::to_string(f.s.size()) +
                                        " bytes long; a text may hold at most 32767 bytes (UTF-8)");
            } else {
                c.Error(f.line, what + " must be a text in quotes, found " + Describe(n));
            }
            break;
        case Enc::ByteList:
        case Enc::IntList: {
            // The example in the message shows a name only where the field's enumeration allows
            // one.
            auto* a = ExpectArray(c, n, what, fs.enumKind == EnumKind::None ? "[1, 2]" : "[\"Name\", 2]");
            if (!a) break;
            for (size_t k = 0; k < a->size(); ++k) {
                const auto& el = *a->get(k);
                // A bad entry is reported and left out, and the rest are still read: in a list of
                // plain numbers, [1, "x", 3] gives 1 and 3 plus an error for entry 2. The two
                // vectors must grow together, since intLines[j] is the source line of ints[j].
                if (auto v = ParseInt(c, el, what + " " + Ordinal(k), fs.enumKind, fs.enc == Enc::ByteList)) {
                    f.ints.push_back(*v);
                    f.intLines.push_back(LineOf(el));
                }
            }
            break;
        }
        case Enc::Item:
            if (auto it = ParseItem(c, n, what, fs.enumKind)) f.items.at(0) = *it;
            break;
        case Enc::ItemList: {
            auto* a = ExpectArray(c, n, what, "[ { Id = 12, Value = 2 } ]");
            if (!a) break;
            // Entries that fail are left out of items, but k goes on counting, so later messages
            // still give the position in the source.
            for (size_t k = 0; k < a->size(); ++k)
                if (auto it = ParseItem(c, *a->get(k), what + " " + Ordinal(k), fs.enumKind))
                    f.items.push_back(*it);
            break;
        }
        case Enc::Extra:
            if (auto ex = ParseExtra(c, n, what, fs.enumKind)) f.extras.at(0) = *ex;
            break;
        case Enc::ExtraList: {
            auto* a = ExpectArray(c, n, what, "[ { ID = ..., Param = 0, Value = 0 } ]");
            if (!a) break;
            for (size_t k = 0; k < a->size(); ++k)
                if (auto ex = ParseExtra(c, *a->get(k), what + " " + Ordinal(k), fs.enumKind))
                    f.extras.push_back(*ex);
            break;
        }
        case Enc::Rows: {
            auto* a = ExpectArray(c, n, what, "[ { Key = 1 } ]");
            if (!a) break;
            for (size_t k = 0; k < a->size(); ++k) {
                const auto& el = *a->get(k);
                auto* t = el.as_table();
                if (!t) {
                    c.Error(LineOf(el),
                            what + " " + Ordinal(k) + " must be a table { ... }, found " + Describe(el));
                    continue;
                }
                // The nested row's label starts with this row's label, so a message deep inside
                // names the whole path to it.
                f.rows.push_back(ParseRow(c, *fs.nested, *t, RowLabel(*fs.nested, *t, k, rowLabel)));
            }
            break;
        }
        case Enc::Struct:
            if (auto* t = n.as_table())
                f.rows.at(0) = ParseRow(c, *fs.nested, *t, rowLabel + ", " + std::string(fs.name));
            else
                c.Error(f.line, what + " must be a table { ... }, found " + Describe(n));
            break;
    }
}

// Starts from the defaults and overwrites what the source gives, so keys left out keep their
// default values. It returns a row even when errors were reported; whether the row may be used is
// for the diagnostics to say.
Row ParseRow(const Ctx& c, const RowSchema& schema, const toml::table& t, const std::string& label) {
    Row row = DefaultRow(schema);
    row.line = LineOf(t);
    row.label = label;
    for (auto&& [k, v] : t) {
        // The index serves both schema.fields and row.fields, which must therefore run in
        // parallel. The order of keys in the source does not matter.
        int idx = schema.FieldIndex(k.str());
        if (idx < 0) {
            std::vector<std::string_view> keys;
            for (const auto& fs : schema.fields) keys.push_back(fs.name);
            std::string msg = label + ": unknown key " + Quote(k.str());
            if (auto near = NearestWord(k.str(), keys))
                msg += "; did you mean " + Quote(*near) + "?";
            else {
                msg += "; the keys of a " + std::string(schema.name) + " are:";
                for (auto key : keys) msg += " " + std::string(key);
            }
            c.Error(static_cast<int>(k.source().begin.line), msg);
            continue;
        }
        ParseField(c, schema.fields[static_cast<size_t>(idx)], v, row.fields[static_cast<size_t>(idx)],
                   label);
    }
    // A nested record left out is there with its defaults: what is said about it is said at its row.
    for (size_t i = 0; i < schema.fields.size(); ++i) {
        Field& f = row.fields[i];
        // A record that was given already has its own line and label from ParseRow; only the
        // defaulted ones need them here.
        if (schema.fields[i].enc != Enc::Struct || f.present || f.rows.empty()) continue;
        f.rows[0].line = row.line;
        f.rows[0].label = label + ", " + std::string(schema.fields[i].name);
    }
    // Applies only to schemas with a key, nested ones included. It tests presence, not value, so a
    // key written as 0 is accepted here.
    if (!schema.key.empty() && !row.Get(schema.key).present)
        c.Error(row.line, label + " has no " + std::string(schema.key) + ": every " +
                              std::string(schema.name) + " row needs its " + std::string(schema.key));
    return row;
}

}  // namespace

// Parses the text, then sorts its top-level lists into the sections of the schema. The result is
// empty only when the text is not TOML; with any other error a table still comes back, so the
// caller has to ask diags before using it. The table keeps pointers to the schema and its
// sections, so the schema must outlive it.
std::optional<Table> ParseSource(const TableSchema& schema, std::string_view text, const std::string& file,
                                 Diagnostics& diags) {
    Ctx c{file, diags};
    toml::table root;
    try {
        // The file name is handed to toml++ as the source path. A syntax error arrives as an
        // exception and ends the work on this file, since there is no tree to check.
        root = toml::parse(text, file);
    } catch (const toml::parse_error& e) {
        diags.Error(file, static_cast<int>(e.source().begin.line),
                    "this is not valid TOML: " + std::string(e.description()), Cause::File);
        return std::nullopt;
    }
    Table table;
    table.schema = &schema;
    table.file = file;
    // Every section exists from the start, in schema order, whatever the source contains or how it
    // is ordered. One that is not mentioned simply has no rows.
    for (const auto& sec : schema.sections) table.sections.push_back({&sec, {}});

    std::vector<std::string_view> sectionNames;
    for (const auto& sec : schema.sections) sectionNames.push_back(sec.tomlName);
    // For sections named A and B this gives "[[A]] and [[B]]".
    std::string expected;
    for (auto name : sectionNames)
        expected += (expected.empty() ? "[[" : " and [[") + std::string(name) + "]]";

    for (auto&& [k, v] : root) {
        // Points into table.sections, which is not resized after this, so the pointer stays good
        // while rows are added.
        Section* section = nullptr;
        for (auto& s : table.sections)
            if (s.schema->tomlName == k.str()) section = &s;
        int keyLine = static_cast<int>(k.source().begin.line);
        if (!section) {
            std::string msg = "unknown key " + Quote(k.str()) + " at the top of the file";
            if (auto near = NearestWord(k.str(), sectionNames))
                msg += "; did you mean [[" + std::string(*near) + "]]?";
            msg += " This file holds " + expected + " rows.";
            c.Error(keyLine, msg);
            continue;
        }
        auto* a = v.as_array();
        // The usual slip is [Name] with single brackets, which TOML reads as one table, not a
        // list.
        if (!a) {
            c.Error(LineOf(v), "write each row as [[" + std::string(k.str()) +
                                   "]] (two brackets: a list of rows), found " + Describe(v));
            continue;
        }
        for (size_t idx = 0; idx < a->size(); ++idx) {
            const auto& el = *a->get(idx);
            auto* t = el.as_table();
            if (!t) {
                c.Error(LineOf(el), "row " + std::to_string(idx + 1) + " of " + std::string(k.str()) +
                                        " must be a table, found " + Describe(el));
                continue;
            }
            // The empty parent marks a top-level row, whose label gets no prefix.
            section->rows.push_back(
                ParseRow(c, *section->schema->row, *t, RowLabel(*section->schema->row, *t, idx, "")));
        }
    }
    return table;
}

}  // namespace tablec
