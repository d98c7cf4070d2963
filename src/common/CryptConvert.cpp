/*
 * Turns text into two-key Triple-DES cipher text in Base64 and back, either in one call or as
 * streams that work while the text is still being read or written. The key is resolved once into
 * state shared under a lock, and its length is checked before a cipher runs. Both directions cut
 * their data at 24-byte marks, where cipher blocks (8 bytes) and Base64 groups (3 bytes) both end,
 * so threads can work on the pieces separately. Only the last piece carries padding, and the
 * results join in text order, whichever thread finishes first.
 */
#include "common/CryptConvert.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "common/GameFunc.h"
#include "common/Log.h"

namespace {

// Guards the three variables below. It is not recursive, so a function holding it must not call
// Key().
std::mutex s_KeyLock;
std::string s_Key;
// False until the first Key() call, which reads the settings once; an empty SetKey puts it back to
// false.
bool s_KeyResolved = false;
CryptConvert::KeySource s_KeySource = CryptConvert::KeySource::Default;

// Cuts blanks from both ends, among them the "\r" that getline leaves on a line ending in "\r\n".
// A text of blanks only comes back empty.
std::string Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t begin = 0, end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

// The key from the settings: the environment first, then the settings file, then the default.
std::string ResolveKey(CryptConvert::KeySource& source) {
    source = CryptConvert::KeySource::Environment;
    // A variable that is set but empty counts as not set. A value of the wrong length is still
    // returned here, so that KeyProblem can report it instead of another key quietly taking its
    // place.
    if (const char* env = std::getenv(std::string(CryptConvert::KEY_ENV).c_str()); env && *env) return env;
    source = CryptConvert::KeySource::Default;
    // Without a save folder there is no settings file either (never one in the current folder).
    if (GameFunc::GetWritableDir().empty()) return std::string(CryptConvert::DEFAULT_KEY);
    std::ifstream file(GameFunc::GetWritableDir() + std::string(CryptConvert::SETTINGS_FILE));
    std::string line;
    // The first usable line wins. "key = abc" gives "abc"; "keys=abc" leaves the rest "s=abc",
    // which does not start with "=", and is passed over, as is "key=" with nothing after it. A
    // missing file skips the loop.
    while (file && std::getline(file, line)) {
        const std::string trimmed = Trim(line);
        if (trimmed.rfind("key", 0) != 0) continue;
        const std::string rest = Trim(std::string_view(trimmed).substr(3));
        if (rest.empty() || rest[0] != '=') continue;
        std::string value = Trim(std::string_view(rest).substr(1));
        if (!value.empty()) {
            source = CryptConvert::KeySource::SettingsFile;
            return value;
        }
    }
    return std::string(CryptConvert::DEFAULT_KEY);
}

// Lets the unique_ptr in CipherPiece release the context on every way out, the failing ones
// included.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Runs the cipher over one piece. Only the last piece carries the padding.
bool CipherPiece(const std::string& key, std::string_view input, bool encrypt, bool last, unsigned char* out,
                 size_t& written, std::string& error) {
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) {
        error = "the cipher could not be created";
        return false;
    }
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    // OpenSSL takes 16 bytes from the key pointer without being told its length, so callers must
    // check the size first. ECB uses no initialisation vector, hence the second nullptr.
    if (EVP_CipherInit_ex(ctx.get(), EVP_des_ede_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1) {
        error = "Triple-DES is not available";
        return false;
    }
    // With padding left on, a middle piece would gain a block when enciphered, and its last block
    // would be held back and checked for padding when deciphered. With it off, a piece of whole
    // blocks yields exactly as many bytes as it was given, so neighbours can write side by side
    // into one buffer.
    if (!last) EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    written = 0;
    int n = 0;
    // In slices, so that an int never overflows on a huge input.
    constexpr size_t kSlice = size_t{1} << 28;
    for (size_t at = 0; at < input.size(); at += kSlice) {
        const size_t len = std::min(kSlice, input.size() - at);
        // The slice size is a multiple of 8, so no block is split between two calls. When the
        // padded last piece is deciphered, the final block stays in the context until the Final
        // call below, so n can be smaller than len.
        if (EVP_CipherUpdate(ctx.get(), out + written, &n,
                             reinterpret_cast<const unsigned char*>(input.data() + at),
                             static_cast<int>(len)) != 1) {
            error = "the cipher failed";
            return false;
        }
        written += static_cast<size_t>(n);
    }
    // Writes or removes the padding of the last piece. For a middle piece it writes nothing and
    // fails if the input was not a whole number of blocks.
    if (EVP_CipherFinal_ex(ctx.get(), out + written, &n) != 1) {
        error = encrypt ? "the cipher failed" : "bad padding (a wrong key or a damaged file)";
        return false;
    }
    written += static_cast<size_t>(n);
    return true;
}

// What a tool may put between the groups of a Base64 text.
constexpr std::string_view kBase64Space = " \t\r\n";

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet: "A" gives 0, "/" gives 63 and other characters -1, "=" among them. With
// 256 entries, any byte can be an index without a range check.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

// Standard Base64 of `bytes` into `out` (room for (size + 2) / 3 * 4 characters); returns the
// characters written.
size_t EncodeBase64Into(std::string_view bytes, char* out) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t i = 0, o = 0;
    // Three bytes become four 6-bit indexes: "Man" is 0x4D616E, which splits into 19, 22, 5, 46
    // and is written "TWFu".
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        out[o++] = kAlphabet[(v >> 18) & 63];
        out[o++] = kAlphabet[(v >> 12) & 63];
        out[o++] = kAlphabet[(v >> 6) & 63];
        out[o++] = kAlphabet[v & 63];
    }
    // One or two bytes are left over. Missing bits count as zero and "=" fills the group: "M"
    // gives 19 and 16, written "TQ==".
    if (i < bytes.size()) {
        uint32_t v = uint32_t{in[i]} << 16;
        if (i + 1 < bytes.size()) v |= uint32_t{in[i + 1]} << 8;
        out[o++] = kAlphabet[(v >> 18) & 63];
        out[o++] = kAlphabet[(v >> 12) & 63];
        out[o++] = i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out[o++] = '=';
    }
    return o;
}

