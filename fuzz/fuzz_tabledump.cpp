// The dump tool on arbitrary bytes, read as each of the eleven tables: it must never crash,
// and whatever it reads without a remark must compile back to exactly the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "tablec/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    for (const auto& schema : tablec::Tables()) {
        std::string error;
        std::vector<std::string> warnings;
        auto table = tablec::Decode(schema, bytes, error, warnings);
        if (!table) continue;
        std::string source = tablec::Dump(*table);
        tablec::Diagnostics diags;
        auto again = tablec::ParseSource(schema, source, "dump.toml", diags);
        // Floats that are not finite are refused by the compiler on purpose.
        if (!again || diags.HasErrors()) {
            if (source.find("nan") != std::string::npos || source.find("inf") != std::string::npos) continue;
            std::abort();
        }
        if (warnings.empty() && tablec::Encode(*again) != std::vector<uint8_t>(bytes.begin(), bytes.end()))
            std::abort();
    }
    return 0;
}
