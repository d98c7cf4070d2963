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

std::mutex s_KeyLock;
std::string s_Key;
bool s_KeyResolved = false;

std::string Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t begin = 0, end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

// The key from the settings: the environment first, then the settings file, then the default.
std::string ResolveKey() {
    if (const char* env = std::getenv(std::string(CryptConvert::KEY_ENV).c_str()); env && *env) return env;
    // Without a save folder there is no settings file either (never one in the current folder).
    if (GameFunc::GetWritableDir().empty()) return std::string(CryptConvert::DEFAULT_KEY);
    std::ifstream file(GameFunc::GetWritableDir() + std::string(CryptConvert::SETTINGS_FILE));
    std::string line;
    while (file && std::getline(file, line)) {
        const std::string trimmed = Trim(line);
        if (trimmed.rfind("key", 0) != 0) continue;
        const std::string rest = Trim(std::string_view(trimmed).substr(3));
        if (rest.empty() || rest[0] != '=') continue;
        std::string value = Trim(std::string_view(rest).substr(1));
        if (!value.empty()) return value;
    }
    return std::string(CryptConvert::DEFAULT_KEY);
}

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
    if (EVP_CipherInit_ex(ctx.get(), EVP_des_ede_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1) {
        error = "Triple-DES is not available";
        return false;
    }
    if (!last) EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    written = 0;
    int n = 0;
    // In slices, so that an int never overflows on a huge input.
    constexpr size_t kSlice = size_t{1} << 28;
    for (size_t at = 0; at < input.size(); at += kSlice) {
        const size_t len = std::min(kSlice, input.size() - at);
        if (EVP_CipherUpdate(ctx.get(), out + written, &n,
                             reinterpret_cast<const unsigned char*>(input.data() + at),
                             static_cast<int>(len)) != 1) {
            error = "the cipher failed";
            return false;
        }
        written += static_cast<size_t>(n);
    }
    if (EVP_CipherFinal_ex(ctx.get(), out + written, &n) != 1) {
        error = encrypt ? "the cipher failed" : "bad padding (a wrong key or a damaged file)";
        return false;
    }
    written += static_cast<size_t>(n);
    return true;
}

std::optional<std::string> RunCipher(std::string_view input, bool encrypt, std::string* error) {
    const std::string& key = CryptConvert::Key();
    if (key.size() != 16) {
        if (error) *error = "the save key setting is not 16 bytes long";
        return std::nullopt;
    }
    if (!encrypt && input.size() % 8 != 0) {
        if (error) *error = "the cipher text is not a whole number of blocks";
        return std::nullopt;
    }
    // Electronic-codebook blocks stand alone, so a large save is enciphered in pieces side by
    // side; the bytes are the same as in one pass.
    constexpr size_t kPieceMin = size_t{128} << 10;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    size_t pieces = std::min<size_t>({cores, 8, input.size() / kPieceMin + 1});
    const size_t blocks = input.size() / 8;
    const size_t perPiece = (blocks / pieces) * 8;
    if (perPiece == 0) pieces = 1;
    std::string out;
    out.resize(input.size() + 16);
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    std::vector<size_t> written(pieces, 0);
    std::vector<std::string> errors(pieces);
    std::vector<char> ok(pieces, 0);
    const auto run = [&](size_t i) {
        const size_t begin = i * perPiece;
        const bool last = i + 1 == pieces;
        const size_t len = last ? input.size() - begin : perPiece;
        ok[i] = CipherPiece(key, input.substr(begin, len), encrypt, last, outBytes + begin, written[i],
                            errors[i]);
    };
    if (pieces == 1) {
        run(0);
    } else {
        std::vector<std::thread> workers;
        workers.reserve(pieces - 1);
        for (size_t i = 1; i < pieces; ++i) workers.emplace_back(run, i);
        run(0);
        for (auto& worker : workers) worker.join();
    }
    for (size_t i = 0; i < pieces; ++i) {
        if (!ok[i]) {
            if (error) *error = errors[i];
            return std::nullopt;
        }
    }
    out.resize((pieces - 1) * perPiece + written[pieces - 1]);
    return out;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}
constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

const std::string& CryptConvert::Key() {
    std::lock_guard lock(s_KeyLock);
    if (!s_KeyResolved) {
        s_Key = ResolveKey();
        s_KeyResolved = true;
    }
    return s_Key;
}

void CryptConvert::SetKey(std::string key) {
    std::lock_guard lock(s_KeyLock);
    s_Key = std::move(key);
    s_KeyResolved = !s_Key.empty();
}

std::string CryptConvert::ToBase64(std::string_view bytes) {
    std::string out;
    out.resize((bytes.size() + 2) / 3 * 4);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t i = 0, o = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t v = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
        out[o++] = kAlphabet[(v >> 18) & 63];
        out[o++] = kAlphabet[(v >> 12) & 63];
        out[o++] = kAlphabet[(v >> 6) & 63];
        out[o++] = kAlphabet[v & 63];
    }
    if (i < bytes.size()) {
        uint32_t v = uint32_t{in[i]} << 16;
        if (i + 1 < bytes.size()) v |= uint32_t{in[i + 1]} << 8;
        out[o++] = kAlphabet[(v >> 18) & 63];
        out[o++] = kAlphabet[(v >> 12) & 63];
        out[o++] = i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out[o++] = '=';
    }
    return out;
}

std::optional<std::string> CryptConvert::FromBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    std::string out;
    out.resize(text.size() / 4 * 3);
    size_t o = 0;
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        uint32_t v = 0;
        for (size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            int8_t d;
            if (c == '=' && last && j >= 4 - padding) {
                d = 0;
            } else {
                d = kDecode[static_cast<unsigned char>(c)];
                if (d < 0) return std::nullopt;
            }
            v = (v << 6) | static_cast<uint32_t>(d);
        }
        out[o++] = static_cast<char>((v >> 16) & 0xFF);
        out[o++] = static_cast<char>((v >> 8) & 0xFF);
        out[o++] = static_cast<char>(v & 0xFF);
    }
    out.resize(o - padding);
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
        if (i + len > n) return false;
        for (size_t j = 1; j < len; ++j) {
            if ((s[i + j] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + j] & 0x3F);
        }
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

std::optional<std::string> CryptConvert::DecryptBytes(std::string_view bytes, std::string* error) {
    return RunCipher(bytes, false, error);
}

std::optional<std::string> CryptConvert::Encrypt(std::string_view text) {
    std::string error;
    auto cipher = RunCipher(text, true, &error);
    if (!cipher) {
        Log::Error("CryptConvert Encrypt failed: " + error);
        return std::nullopt;
    }
    return ToBase64(*cipher);
}

std::optional<std::string> CryptConvert::Decrypt(std::string_view text, std::string* error) {
    // Tools that write Base64 commonly break it into lines; the breaks carry nothing.
    constexpr std::string_view kSpace = " \t\r\n";
    std::string joined;
    if (text.find_first_of(kSpace) != std::string_view::npos) {
        joined.reserve(text.size());
        for (char c : text)
            if (kSpace.find(c) == std::string_view::npos) joined += c;
        text = joined;
    }
    auto bytes = FromBase64(text);
    if (!bytes) {
        if (error) *error = "the text is not Base64";
        return std::nullopt;
    }
    auto plain = RunCipher(*bytes, false, error);
    if (!plain) return std::nullopt;
    if (!IsValidUtf8(*plain)) {
        if (error) *error = "the deciphered text is not UTF-8 (a wrong key or a damaged file)";
        return std::nullopt;
    }
    return plain;
}
