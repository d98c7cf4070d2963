// Table rows to bytes and back, walking the row layouts.
#include <cmath>
#include <stdexcept>

#include "data/FileStreamEx.h"
#include "tablec/Model.h"

namespace tablec {

namespace {

// Turns tables into the game's binary form and back by walking the field list of each row layout.
// The bytes hold neither field names nor type marks, so WriteRow and ReadRow must treat each
// encoding in the same order and with the same widths. Encode puts a row count before the rows of
// each section, and Decode reads the same sequence through Reader, which checks the bytes left
// before it reads. Data that cannot be read ends in a DecodeError, which Decode turns into an
// error text; data that is merely odd adds a warning and reading goes on.
void WriteRow(FileStreamEx& fs, const Row& row) {
    const auto& schema = *row.schema;
    for (size_t i = 0; i < schema.fields.size(); ++i) {
        const auto& fsch = schema.fields[i];
        const auto& f = row.fields[i];
        switch (fsch.enc) {
            case Enc::Int32:
                fs.WriteInt(f.i);
                break;
            case Enc::Bool:
                fs.WriteBool(f.i != 0);
                break;
            case Enc::Byte:
                fs.WriteByte(static_cast<uint8_t>(f.i));
                break;
            case Enc::Float:
                fs.WriteFloat(f.f);
                break;
            case Enc::String:
                fs.WriteString(f.s);
                break;
            case Enc::ByteList:
                fs.WriteInt(static_cast<int32_t>(f.ints.size()));
                for (int32_t v : f.ints) fs.WriteByte(static_cast<uint8_t>(v));
                break;
            case Enc::IntList:
                fs.WriteInt(static_cast<int32_t>(f.ints.size()));
                for (int32_t v : f.ints) fs.WriteInt(v);
                break;
            case Enc::Item:
                // A single Item has no count in front of it, unlike ItemList. The same difference
                // holds between Extra and ExtraList, and between Struct and Rows.
                fs.WriteInt(f.items.at(0).id);
                fs.WriteInt(f.items.at(0).value);
                break;
            case Enc::ItemList:
                fs.WriteInt(static_cast<int32_t>(f.items.size()));
                for (const auto& it : f.items) {
                    fs.WriteInt(it.id);
                    fs.WriteInt(it.value);
                }
                break;
            case Enc::Extra:
                fs.WriteInt(f.extras.at(0).id);
                fs.WriteInt(f.extras.at(0).param);
                fs.WriteInt(f.extras.at(0).value);
                break;
            case Enc::ExtraList:
                fs.WriteInt(static_cast<int32_t>(f.extras.size()));
                for (const auto& ex : f.extras) {
                    fs.WriteInt(ex.id);
                    fs.WriteInt(ex.param);
                    fs.WriteInt(ex.value);
                }
                break;
            case Enc::Rows:
                fs.WriteInt(static_cast<int32_t>(f.rows.size()));
                for (const auto& r : f.rows) WriteRow(fs, r);
                break;
            case Enc::Struct:
                WriteRow(fs, f.rows.at(0));
                break;
        }
    }
}

// A type of its own, so that Decode catches just the failures raised for bad data and lets other
// exceptions through.
struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The lead byte gives the number n of bytes that follow, and each of them adds six bits to cp. For
// C3 A9, n is 1 and cp starts at 3, then becomes 3 * 64 + 41 = 233, the letter é. Empty text is
// valid.
bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t n;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + n is the index of the character's last byte, so this catches a character cut off by
        // the end of the text.
        if (i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Rejects characters written with more bytes than they need: C0 80 gives 0, which fits in
        // one byte.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000)) return false;
        // Values above the Unicode range and the surrogate halves are not characters, even when
        // their bytes are well formed.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

// Reads strictly: a value cut short by the end of the file, a count that cannot fit in the
// bytes that remain, or a string length with its top bit set stops the dump with a message
// that says where it happened.
class Reader {
public:
    Reader(FileStreamEx& fs, std::vector<std::string>& warnings) : m_Fs(fs), m_Warnings(warnings) {}

    // It goes into each error and warning, so it has to be set before a read; otherwise the
    // message names the place of an earlier one.
    std::string where;  // "row 3 of card, field Name"

    // Called ahead of each read, so a short file ends in a message with the place and the byte
    // counts.
    void Need(size_t n, const char* what) {
        if (m_Fs.Remaining() < n)
            throw DecodeError("the file ends in the middle of " + where + " (" + what + " needs " +
                              std::to_string(n) + " bytes, " + std::to_string(m_Fs.Remaining()) + " left)");
    }
    int32_t Int() {
        Need(4, "a 32-bit value");
        return m_Fs.ReadInt();
    }
    uint8_t Byte() {
        Need(1, "a byte");
        return m_Fs.ReadByte();
    }
    bool Bool() {
        Need(1, "a bool");
        uint8_t b = m_Fs.ReadByte();
        // Any nonzero byte is accepted as true, but encoding the row again gives 1, so the round
        // trip would not reproduce the file exactly.
        if (b > 1) Warn("the bool byte " + std::to_string(b) + " reads as true and is written back as 1");
        return b != 0;
    }
    float Float() {
        Need(4, "a float");
        float v = m_Fs.ReadFloat();
        if (!std::isfinite(v))
            Warn(
                "the value is not a finite number; tablec accepts only finite numbers, so the dump "
                "compiles back only once it is changed");
        return v;
    }
    std::string String() {
        Need(2, "a string length");
        // The length is a signed 16-bit number, which limits a string to 32767 bytes. The bytes FF
        // FF read as -1 and are reported as 65535.
        int16_t len = m_Fs.ReadShort();
        if (len < 0)
            throw DecodeError("a string length with its top bit set (" +
                              std::to_string(static_cast<uint16_t>(len)) + " bytes) in " + where);
        Need(static_cast<size_t>(len), "the string's text");
        std::vector<uint8_t> raw = m_Fs.ReadBytes(len);
        std::string text(raw.begin(), raw.end());
        if (!IsValidUtf8(text)) throw DecodeError("a string that is not valid UTF-8 text in " + where);
        return text;
    }
    // A list count, bounded by what the remaining bytes can hold.
    int32_t Count(size_t minElementBytes) {
        int32_t n = Int();
        if (n < 0) {
            Warn("the list count " + std::to_string(n) + " reads as an empty list and is written back as 0");
            return 0;
        }
        // Stops a damaged count before the caller loops over it: 1000 entries of 8 bytes need
        // 8000, which cannot fit in 20. The product is taken in 64 bits so that it does not wrap.
        if (minElementBytes > 0 && static_cast<uint64_t>(n) * minElementBytes > m_Fs.Remaining())
            throw DecodeError(where + " declares " + std::to_string(n) + " entries of at least " +
                              std::to_string(minElementBytes) + " bytes, but only " +
                              std::to_string(m_Fs.Remaining()) + " bytes are left");
        return n;
    }
    void Warn(const std::string& text) { m_Warnings.push_back(where + ": " + text); }
    size_t Remaining() const { return m_Fs.Remaining(); }

private:
    FileStreamEx& m_Fs;
    std::vector<std::string>& m_Warnings;
};

// Starts from a default row, which supplies the one element that Item, Extra and Struct fields
// fill in by index; list fields are appended to instead.
Row ReadRow(Reader& rd, const RowSchema& schema, const std::string& rowWhere) {
    Row row = DefaultRow(schema);
    row.label = rowWhere;
    for (size_t i = 0; i < schema.fields.size(); ++i) {
        const auto& fsch = schema.fields[i];
        auto& f = row.fields[i];
        // The binary form stores each field of the layout, so none counts as left out.
        f.present = true;
        rd.where = rowWhere + ", field " + std::string(fsch.name);
        switch (fsch.enc) {
            case Enc::Int32:
                f.i = rd.Int();
                break;
            case Enc::Bool:
                f.i = rd.Bool() ? 1 : 0;
                break;
            case Enc::Byte:
                f.i = rd.Byte();
                break;
            case Enc::Float:
                f.f = rd.Float();
                break;
            case Enc::String:
                f.s = rd.String();
                break;
            case Enc::ByteList: {
                int32_t n = rd.Count(1);
                for (int32_t k = 0; k < n; ++k) f.ints.push_back(rd.Byte());
                break;
            }
            case Enc::IntList: {
                int32_t n = rd.Count(4);
                for (int32_t k = 0; k < n; ++k) f.ints.push_back(rd.Int());
                break;
            }
            case Enc::Item: {
                f.items[0].id = rd.Int();
                f.items[0].value = rd.Int();
                break;
            }
            case Enc::ItemList: {
                int32_t n = rd.Count(8);
                for (int32_t k = 0; k < n; ++k) {
                    Item it;
                    it.id = rd.Int();
                    it.value = rd.Int();
                    f.items.push_back(it);
                }
                break;
            }
            case Enc::Extra: {
                f.extras[0].id = rd.Int();
                f.extras[0].param = rd.Int();
                f.extras[0].value = rd.Int();
                break;
            }
            case Enc::ExtraList: {
                int32_t n = rd.Count(12);
                for (int32_t k = 0; k < n; ++k) {
                    Extra ex;
                    ex.id = rd.Int();
                    ex.param = rd.Int();
                    ex.value = rd.Int();
                    f.extras.push_back(ex);
                }
                break;
            }
            case Enc::Rows: {
                // The smallest size of a nested row bounds the count, since its strings and lists
                // may be empty.
                int32_t n = rd.Count(fsch.nested->MinBytes());
                // A copy is needed because reading an entry overwrites rd.where; without it, the
                // second entry's label would be built on the last field of the first.
                std::string fieldWhere = rd.where;
                for (int32_t k = 0; k < n; ++k)
                    f.rows.push_back(
                        ReadRow(rd, *fsch.nested, fieldWhere + " entry " + std::to_string(k + 1)));
                break;
            }
            case Enc::Struct:
                f.rows[0] = ReadRow(rd, *fsch.nested, rd.where);
                break;
        }
    }
    return row;
}

}  // namespace

// Writes one row alone, without the row count that Encode places before a section.
void EncodeRow(FileStreamEx& fs, const Row& row) {
    WriteRow(fs, row);
}

std::vector<uint8_t> Encode(const Table& table) {
    FileStreamEx fs;
    fs.Open();
    for (const auto& section : table.sections) {
        // The count is written even for a section without rows, as Decode expects one for each
        // section of the layout.
        fs.WriteInt(static_cast<int32_t>(section.rows.size()));
        for (const auto& row : section.rows) WriteRow(fs, row);
    }
    return fs.ToBytes();
}

// Returns nothing and sets error when the bytes do not fit the layout. Warnings gathered up to
// that point remain in the list. The table keeps pointers into schema, so schema must outlive it.
std::optional<Table> Decode(const TableSchema& schema, std::span<const uint8_t> bytes, std::string& error,
                            std::vector<std::string>& warnings) {
    Table table;
    table.schema = &schema;
    if (bytes.empty()) {
        error = "the file is empty; even a table without rows holds its row count (4 bytes)";
        return std::nullopt;
    }
    FileStreamEx fs;
    fs.Open(bytes);
    Reader rd(fs, warnings);
    try {
        for (const auto& section : schema.sections) {
            rd.where = "the row count of [[" + std::string(section.tomlName) + "]]";
            // The row count is bounded by the smallest possible row, just like the nested lists.
            int32_t n = rd.Count(section.row->MinBytes());
            Section sec;
            sec.schema = &section;
            for (int32_t k = 0; k < n; ++k)
                sec.rows.push_back(ReadRow(rd, *section.row,
                                           std::string(section.tomlName) + " row " + std::to_string(k + 1)));
            table.sections.push_back(std::move(sec));
        }
        // Bytes left over mean that the layout did not match the data, even though each single
        // read succeeded, so the result is refused.
        if (rd.Remaining() > 0)
            throw DecodeError(std::to_string(rd.Remaining()) +
                              " bytes are left after the last row; is this really a " +
                              std::string(schema.name) + " table?");
    } catch (const DecodeError& e) {
        error = e.what();
        return std::nullopt;
    }
    return table;
}

}  // namespace tablec