// Decodes whole groups of four characters into `out`; "=" is allowed only as the padding of
// the text's last group (`last`). False at the first character that is not Base64.
bool DecodeBase64Into(std::string_view text, bool last, unsigned char* out, size_t& written) {
    // The text's length must be a multiple of 4, since the loop reads whole groups, and `out`
    // needs three bytes for each group even where padding makes the result shorter.
    size_t padding = 0;
    if (last && !text.empty() && text.back() == '=') ++padding;
    if (last && text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    size_t o = 0;
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool final = last && i + 4 == text.size();
        uint32_t v = 0;
        for (size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            int8_t d;
            // "=" passes only in the places counted as padding. In "TQ=A" the count is 1, so only
            // the fourth place may hold it; the "=" in the third falls through to the table and is
            // refused.
            if (c == '=' && final && j >= 4 - padding) {
                d = 0;
            } else {
                d = kDecode[static_cast<unsigned char>(c)];
                if (d < 0) return false;
            }
            v = (v << 6) | static_cast<uint32_t>(d);
        }
        out[o++] = static_cast<unsigned char>((v >> 16) & 0xFF);
        out[o++] = static_cast<unsigned char>((v >> 8) & 0xFF);
        out[o++] = static_cast<unsigned char>(v & 0xFF);
    }
    // Padding was decoded as zero bytes, which are dropped here: "TQ==" stores 3 bytes and reports
    // 3 - 2 = 1.
    written = o - padding;
    return true;
}

// Runs `work(i)` for every piece, the pieces side by side on their own threads.
template <class Work>
void SideBySide(size_t pieces, Work&& work) {
    if (pieces == 1) {
        work(0);
        return;
    }
    std::vector<std::thread> workers;
    // The calling thread takes piece 0 itself, so one thread fewer is started. Returning only
    // after every join keeps the caller's locals, which the work captures by reference, alive for
    // all workers.
    workers.reserve(pieces - 1);
    for (size_t i = 1; i < pieces; ++i) workers.emplace_back(work, i);
    work(0);
    for (auto& worker : workers) worker.join();
}

// How many pieces a text of `bytes` is cut into: one per core, up to 8, none smaller than 128 KiB.
size_t PieceCount(size_t bytes) {
    constexpr size_t kPieceMin = size_t{128} << 10;
    // hardware_concurrency may return 0 when the count is unknown; the result must be at least 1,
    // because callers divide by it.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min<size_t>({cores, 8, bytes / kPieceMin + 1});
}

