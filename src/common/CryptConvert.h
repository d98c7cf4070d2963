#pragma once

#include <optional>
#include <string>
#include <string_view>

// The save cipher: UTF-8 text enciphered with two-key Triple-DES (ECB, PKCS#7 padding) and
// written as standard Base64 without line breaks. The key is a setting of the save module:
// the environment variable EMBERWILD_SAVE_KEY, else the line "key=..." of the file "save.cfg"
// in the writable folder, else the built-in default. It is never logged or shown.
class CryptConvert {
public:
    // Enciphers; none when the cipher fails or the key setting is unusable (logged).
    static std::optional<std::string> Encrypt(std::string_view text);
    // Deciphers; none on bad Base64, a wrong key, bad padding or text that is not UTF-8 (the
    // reason is written into `error` when given, never the key).
    static std::optional<std::string> Decrypt(std::string_view text, std::string* error = nullptr);

    // The raw cipher and encoding, for the tools and benchmarks.
    static std::optional<std::string> EncryptBytes(std::string_view bytes, std::string* error = nullptr);
    static std::optional<std::string> DecryptBytes(std::string_view bytes, std::string* error = nullptr);
    static std::string ToBase64(std::string_view bytes);
    static std::optional<std::string> FromBase64(std::string_view text);
    static bool IsValidUtf8(std::string_view text);

    // The key in use: resolved from the settings on first use. A key must be 16 bytes.
    static const std::string& Key();
    // Replaces the key (tools, tests); an empty value goes back to the settings.
    static void SetKey(std::string key);
    static constexpr std::string_view DEFAULT_KEY = "7391846205718364";
    static constexpr std::string_view KEY_ENV = "EMBERWILD_SAVE_KEY";
    static constexpr std::string_view SETTINGS_FILE = "save.cfg";
};
