// The save cipher while the text is written and while it is read: piece by piece on worker
// threads, the very bytes of the one-pass cipher, at every size around a piece's edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/CryptConvert.h"
#include "common/GameRandom.h"
#include "common/Log.h"

namespace {

std::string RandomText(size_t size, uint64_t seed) {
    GameRandom::SetSeed(seed);
    std::string text(size, ' ');
    for (char& c : text) c = static_cast<char>(' ' + GameRandom::Range(0, 95));
    return text;
}

// The text handed to an encipher stream in whole pieces, then the rest.
std::optional<std::string> Streamed(const std::string& text, std::string_view prefix) {
    auto stream = CryptConvert::EncryptStream();
    if (!stream) return std::nullopt;
    const size_t piece = stream->PieceBytes();
    size_t at = 0;
    for (; at + piece <= text.size(); at += piece) stream->Add(std::string_view(text).substr(at, piece));
    return stream->Finish(std::string_view(text).substr(at), prefix);
}

// Everything a decipher stream gives, read byte by byte the way the save reader reads it.
std::string ReadAll(DecipherStream& stream) {
    size_t n = 0;
    while (stream.Has(n)) ++n;
    return std::string(stream.Data() ? stream.Data() : "", n);
}

class CipherStreamTest : public ::testing::Test {
protected:
    void SetUp() override { CryptConvert::SetKey(std::string(CryptConvert::DEFAULT_KEY)); }
    void TearDown() override { CryptConvert::SetKey(""); }
};

}  // namespace

TEST_F(CipherStreamTest, BothWaysGiveTheOnePassBytesAtEveryPieceEdge) {
    const size_t piece = EncipherStream::kPieceBytes;
    const std::vector<size_t> sizes = {
        0, 1, 7, 8, 23, 24, piece - 1, piece, piece + 1, 2 * piece, 3 * piece + 5, (size_t{3} << 20) + 5};
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        const std::string text = RandomText(size, size + 1);
        const auto onePass = CryptConvert::Encrypt(text);
        ASSERT_TRUE(onePass);
        const auto streamed = Streamed(text, "\xEF\xBB\xBF");
        ASSERT_TRUE(streamed);
        EXPECT_TRUE(*streamed == "\xEF\xBB\xBF" + *onePass);
        auto reading = CryptConvert::DecryptStream(*onePass);
        EXPECT_TRUE(ReadAll(*reading) == text);
        std::string error;
        EXPECT_TRUE(reading->Finish(&error)) << error;
    }
}

TEST_F(CipherStreamTest, AStreamThatCannotBeReadSaysWhyAndStopsTheReader) {
    const std::string text = RandomText(700000, 3);
    const std::string cipher = *CryptConvert::Encrypt(text);
    struct Case {
        const char* name;
        std::string cipher;
        std::string reason;
        bool notBase64 = false;
    };
    std::string broken = cipher;
    broken[broken.size() / 2] = '\n';  // a line break a tool put in
    std::string padding = *CryptConvert::FromBase64(cipher);
    padding[padding.size() - 2] ^= 0x5A;  // the last block, where the padding is
    const Case cases[] = {
        {"a line break", broken, "the text is not Base64", true},
        {"cut short by a group", cipher.substr(0, cipher.size() - 4),
         "the cipher text is not a whole number of blocks"},
        {"cut short by a character", cipher.substr(0, cipher.size() - 1), "the text is not Base64", true},
        {"damaged padding", CryptConvert::ToBase64(padding), "bad padding (a wrong key or a damaged file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto stream = CryptConvert::DecryptStream(c.cipher);
        const std::string got = ReadAll(*stream);
        EXPECT_LE(got.size(), text.size());
        EXPECT_TRUE(text.compare(0, got.size(), got) == 0) << "what arrives is the text, as far as it goes";
        std::string error;
        EXPECT_FALSE(stream->Finish(&error));
        EXPECT_EQ(error, c.reason);
        EXPECT_EQ(stream->NotBase64(), c.notBase64);
    }
    // A reader that gives up at once leaves nothing running and still hears of a damaged end.
    const std::string damaged = CryptConvert::ToBase64(padding);  // outlives the stream's workers
    auto stream = CryptConvert::DecryptStream(damaged);
    std::string error;
    EXPECT_FALSE(stream->Finish(&error));
    EXPECT_EQ(error, "bad padding (a wrong key or a damaged file)");
}

TEST_F(CipherStreamTest, AnUnusableKeyStopsBothStreamsBeforeAnyWork) {
    CryptConvert::SetKey("short");
    LogCapture log;
    EXPECT_EQ(CryptConvert::EncryptStream(), nullptr);
    EXPECT_TRUE(log.Contains("CryptConvert Encrypt failed: the save key given is 5 bytes long, not 16"));
    auto stream = CryptConvert::DecryptStream("AAAAAAAAAAA=");
    EXPECT_FALSE(stream->Has(0));
    std::string error;
    EXPECT_FALSE(stream->Finish(&error));
    EXPECT_EQ(error, "the save key given is 5 bytes long, not 16");
}