std::optional<std::string> RunCipher(std::string_view input, bool encrypt, std::string* error) {
    const std::string& key = CryptConvert::Key();
    // CipherPiece relies on this length check. The reference from Key() is then read by all
    // workers without the lock, so SetKey must not run during a cipher call.
    if (key.size() != 16) {
        if (error) *error = CryptConvert::KeyProblem();
        return std::nullopt;
    }
    if (!encrypt && input.size() % 8 != 0) {
        if (error) *error = "the cipher text is not a whole number of blocks";
        return std::nullopt;
    }
    // Electronic-codebook blocks stand alone, so a large save is enciphered in pieces side by
    // side; the bytes are the same as in one pass.
    size_t pieces = PieceCount(input.size());
    const size_t blocks = input.size() / 8;
    // Rounded down to whole blocks, the last piece taking the remainder. With 8 cores, 1,000,000
    // bytes make 8 pieces of 15,625 blocks, or 125,000 bytes each.
    const size_t perPiece = (blocks / pieces) * 8;
    if (perPiece == 0) pieces = 1;
    std::string out;
    // The spare 16 bytes hold the padding block the last piece adds when enciphering, and give the
    // cipher room while it works.
    out.resize(input.size() + 16);
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    std::vector<size_t> written(pieces, 0);
    std::vector<std::string> errors(pieces);
    // A vector of char rather than bool: vector<bool> packs its flags into shared bytes, so
    // threads setting neighbouring flags would race.
    std::vector<char> ok(pieces, 0);
    SideBySide(pieces, [&](size_t i) {
        const size_t begin = i * perPiece;
        const bool last = i + 1 == pieces;
        const size_t len = last ? input.size() - begin : perPiece;
        ok[i] = CipherPiece(key, input.substr(begin, len), encrypt, last, outBytes + begin, written[i],
                            errors[i]);
    });
    for (size_t i = 0; i < pieces; ++i) {
        if (!ok[i]) {
            if (error) *error = errors[i];
            return std::nullopt;
        }
    }
    // Each earlier piece filled exactly perPiece bytes, so only the last one's length has to be
    // looked up. Enciphering an empty input still gives one block of 8 bytes.
    out.resize((pieces - 1) * perPiece + written[pieces - 1]);
    return out;
}

}  // namespace

const std::string& CryptConvert::Key() {
    // The lock covers the resolving, not later use of the returned reference; a SetKey changes the
    // very string that callers are holding.
    std::lock_guard lock(s_KeyLock);
    if (!s_KeyResolved) {
        s_Key = ResolveKey(s_KeySource);
        s_KeyResolved = true;
    }
    return s_Key;
}

CryptConvert::KeySource CryptConvert::CurKeySource() {
    // Makes sure the source has been determined, and does so before taking the lock, which Key()
    // takes itself.
    Key();
    std::lock_guard lock(s_KeyLock);
    return s_KeySource;
}

std::string CryptConvert::KeyProblem() {
    const std::string& key = Key();
    if (key.size() == 16) return {};
    std::string where;
    switch (CurKeySource()) {
        case KeySource::Environment:
            where = "the save key in the environment variable " + std::string(KEY_ENV);
            break;
        case KeySource::SettingsFile:
            where = "the save key in " + std::string(SETTINGS_FILE) + " of the save folder";
            break;
        case KeySource::Given:
            where = "the save key given";
            break;
        case KeySource::Default:
            where = "the built-in save key";
            break;
    }
    // Its length says what is wrong with it; the key itself is never shown.
    return where + " is " + std::to_string(key.size()) + " bytes long, not 16";
}

void CryptConvert::SetKey(std::string key) {
    std::lock_guard lock(s_KeyLock);
    s_Key = std::move(key);
    // An empty key withdraws the given one: the next Key() call reads the settings again and
    // overwrites the source set below.
    s_KeyResolved = !s_Key.empty();
    s_KeySource = KeySource::Given;
}

std::string CryptConvert::ToBase64(std::string_view bytes) {
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    out.resize(EncodeBase64Into(bytes, out.data()));
    return out;
}

std::optional<std::string> CryptConvert::FromBase64(std::string_view text) {
    // Whole groups are what DecodeBase64Into needs. Line breaks are not removed here as Decrypt
    // does, so wrapped text is refused.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    size_t written = 0;
    if (!DecodeBase64Into(text, true, reinterpret_cast<unsigned char*>(out.data()), written))
        return std::nullopt;
    out.resize(written);
    return out;
}

