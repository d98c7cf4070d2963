// The content compiler on arbitrary text, read as each of the eleven table sources and then
// checked across tables and reported on: every problem must come out as a message, never as a
// crash.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tablec/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    tablec::Diagnostics diags;
    std::vector<tablec::Table> tables;
    tables.reserve(tablec::Tables().size());
    std::map<std::string, const tablec::Table*> byName;
    for (const auto& schema : tablec::Tables()) {
        if (auto t = tablec::ParseSource(schema, text, std::string(schema.name) + ".toml", diags)) {
            tables.push_back(std::move(*t));
            byName[std::string(schema.name)] = &tables.back();
        }
    }
    tablec::Validate(byName, diags);
    (void)tablec::Report(byName);
    for (const auto& t : tables) (void)tablec::Encode(t);
    return 0;
}
