/*
 * Looks up row fields by name, builds empty rows shaped by a schema, and gathers errors and
 * warnings into text. A row keeps its fields in the order of its schema, which lets a position
 * found in the schema serve as an index into the row. Diagnostics collect in one list in the order
 * they are reported. Sorting rearranges that list in place, so it has to come before the text is
 * taken if the text is to follow the files.
 */
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <tuple>

#include "tablec/Model.h"

namespace tablec {

// A name the schema lacks throws instead of giving an empty field, so callers use the result
// untested.
const Field& Row::Get(std::string_view name) const {
    int i = schema->FieldIndex(name);
    if (i < 0) throw std::logic_error("no field " + std::string(name) + " in " + std::string(schema->name));
    return fields[static_cast<size_t>(i)];
}

Field& Row::Get(std::string_view name) {
    // Casting const away is allowed here because *this is not const in this overload.
    return const_cast<Field&>(static_cast<const Row&>(*this).Get(name));
}

Row DefaultRow(const RowSchema& schema) {
    Row row;
    row.schema = &schema;
    row.fields.resize(schema.fields.size());
    for (size_t i = 0; i < schema.fields.size(); ++i) {
        const auto& fs = schema.fields[i];
        auto& f = row.fields[i];
        // These three kinds hold exactly one entry, which readers take with at(0) or front(); list
        // kinds start empty.
        if (fs.enc == Enc::Item) f.items.resize(1);
        if (fs.enc == Enc::Extra) f.extras.resize(1);
        if (fs.enc == Enc::Struct) f.rows.push_back(DefaultRow(*fs.nested));
    }
    return row;
}

const Section* Table::FindSection(std::string_view tomlName) const {
    for (const auto& s : sections)
        if (s.schema->tomlName == tomlName) return &s;
    return nullptr;
}

std::string Diagnostic::Format() const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    out += error ? ": error: " : ": warning: ";
    out += message;
    return out;
}

void Diagnostics::Error(const std::string& file, int line, std::string message, Cause cause) {
    m_All.push_back({file, line, true, std::move(message), cause});
    ++m_Errors;
}

void Diagnostics::Warning(const std::string& file, int line, std::string message) {
    m_All.push_back({file, line, false, std::move(message), Cause::Row});
}

std::string Diagnostics::Text() const {
    std::string out;
    for (const auto& d : m_All) out += d.Format() + "\n";
    return out;
}

void Diagnostics::SortByFile(const std::vector<std::string>& files) {
    // Cause ranks first, then the file's place in `files`, then the line. Files not listed share
    // the rank files.size(), so they come last, mixed together by line.
    auto rank = [&](const Diagnostic& d) {
        auto it = std::find(files.begin(), files.end(), d.file);
        return std::make_tuple(d.cause, static_cast<size_t>(it - files.begin()), d.line);
    };
    std::stable_sort(m_All.begin(), m_All.end(),
                     [&](const Diagnostic& a, const Diagnostic& b) { return rank(a) < rank(b); });
}

namespace {

std::string Count(int n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

std::string ErrorsAndWarnings(int errors, int warnings) {
    std::string out;
    if (errors) out = Count(errors, "error");
    if (warnings) out += (out.empty() ? "" : ", ") + Count(warnings, "warning");
    return out;
}

}  // namespace

std::string Diagnostics::Counts(const std::vector<std::string>& files) const {
    if (m_All.empty()) return "";
    std::vector<std::string> order = files;
    // Files with diagnostics that the caller did not list go to the end, so the parts add up to
    // the total.
    for (const auto& d : m_All)
        if (std::find(order.begin(), order.end(), d.file) == order.end()) order.push_back(d.file);
    std::string perFile;
    for (const auto& file : order) {
        int errors = 0, warnings = 0;
        for (const auto& d : m_All)
            if (d.file == file) ++(d.error ? errors : warnings);
        if (!errors && !warnings) continue;
        // Gives text such as "2 errors, 1 warning (a.toml: 2 errors; b.toml: 1 warning)", without
        // folders.
        std::string name = std::filesystem::path(file).filename().string();
        perFile += (perFile.empty() ? "" : "; ") + name + ": " + ErrorsAndWarnings(errors, warnings);
    }
    return ErrorsAndWarnings(ErrorCount(), WarningCount()) + " (" + perFile + ")";
}

}  // namespace tablec
