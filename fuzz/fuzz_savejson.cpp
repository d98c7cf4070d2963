// Feeds arbitrary bytes to the save file's readers: the file decoding (byte-order mark, Base64,
// cipher, also while deciphering on worker threads) and the JSON reader with its checks. The
// JSON reader must accept exactly what a long-trusted reader accepts, and whatever reads as a
// save must write back to text that reads as the same save.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/CryptConvert.h"
#include "logic/datarecord/DataRecordLogic.h"
#include "logic/datarecord/JsonScan.h"
#include "logic/datarecord/RecordJson.h"
#include "logic/datarecord/SaveCheck.h"

namespace {

struct Accept {
    bool Null() { return true; }
    bool Bool(bool) { return true; }
    bool Integer(int64_t) { return true; }
    bool Unsigned(uint64_t) { return true; }
    bool Float(double, std::string_view) { return true; }
    bool String(std::string_view) { return true; }
    bool Key(std::string_view) { return true; }
    bool StartObject() { return true; }
    bool EndObject() { return true; }
    bool StartArray() { return true; }
    bool EndArray() { return true; }
};

// The same verdict as the trusted reader, but where the save reader is stricter or kinder on
// purpose: form feeds and vertical tabs around the value are white space to it, nesting stops
// at 32 levels, and a NUL byte does not end the text (the trusted reader stops there and
// ignores whatever follows).
void SameVerdict(std::string_view text) {
    if (text.find_first_of(std::string_view("\f\v\0", 3)) != std::string_view::npos) return;
    Accept accept;
    WholeText whole(text);
    const jsonscan::Result ours = jsonscan::Scan(whole, accept, 32);
    if (!ours.ok && ours.error.rfind("nests deeper", 0) == 0) return;
    if (ours.ok != nlohmann::json::accept(text)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    (void)DataRecordLogic::DecodeFileText(text, error);
    {
        // Deciphered while it is read, the text is the one a whole pass gives.
        const auto whole = CryptConvert::Decrypt(text);
        auto stream = CryptConvert::DecryptStream(text);
        size_t n = 0;
        while (stream->Has(n)) ++n;
        const std::string streamed(stream->Data() ? stream->Data() : "", n);
        const bool ok = stream->Finish(&error);
        if (ok && whole && streamed != *whole) __builtin_trap();
        if (whole && !ok && !stream->NotBase64()) __builtin_trap();
    }
    SameVerdict(text);
    auto record = RecordJson::Read(text, error);
    if (!record) return 0;
    (void)RecordJson::Validate(**record, error);
    // The player check mends once: what it let through needs no mending a second time.
    std::vector<std::string> notes;
    const bool checked = SaveCheck::Player(**record, notes, error);
    const std::string written = RecordJson::Write(**record);
    auto again = RecordJson::Read(written, error);
    if (!again || RecordJson::Write(**again) != written) __builtin_trap();
    if (checked) {
        notes.clear();
        if (!SaveCheck::Player(**again, notes, error) || !notes.empty()) __builtin_trap();
    }
    return 0;
}
