/*
 * Checks the byte format and the failure rules of FileStreamEx by writing through one stream,
 * taking its bytes and reading them back through a second. Open() without a buffer starts a stream
 * for writing and Open(&bytes) one for reading; the reads must then follow the order of the
 * writes. Two outcomes are kept apart: running out of bytes gives zeros or an empty string, while
 * an impossible length or count logs a line and marks the stream corrupt.
 */
#include "data/FileStreamEx.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/Log.h"

namespace {

// Runs the callback on a fresh write stream and returns what it wrote, so each test gets bytes
// made by the real encoder and can still append to or cut them by hand.
std::vector<uint8_t> Written(const std::function<void(FileStreamEx&)>& write) {
    FileStreamEx fs;
    fs.Open();
    write(fs);
    return fs.ToBytes();
}

}  // namespace

TEST(FileStreamEx, EveryEncodingRoundTripsLittleEndian) {
    auto bytes = Written([](FileStreamEx& fs) {
        fs.WriteByte(0xAB);
        fs.WriteBool(true);
        fs.WriteShort(-2);
        fs.WriteUShort(0xBEEF);
        fs.WriteInt(-123456789);
        fs.WriteUInt(0xDEADBEEF);
        fs.WriteInt64(std::numeric_limits<int64_t>::min() + 7);
        fs.WriteFloat(0.1f);
        fs.WriteString("Birch bark ✓");
        fs.WriteString("");
    });
    // The byte and the bool take indexes 0 and 1, so the short starts at 2: -2 is 0xFFFE, stored
    // low byte first.
    ASSERT_EQ(bytes[2], 0xFE);  // -2 as a 16-bit little-endian value
    ASSERT_EQ(bytes[3], 0xFF);

    FileStreamEx fs;
    ASSERT_TRUE(fs.Open(&bytes));
    EXPECT_EQ(fs.GetLength(), static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(fs.ReadByte(), 0xAB);
    EXPECT_TRUE(fs.ReadBool());
    EXPECT_EQ(fs.ReadShort(), -2);
    EXPECT_EQ(fs.ReadUShort(), 0xBEEF);
    EXPECT_EQ(fs.ReadInt(), -123456789);
    EXPECT_EQ(fs.ReadUInt(), 0xDEADBEEFu);
    EXPECT_EQ(fs.ReadInt64(), std::numeric_limits<int64_t>::min() + 7);
    // Exact comparison is right here, since the same four bytes come back and no arithmetic
    // touches the value.
    EXPECT_EQ(fs.ReadFloat(), 0.1f);
    EXPECT_EQ(fs.ReadString(), "Birch bark ✓");
    EXPECT_EQ(fs.ReadString(), "");
    EXPECT_EQ(fs.Remaining(), 0u);
}

TEST(FileStreamEx, ReadsPastTheEndYieldZeros) {
    std::vector<uint8_t> bytes = {2, 7, 0};  // a bool of byte 2, then half a short
    FileStreamEx fs;
    ASSERT_TRUE(fs.Open(&bytes));
    EXPECT_TRUE(fs.ReadBool());  // any byte other than 0 is true
    EXPECT_EQ(fs.ReadInt(), 0);  // only two bytes were left: a short read gives 0
    EXPECT_EQ(fs.ReadString(), "");
    EXPECT_FALSE(fs.ReadBool());
    EXPECT_EQ(fs.ReadFloat(), 0.0f);
    // Running out of data is not corruption, so a truncated buffer ends in defaults without
    // setting the flag.
    EXPECT_FALSE(fs.IsCorrupt());
}

TEST(FileStreamEx, EmptyOrMissingBufferDoesNotOpen) {
    std::vector<uint8_t> empty;
    FileStreamEx fs;
    EXPECT_FALSE(fs.Open(&empty));
    EXPECT_FALSE(fs.Open(nullptr));
    EXPECT_EQ(fs.GetLength(), 0);
    EXPECT_EQ(fs.ReadInt(), 0);
}

TEST(FileStreamEx, StringCutShortYieldsNoString) {
    // The length promises ten bytes but just one follows. That one is used up as well, which
    // leaves nothing for a later read.
    auto bytes = Written([](FileStreamEx& fs) { fs.WriteUShort(10); });
    bytes.push_back('a');
    FileStreamEx fs;
    ASSERT_TRUE(fs.Open(&bytes));
    EXPECT_EQ(fs.ReadString(), "");
    EXPECT_EQ(fs.Remaining(), 0u);
}

TEST(FileStreamEx, StringLengthWithTopBitIsRejected) {
    auto bytes = Written([](FileStreamEx& fs) {
        // The int after the bad length is there to be refused: a 0 from ReadInt below shows that
        // the corrupt flag stops reading although bytes remain.
        fs.WriteUShort(0x8001);
        fs.WriteInt(5);
    });
    LogCapture log;
    FileStreamEx fs;
    fs.SetName("card");
    ASSERT_TRUE(fs.Open(&bytes));
    EXPECT_EQ(fs.ReadString(), "");
    EXPECT_TRUE(fs.IsCorrupt());
    EXPECT_EQ(fs.ReadInt(), 0);  // nothing more is read from a corrupt stream
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts()[0].find("table card"), std::string::npos);
}

TEST(FileStreamEx, CountsThatCannotFitAreRefused) {
    struct Case {
        int32_t declared;
        int32_t elementBytes;
        size_t following;
        int32_t expected;
        bool corrupt;
    };
    const Case cases[] = {
        {3, 8, 24, 3, false},          // exactly fits
        {0, 8, 24, 0, false},          // empty list
        {-5, 8, 24, 0, false},         // a negative count is an empty list
        {4, 8, 24, 0, true},           // one element more than the bytes hold
        {2000000000, 1, 16, 0, true},  // absurd row count
    };
    for (const auto& c : cases) {
        auto bytes = Written([&](FileStreamEx& fs) {
            // The filler bytes set how much is left after the count: 3 elements of 8 bytes need
            // all 24, while 4 would need 32 and are refused.
            fs.WriteInt(c.declared);
            for (size_t i = 0; i < c.following; ++i) fs.WriteByte(1);
        });
        LogCapture log;
        FileStreamEx fs;
        ASSERT_TRUE(fs.Open(&bytes));
        EXPECT_EQ(fs.ReadCount(c.elementBytes), c.expected) << c.declared;
        EXPECT_EQ(fs.IsCorrupt(), c.corrupt) << c.declared;
        EXPECT_EQ(log.Lines().size(), c.corrupt ? 1u : 0u);
    }
}

TEST(FileStreamEx, OverlongStringIsNotWritten) {
    FileStreamEx fs;
    fs.Open();
    EXPECT_FALSE(fs.WriteString(std::string(FileStreamEx::kMaxStringBytes + 1, 'x')));
    EXPECT_TRUE(fs.WriteString(std::string(FileStreamEx::kMaxStringBytes, 'x')));
    // The refused string still adds two bytes, the size of a length prefix, but none of its text.
    // The accepted one adds its own prefix and kMaxStringBytes of text.
    EXPECT_EQ(fs.GetLength(), static_cast<int64_t>(2 + 2 + FileStreamEx::kMaxStringBytes));
}
