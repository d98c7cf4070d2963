// Feeds arbitrary bytes to the save file's readers: the file decoding (byte-order mark, Base64,
// cipher) and the JSON reader with its checks. Whatever reads as a save must write back to text
// that reads as the same save.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "logic/datarecord/DataRecordLogic.h"
#include "logic/datarecord/RecordJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    (void)DataRecordLogic::DecodeFileText(text, error);
    auto record = RecordJson::Read(text, error);
    if (!record) return 0;
    (void)RecordJson::Validate(**record, error);
    const std::string written = RecordJson::Write(**record);
    auto again = RecordJson::Read(written, error);
    if (!again || RecordJson::Write(**again) != written) __builtin_trap();
    return 0;
}
