// Table rows back to TOML source, in the content format, with every key written.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "tablec/Model.h"

namespace tablec {

namespace {

// to_chars gives the shortest text that names this float, such as "0.1" for 0.1f, where its exact
// double value would print as 0.10000000149011612.
std::string FormatFloat(float v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    // The source is read back as a double and then narrowed: make sure that lands on the same
    // float, or write the float's exact double value instead.
    float back = static_cast<float>(std::strtod(s.c_str(), nullptr));
    // Comparing the bits rather than the values also tells -0.0 from 0.0.
    if (std::bit_cast<uint32_t>(back) != std::bit_cast<uint32_t>(v)) {
        r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v));
        s.assign(buf, r.ptr);
    }
    // TOML reads "5" as an integer, so 5.0f has to become "5.0"; a text with an exponent, such as
    // "1e+10", is a float already.
    if (s.find_first_of(".eE") == std::string::npos) s += ".0";
    return s;
}

std::string Escape(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up would compare as below 0x20; through unsigned
        // char, UTF-8 letters pass unchanged.
        auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04X", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

std::string IntValue(EnumKind kind, int32_t v) {
    if (kind != EnumKind::None) {
        // A value the enum has no name for falls through to the plain number, so the dump still
        // shows what the row holds.
        auto name = EnumNameOf(kind, v);
        if (!name.empty()) return "\"" + std::string(name) + "\"";
    }
    return std::to_string(v);
}

// Value and Inline call each other for rows inside rows, so one of them has to be declared ahead.
std::string Inline(const Row& row);

// Lists of pieces or rows: one line when short, one entry per line when long.
std::string JoinList(const std::vector<std::string>& parts, size_t maxOnOneLine) {
    if (parts.empty()) return "[]";
    if (parts.size() <= maxOnOneLine) {
        std::string out = "[";
        for (size_t i = 0; i < parts.size(); ++i) out += (i ? ", " : "") + parts[i];
        return out + "]";
    }
    std::string out = "[\n";
    // TOML allows a comma after the last entry of an array, and line breaks inside an array even
    // when it sits in an inline table.
    for (const auto& p : parts) out += "    " + p + ",\n";
    return out + "]";
}

// `enc` decides which member of the field holds the data: i for whole numbers and booleans,
// otherwise f, s, ints, items, extras or rows. Reading another member would print a default
// instead of the value.
std::string Value(const FieldSchema& fs, const Field& f) {
    switch (fs.enc) {
        case Enc::Int32:
        case Enc::Byte:
            return IntValue(fs.enumKind, f.i);
        case Enc::Bool:
            return f.i ? "true" : "false";
        case Enc::Float:
            return FormatFloat(f.f);
        case Enc::String:
            return Escape(f.s);
        case Enc::ByteList:
        case Enc::IntList: {
            std::string out = "[";
            for (size_t k = 0; k < f.ints.size(); ++k)
                out += (k ? ", " : "") + IntValue(fs.enumKind, f.ints[k]);
            return out + "]";
        }
        case Enc::Item: {
            // at(0) throws on an empty list. DefaultRow gives Item, Extra and Struct fields their
            // one entry, so a field nobody wrote still prints with its default values.
            const Item& it = f.items.at(0);
            return "{ Id = " + IntValue(fs.enumKind, it.id) + ", Value = " + std::to_string(it.value) + " }";
        }
        case Enc::ItemList: {
            std::vector<std::string> parts;
            for (const auto& it : f.items)
                parts.push_back("{ Id = " + IntValue(fs.enumKind, it.id) +
                                ", Value = " + std::to_string(it.value) + " }");
            return JoinList(parts, 3);
        }
        case Enc::Extra: {
            const Extra& ex = f.extras.at(0);
            return "{ ID = " + IntValue(fs.enumKind, ex.id) + ", Param = " + std::to_string(ex.param) +
                   ", Value = " + std::to_string(ex.value) + " }";
        }
        case Enc::ExtraList: {
            std::vector<std::string> parts;
            for (const auto& ex : f.extras)
                parts.push_back("{ ID = " + IntValue(fs.enumKind, ex.id) + ", Param = " +
                                std::to_string(ex.param) + ", Value = " + std::to_string(ex.value) + " }");
            return JoinList(parts, 2);
        }
        case Enc::Rows: {
            std::vector<std::string> parts;
            for (const auto& r : f.rows) parts.push_back(Inline(r));
            // One row stays on the line of its key; from two rows on, each gets a line of its own.
            return JoinList(parts, 1);
        }
        case Enc::Struct:
            return Inline(f.rows.at(0));
    }
    return {};
}

// Relies on row.fields[i] belonging to schema->fields[i], as DefaultRow lays them out.
std::string Inline(const Row& row) {
    std::string out = "{ ";
    for (size_t i = 0; i < row.schema->fields.size(); ++i) {
        const auto& fs = row.schema->fields[i];
        out += (i ? ", " : "") + std::string(fs.name) + " = " + Value(fs, row.fields[i]);
    }
    return out + " }";
}

void WriteRow(std::string& out, const std::string& header, const Row& row) {
    out += "[[" + header + "]]\n";
    std::vector<size_t> subTables;
    for (size_t i = 0; i < row.schema->fields.size(); ++i) {
        const auto& fs = row.schema->fields[i];
        const auto& f = row.fields[i];
        // Sub-tables wait until the plain keys are out: in TOML a key after a [[a.b]] header
        // belongs to that b, no longer to a. An empty list has no header to write and goes through
        // Value like the plain keys.
        if (fs.subTables && !f.rows.empty()) {
            subTables.push_back(i);
            continue;
        }
        out += std::string(fs.name) + " = " + Value(fs, f) + "\n";
    }
    // TOML ties [[a.b]] to the latest [[a]], so a row's sub-tables must follow it before the next
    // row begins. Each level of recursion lengthens the header: a, a.b, a.b.c.
    for (size_t i : subTables) {
        const auto& fs = row.schema->fields[i];
        for (const auto& r : row.fields[i].rows) {
            out += "\n";
            WriteRow(out, header + "." + std::string(fs.name), r);
        }
    }
}

}  // namespace

// The title and the row counts are TOML comments, so they have no effect when the text is read
// back.
std::string Dump(const Table& table) {
    std::string out = "# " + std::string(table.schema->name) + " table\n";
    for (const auto& sec : table.sections) {
        out +=
            "# " + std::to_string(sec.rows.size()) + " [[" + std::string(sec.schema->tomlName) + "]] rows\n";
        for (const auto& row : sec.rows) {
            out += "\n";
            WriteRow(out, std::string(sec.schema->tomlName), row);
        }
        out += "\n";
    }
    return out;
}

}  // namespace tablec