bool CryptConvert::IsValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes could be
        // read.
        if (i + len > n) return false;
        for (size_t j = 1; j < len; ++j) {
            if ((s[i + j] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC builds 0x2, 0x82, then 0x20AC.
            cp = (cp << 6) | (s[i + j] & 0x3F);
        }
        // Refuses code points written longer than needed, such as C0 80 for 0, as well as
        // surrogates and values beyond the Unicode range.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

std::optional<std::string> CryptConvert::EncryptBytes(std::string_view bytes, std::string* error) {
    return RunCipher(bytes, true, error);
}

// Works on raw cipher blocks: no Base64 is expected, and the result is not tested for UTF-8 as in
// Decrypt. Empty input fails, for there is no padding block to remove.
std::optional<std::string> CryptConvert::DecryptBytes(std::string_view bytes, std::string* error) {
    return RunCipher(bytes, false, error);
}

namespace {

const std::string* UsableKey(std::string* error) {
    const std::string& key = CryptConvert::Key();
    if (key.size() == 16) return &key;
    if (error) *error = CryptConvert::KeyProblem();
    return nullptr;
}

}  // namespace

// Each piece is enciphered and put into Base64 on its own thread: a piece of whole 24-byte
// groups is whole cipher blocks and whole Base64 groups, so the pieces join into exactly the
// text one pass would write.
std::optional<std::string> CryptConvert::Encrypt(std::string_view text, std::string_view prefix) {
    std::string error;
    const std::string* key = UsableKey(&error);
    if (!key) {
        Log::Error("CryptConvert Encrypt failed: " + error);
        return std::nullopt;
    }
    const size_t cipherBytes = (text.size() / 8 + 1) * 8;  // PKCS#7 always pads
    size_t pieces = PieceCount(text.size());
    // With 8 cores, 1,000,000 bytes give 41,666 groups, 5,208 for each piece, so perPiece is
    // 124,992 and the last piece takes 125,056.
    const size_t perPiece = (text.size() / 24 / pieces) * 24;
    if (perPiece == 0) pieces = 1;
    std::string out(prefix.size() + (cipherBytes + 2) / 3 * 4, '\0');
    std::copy(prefix.begin(), prefix.end(), out.begin());
    char* base64 = out.data() + prefix.size();
    std::vector<std::string> errors(pieces);
    std::vector<char> ok(pieces, 0);
    SideBySide(pieces, [&](size_t i) {
        const size_t begin = i * perPiece;
        const bool last = i + 1 == pieces;
        const size_t len = last ? text.size() - begin : perPiece;
        std::string cipher(len + 16, '\0');
        size_t written = 0;
        ok[i] = CipherPiece(*key, text.substr(begin, len), true, last,
                            reinterpret_cast<unsigned char*>(cipher.data()), written, errors[i]);
        // Three cipher bytes make four characters, so piece i starts at begin / 3 * 4; with pieces
        // of 124,992 bytes, piece 1 starts at character 166,656.
        if (ok[i]) EncodeBase64Into(std::string_view(cipher.data(), written), base64 + begin / 3 * 4);
    });
    for (size_t i = 0; i < pieces; ++i) {
        if (!ok[i]) {
            Log::Error("CryptConvert Encrypt failed: " + errors[i]);
            return std::nullopt;
        }
    }
    return out;
}

namespace {

// Base64 and the cipher in one pass per piece, the pieces side by side. False with the reason;
// `notBase64` tells a text with a stray character from one that deciphers wrongly.
std::optional<std::string> DecodeAndDecipher(std::string_view text, const std::string& key,
                                             std::string* error, bool& notBase64) {
    // When this is set, `error` is left untouched and the caller supplies the message.
    notBase64 = false;
    if (text.size() % 4 != 0) {
        notBase64 = true;
        return std::nullopt;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    // The cipher length follows from the text length alone, before anything is decoded: 12
    // characters ending in one "=" hold 9 - 1 = 8 bytes, a single block.
    const size_t bytes = text.size() / 4 * 3 - padding;
    if (bytes % 8 != 0) {
        if (error) *error = "the cipher text is not a whole number of blocks";
        return std::nullopt;
    }
    size_t pieces = PieceCount(bytes);
    const size_t perPiece = (bytes / 24 / pieces) * 24;
    if (perPiece == 0) pieces = 1;
    std::string out(bytes + 16, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    std::vector<size_t> written(pieces, 0);
    std::vector<std::string> errors(pieces);
    std::vector<char> ok(pieces, 0), base64(pieces, 1);
    SideBySide(pieces, [&](size_t i) {
        const bool last = i + 1 == pieces;
        const size_t from = i * perPiece / 3 * 4;
        const std::string_view slice = last ? text.substr(from) : text.substr(from, perPiece / 3 * 4);
        std::string cipher(slice.size() / 4 * 3, '\0');
        size_t cipherBytes = 0;
        // Only the last slice may contain "="; in an earlier one it counts as a stray character.
        if (!DecodeBase64Into(slice, last, reinterpret_cast<unsigned char*>(cipher.data()), cipherBytes)) {
            base64[i] = 0;
            return;
        }
        ok[i] = CipherPiece(key, std::string_view(cipher.data(), cipherBytes), false, last,
                            outBytes + i * perPiece, written[i], errors[i]);
    });
    // Results are checked in text order, so the same damaged text gives the same message however
    // the threads were timed.
    for (size_t i = 0; i < pieces; ++i) {
        if (!base64[i]) {
            notBase64 = true;
            return std::nullopt;
        }
        if (!ok[i]) {
            if (error) *error = errors[i];
            return std::nullopt;
        }
    }
    out.resize((pieces - 1) * perPiece + written[pieces - 1]);
    return out;
}

}  // namespace

std::optional<std::string> CryptConvert::Decrypt(std::string_view text, std::string* error) {
    const std::string* key = UsableKey(error);
    if (!key) return std::nullopt;
    // Tools that write Base64 commonly break it into lines; the breaks carry nothing. They go
    // before anything is counted: a wrapped text's length says nothing of its blocks.
    std::string joined;
    if (text.find_first_of(kBase64Space) != std::string_view::npos) {
        joined.reserve(text.size());
        for (char c : text)
            if (kBase64Space.find(c) == std::string_view::npos) joined += c;
        // The view now points into `joined`, which therefore has to live until the end of the
        // function.
        text = joined;
    }
    bool notBase64 = false;
    auto plain = DecodeAndDecipher(text, *key, error, notBase64);
    if (notBase64) {
        if (error) *error = "the text is not Base64";
        return std::nullopt;
    }
    if (!plain) return std::nullopt;
    // A wrong key can leave bytes that look like valid padding by chance; this test catches most
    // such results.
    if (!IsValidUtf8(*plain)) {
        if (error) *error = "the deciphered text is not UTF-8 (a wrong key or a damaged file)";
        return std::nullopt;
    }
    return plain;
}

// ---------------------------------------------------------------------------------------------
// Deciphering while the text is read

std::unique_ptr<DecipherStream> CryptConvert::DecryptStream(std::string_view text) {
    // A stream is returned even when the key is unusable; the reason then comes out of Finish.
    // Unlike Decrypt, the stream does not test the plain text for UTF-8.
    std::string error;
    const std::string* key = UsableKey(&error);
    auto stream = std::unique_ptr<DecipherStream>(new DecipherStream(text, key ? *key : std::string()));
    if (!key) {
        stream->m_Failed = true;
        stream->m_Error = error;
    }
    return stream;
}

DecipherStream::DecipherStream(std::string_view text, const std::string& key) : m_Text(text), m_Key(key) {
    if (key.empty()) return;  // failed by the caller
    const auto fail = [&](std::string why, bool base64) {
        m_Failed = true;
        m_NotBase64 = base64;
        m_Error = std::move(why);
    };
    // Line breaks leave the text for Decrypt to join; its length alone could pass for whole
    // groups and blocks and be refused for the wrong reason.
    if (text.find_first_of(kBase64Space) != std::string_view::npos || text.size() % 4 != 0) {
        fail("the text is not Base64", true);
        return;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    const size_t bytes = text.size() / 4 * 3 - padding;
    if (bytes % 8 != 0) {
        fail("the cipher text is not a whole number of blocks", false);
        return;
    }
    // A few pieces per worker, each of whole 24-byte groups (whole cipher blocks and whole
    // Base64 groups), handed out front to back so the reader can follow close behind.
    const size_t workers = PieceCount(bytes);
    // With 8 workers, 1,000,000 bytes give 41,666 / 32 = 1,302 groups, so chunks of 31,248 bytes.
    // That makes 32 chunks, the last one 64 bytes longer. Too short a text gives 0 and becomes one
    // chunk.
    m_Chunk = (bytes / 24 / (workers * 4)) * 24;
    m_Chunks = m_Chunk == 0 ? 1 : bytes / m_Chunk;
    if (m_Chunk == 0) m_Chunk = bytes;
    // Sized once, before any worker starts: workers write into this buffer and m_Data points at
    // it, so it must not be reallocated later.
    m_Out.assign(bytes + 16, '\0');
    m_Data = m_Out.data();
    m_Done.assign(m_Chunks, 0);
    const size_t threads = std::min(workers, m_Chunks);
    m_Workers.reserve(threads);
    // Started last, when all they read is set up. Worker w takes chunks w, w + threads and so on:
    // with 3 threads, worker 0 does chunks 0, 3 and 6.
    for (size_t w = 0; w < threads; ++w)
        m_Workers.emplace_back([this, w, threads] {
            std::string scratch;
            for (size_t c = w; c < m_Chunks; c += threads) {
                // Once the reader has given up only the last piece is worth its work: its padding
                // tells a wrong key from a damaged text.
                if (m_Cancel.load(std::memory_order_relaxed) && c + 1 != m_Chunks) continue;
                std::string error;
                bool base64 = true;
                const bool ok = Piece(c, scratch, error, base64);
                std::lock_guard lock(m_Lock);
                m_Done[c] = 1;
                // The first failure to arrive is kept; later ones do not replace its message.
                if (!ok && !m_Failed) {
                    m_Failed = true;
                    m_NotBase64 = !base64;
                    m_Error = base64 ? error : "the text is not Base64";
                }
                m_Changed.notify_all();
            }
        });
}

// Decodes and deciphers one chunk into its own range of m_Out, which needs no lock because the
// ranges do not overlap.
bool DecipherStream::Piece(size_t chunk, std::string& scratch, std::string& error, bool& base64) {
    const bool last = chunk + 1 == m_Chunks;
    const size_t from = chunk * m_Chunk / 3 * 4;
    const std::string_view slice = last ? m_Text.substr(from) : m_Text.substr(from, m_Chunk / 3 * 4);
    scratch.resize(slice.size() / 4 * 3);
    size_t bytes = 0;
    if (!DecodeBase64Into(slice, last, reinterpret_cast<unsigned char*>(scratch.data()), bytes)) {
        base64 = false;
        return false;
    }
    size_t written = 0;
    if (!CipherPiece(m_Key, std::string_view(scratch.data(), bytes), false, last,
                     reinterpret_cast<unsigned char*>(m_Out.data()) + chunk * m_Chunk, written, error))
        return false;
    if (last) {
        std::lock_guard lock(m_Lock);
        // The true length is known only once the padding is gone. It is stored before the worker
        // marks the chunk done, so More finds it when it reaches the end.
        m_Size = chunk * m_Chunk + written;
    }
    return true;
}

// Waits until the byte at `pos` is deciphered. False means the text has ended or a piece failed;
// Finish tells which.
bool DecipherStream::More(size_t pos) {
    std::unique_lock lock(m_Lock);
    while (true) {
        // Counts only chunks done without a gap from the front: if 0 and 2 are done, m_Ready stops
        // at the end of chunk 0 until chunk 1 arrives. After a failure it no longer grows, but
        // bytes already released stay readable.
        while (m_NextChunk < m_Chunks && m_Done[m_NextChunk] && !m_Failed) {
            ++m_NextChunk;
            m_Ready = m_NextChunk == m_Chunks ? m_Size : m_NextChunk * m_Chunk;
        }
        if (pos < m_Ready) return true;
        if (m_Failed || m_NextChunk == m_Chunks) return false;
        m_Changed.wait(lock);
    }
}

bool DecipherStream::Finish(std::string* error) {
    // Workers skip the chunks they have not begun, except the last. More must not be called
    // afterwards: a skipped chunk is never marked done and nobody is left to wake the waiter.
    m_Cancel = true;
    for (auto& worker : m_Workers) worker.join();
    m_Workers.clear();
    m_Finished = true;
    // Read without the lock, since all workers have been joined.
    if (!m_Failed) return true;
    if (error) *error = m_Error;
    return false;
}

DecipherStream::~DecipherStream() {
    // A std::thread destroyed while still joinable ends the program, so a stream dropped early is
    // finished here.
    if (!m_Finished) Finish(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Enciphering while the text is written

std::unique_ptr<EncipherStream> CryptConvert::EncryptStream() {
    // Here an unusable key gives a null pointer and a log entry, so callers must test the result.
    std::string error;
    const std::string* key = UsableKey(&error);
    if (!key) {
        Log::Error("CryptConvert Encrypt failed: " + error);
        return nullptr;
    }
    return std::unique_ptr<EncipherStream>(new EncipherStream(*key));
}

EncipherStream::EncipherStream(const std::string& key) : m_Key(key) {}

// Every piece must be a multiple of 24 bytes. A part block makes the cipher fail, and whole blocks
// that are not whole Base64 groups would put "=" in the middle of the text. The piece is copied,
// so the caller may reuse its buffer.
void EncipherStream::Add(std::string_view piece) {
    Enqueue(std::string(piece), false);
}

void EncipherStream::Enqueue(std::string plain, bool last) {
    std::lock_guard lock(m_Lock);
    // The slot is made in the order of the calls, which fixes the piece's place in the output. The
    // job keeps a pointer to it, so m_Results must be a container whose elements do not move as it
    // grows.
    m_Results.emplace_back();
    m_Queue.push_back({std::move(plain), last, &m_Results.back()});
    ++m_Pending;
    // Workers start as pieces come, up to one per core (at most 8).
    const size_t most = std::min<size_t>(8, std::max(1u, std::thread::hardware_concurrency()));
    // m_Pending counts queued and running pieces, so a thread is added only when there are more of
    // these than workers.
    if (m_Workers.size() < most && m_Workers.size() < m_Pending) m_Workers.emplace_back([this] { Work(); });
    m_Changed.notify_all();
}

void EncipherStream::Work() {
    std::unique_lock lock(m_Lock);
    while (true) {
        m_Changed.wait(lock, [this] { return !m_Queue.empty() || m_Closed; });
        // Woken with an empty queue means closed. Pieces still queued at closing are worked off
        // first.
        if (m_Queue.empty()) return;
        Job job = std::move(m_Queue.front());
        m_Queue.pop_front();
        // The cipher runs unlocked, so pieces overlap in time; the worker touches only its own job
        // and result slot meanwhile.
        lock.unlock();
        std::string cipher(job.plain.size() + 16, '\0');
        size_t written = 0;
        std::string error;
        const bool ok = CipherPiece(m_Key, job.plain, true, job.last,
                                    reinterpret_cast<unsigned char*>(cipher.data()), written, error);
        if (ok) {
            job.base64->resize((written + 2) / 3 * 4);
            EncodeBase64Into(std::string_view(cipher.data(), written), job.base64->data());
        }
        lock.lock();
        if (!ok && !m_Failed) {
            m_Failed = true;
            m_Error = error;
        }
        // Lowered only after the result is stored, so a Finish that sees 0 under the lock also
        // sees every result.
        --m_Pending;
        m_Changed.notify_all();
    }
}

std::optional<std::string> EncipherStream::Finish(std::string_view rest, std::string_view prefix) {
    // `rest` may have any length, even 0, which still yields the padding block. Since padding
    // closes the text, call this once, after the last Add.
    Enqueue(std::string(rest), true);
    std::unique_lock lock(m_Lock);
    m_Changed.wait(lock, [this] { return m_Pending == 0; });
    // Set only once nothing is pending; it lets the idle workers leave their wait, without which
    // the joins below would hang.
    m_Closed = true;
    m_Changed.notify_all();
    lock.unlock();
    for (auto& worker : m_Workers) worker.join();
    m_Workers.clear();
    if (m_Failed) {
        Log::Error("CryptConvert Encrypt failed: " + m_Error);
        return std::nullopt;
    }
    size_t size = prefix.size();
    for (const auto& piece : m_Results) size += piece.size();
    std::string out;
    out.reserve(size);
    out += prefix;
    for (const auto& piece : m_Results) out += piece;
    return out;
}

EncipherStream::~EncipherStream() {
    {
        std::lock_guard lock(m_Lock);
        m_Closed = true;
        // Drops pieces no worker has begun, so giving up waits only for those in progress. After
        // Finish there is nothing left to drop or join.
        m_Queue.clear();
        m_Changed.notify_all();
    }
    for (auto& worker : m_Workers) worker.join();
}
