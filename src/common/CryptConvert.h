#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/TextSource.h"

// A Base64 cipher text deciphered on worker threads, piece after piece from the front: a reader
// takes the plain text as it arrives (TextSource) instead of waiting for all of it, so reading a
// save costs little more than deciphering it.
class DecipherStream : public TextSource {
public:
    ~DecipherStream() override;
    DecipherStream(const DecipherStream&) = delete;
    DecipherStream& operator=(const DecipherStream&) = delete;

    // Once the reader is done, or has given up: waits for the workers. True when every piece
    // deciphered; else false with the reason (never the key).
    bool Finish(std::string* error);
    // The text holds a character that is not Base64 (a line break a tool put in, ...); it can
    // still be read whole by CryptConvert::Decrypt, which leaves such breaks out.
    bool NotBase64() const { return m_NotBase64; }

private:
    friend class CryptConvert;
    DecipherStream(std::string_view text, const std::string& key);
    bool More(size_t pos) override;
    void Work(size_t worker);
    bool Piece(size_t chunk, std::string& scratch, std::string& error, bool& base64);

    std::string_view m_Text;
    std::string m_Key;
    std::string m_Out;
    size_t m_Chunk = 0, m_Chunks = 0, m_Size = 0, m_NextChunk = 0;
    std::vector<char> m_Done;
    bool m_Failed = false, m_NotBase64 = false, m_Finished = false;
    std::string m_Error;
    std::atomic<bool> m_Cancel{false};
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::vector<std::thread> m_Workers;
};

// Text enciphered on worker threads while the rest of it is still being written: each whole
// piece handed in is enciphered and put into Base64 at once, so writing a save costs little
// more than enciphering it.
class EncipherStream {
public:
    ~EncipherStream();
    EncipherStream(const EncipherStream&) = delete;
    EncipherStream& operator=(const EncipherStream&) = delete;

    // Pieces are of this many bytes (whole cipher blocks and whole Base64 groups).
    size_t PieceBytes() const { return kPieceBytes; }
    void Add(std::string_view piece);
    // The last of the text (any length, padded): waits for every piece and returns `prefix`
    // followed by the whole Base64 text; none when the cipher failed (logged).
    std::optional<std::string> Finish(std::string_view rest, std::string_view prefix);

    static constexpr size_t kPieceBytes = 24 * 2048;

private:
    friend class CryptConvert;
    explicit EncipherStream(const std::string& key);
    void Enqueue(std::string plain, bool last);
    void Work();

    struct Job {
        std::string plain;
        bool last = false;
        std::string* base64 = nullptr;
    };
    std::string m_Key;
    std::deque<std::string> m_Results;  // one per piece; a deque keeps each in place as it grows
    std::deque<Job> m_Queue;
    size_t m_Pending = 0;
    bool m_Closed = false, m_Failed = false;
    std::string m_Error;
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    std::vector<std::thread> m_Workers;
};

// The save cipher: UTF-8 text enciphered with two-key Triple-DES (ECB, PKCS#7 padding) and
// written as standard Base64 without line breaks. The key is a setting of the save module:
// the environment variable EMBERWILD_SAVE_KEY, else the line "key=..." of the file "save.cfg"
// in the writable folder, else the built-in default. It is never logged or shown.
class CryptConvert {
public:
    // Enciphers; none when the cipher fails or the key setting is unusable (logged). The result
    // begins with `prefix` (a file's byte-order mark), so the text is built only once.
    static std::optional<std::string> Encrypt(std::string_view text, std::string_view prefix = {});
    // Deciphers; none on bad Base64, a wrong key, bad padding or text that is not UTF-8 (the
    // reason is written into `error` when given, never the key).
    static std::optional<std::string> Decrypt(std::string_view text, std::string* error = nullptr);

    // Starts deciphering `text` (which must outlive the stream) on worker threads; a key setting
    // that cannot be used, or a text of no whole blocks, gives a stream that has already failed.
    static std::unique_ptr<DecipherStream> DecryptStream(std::string_view text);

    // A stream to encipher a text handed over in pieces; none when the key setting cannot be
    // used (logged).
    static std::unique_ptr<EncipherStream> EncryptStream();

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
    // Where the key in use came from, for saying which setting is wrong.
    enum class KeySource { Default, Environment, SettingsFile, Given };
    static KeySource CurKeySource();
    // What is wrong with the key in use, by where it came from and its length (never the key
    // itself); empty when it can be used.
    static std::string KeyProblem();
    static constexpr std::string_view DEFAULT_KEY = "7391846205718364";
    static constexpr std::string_view KEY_ENV = "EMBERWILD_SAVE_KEY";
    static constexpr std::string_view SETTINGS_FILE = "save.cfg";
};
