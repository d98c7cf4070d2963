/*
 * Reads and writes little-endian binary values over one MemoryStream, which is either a borrowed
 * read view or an owned buffer. The fixed-size readers go through ReadRaw and the writers through
 * WriteRaw, and each refuses the other's kind of stream. Bad input does not throw: a value cut
 * short sets m_bPastEnd, an impossible length or count sets m_bCorrupt, and both move the position
 * to the end, so a caller can read on and check the flags afterwards. Closing or reopening clears
 * the flags but keeps the name.
 */
#include "data/FileStreamEx.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "common/Log.h"

namespace {

// Swapping is its own inverse, so the writers use the same function to turn a native value into
// file order. On a big-endian machine the file bytes 01 00 load as 0x0100 and come out as 0x0001.
template <typename T>
T FromLittleEndian(T value) {
    if constexpr (std::endian::native == std::endian::little || sizeof(T) == 1) {
        return value;
    } else {
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
}

}  // namespace

bool FileStreamEx::Open(std::span<const uint8_t> bytes) {
    // Closing first means a failed open leaves no stream rather than the old one, and clears both
    // flags for the new bytes.
    Close();
    if (bytes.empty()) return false;
    try {
        m_Stream = std::make_unique<MemoryStream>();
    } catch (const std::exception& e) {
        Log::Error(std::string("Open file failed.") + e.what());
        return false;
    }
    m_Stream->data = bytes.data();
    m_Stream->size = bytes.size();
    return true;
}

bool FileStreamEx::Open(const std::vector<uint8_t>* bytes) {
    if (bytes == nullptr) {
        Close();
        return false;
    }
    return Open(std::span<const uint8_t>(*bytes));
}

void FileStreamEx::Open() {
    Close();
    m_Stream = std::make_unique<MemoryStream>();
    m_Stream->writable = true;
}

void FileStreamEx::Close() {
    m_Stream.reset();
    m_bCorrupt = false;
    m_bPastEnd = false;
}

int64_t FileStreamEx::GetLength() const {
    if (!m_Stream) return 0;
    return static_cast<int64_t>(m_Stream->writable ? m_Stream->owned.size() : m_Stream->size);
}

std::vector<uint8_t> FileStreamEx::ToBytes() const {
    if (!m_Stream || !m_Stream->writable) return {};
    return m_Stream->owned;
}

bool FileStreamEx::ReadRaw(void* out, size_t n) {
    if (!m_Stream || m_bCorrupt || m_Stream->writable || m_Stream->Remaining() < n) {
        // Only a short read on a healthy read stream counts as past the end; reading with no
        // stream, from a write stream or after corruption also fails but leaves the flag alone.
        if (m_Stream && !m_bCorrupt && !m_Stream->writable) m_bPastEnd = true;
        // The typed readers ignore the result and return their uninitialized local, so this
        // zeroing is what makes a failed read yield 0.
        std::memset(out, 0, n);
        if (m_Stream) m_Stream->position = m_Stream->size;  // a short read consumes what was left
        return false;
    }
    std::memcpy(out, m_Stream->data + m_Stream->position, n);
    m_Stream->position += n;
    return true;
}

uint8_t FileStreamEx::ReadByte() {
    uint8_t v;
    ReadRaw(&v, 1);
    return v;
}

bool FileStreamEx::ReadBool() {
    return ReadByte() != 0;
}

int16_t FileStreamEx::ReadShort() {
    int16_t v;
    ReadRaw(&v, sizeof v);
    return FromLittleEndian(v);
}

uint16_t FileStreamEx::ReadUShort() {
    uint16_t v;
    ReadRaw(&v, sizeof v);
    return FromLittleEndian(v);
}

int32_t FileStreamEx::ReadInt() {
    int32_t v;
    ReadRaw(&v, sizeof v);
    return FromLittleEndian(v);
}

uint32_t FileStreamEx::ReadUInt() {
    uint32_t v;
    ReadRaw(&v, sizeof v);
    return FromLittleEndian(v);
}

int64_t FileStreamEx::ReadInt64() {
    int64_t v;
    ReadRaw(&v, sizeof v);
    return FromLittleEndian(v);
}

float FileStreamEx::ReadFloat() {
    uint32_t bits = ReadUInt();
    return std::bit_cast<float>(bits);
}

std::vector<uint8_t> FileStreamEx::ReadBytes(int32_t length) {
    if (length <= 0 || !m_Stream || m_bCorrupt) return {};
    // Clamped to what is left, so asking for 10 bytes with 4 remaining returns 4 without setting
    // m_bPastEnd, and a huge length cannot force a huge allocation.
    size_t n = std::min(static_cast<size_t>(length), m_Stream->Remaining());
    std::vector<uint8_t> bytes(n);
    ReadRaw(bytes.data(), n);
    return bytes;
}

std::string FileStreamEx::ReadString() {
    // Read as signed so that one test catches the top bit: the bytes 00 80 give -32768, reported
    // as 32768.
    int16_t length = ReadShort();
    if (length < 0) {
        MarkCorrupt("a string length of " + std::to_string(static_cast<uint16_t>(length)) +
                    " bytes, longer than any text can be");
        return {};
    }
    if (length == 0 || !m_Stream) return {};
    if (m_Stream->Remaining() < static_cast<size_t>(length)) {
        m_bPastEnd = true;
        m_Stream->position = m_Stream->size;  // cut short: no string at all
        return {};
    }
    std::string text(reinterpret_cast<const char*>(m_Stream->data + m_Stream->position),
                     static_cast<size_t>(length));
    m_Stream->position += static_cast<size_t>(length);
    return text;
}

int32_t FileStreamEx::ReadCount(int32_t minElementBytes) {
    if (!m_Stream || m_bCorrupt) return 0;
    int32_t count = ReadInt();
    if (count <= 0) return 0;
    // Widened to 64 bits because the product can overflow 32: 1000000000 elements of 8 bytes need
    // 8000000000. Raising the minimum to 1 keeps a size of 0 from switching the check off.
    int64_t needed = static_cast<int64_t>(count) * std::max<int32_t>(minElementBytes, 1);
    if (needed > static_cast<int64_t>(m_Stream->Remaining())) {
        MarkCorrupt("a count of " + std::to_string(count) + " that cannot fit in the " +
                    std::to_string(m_Stream->Remaining()) + " bytes that remain");
        return 0;
    }
    return count;
}

int32_t FileStreamEx::ReadRowCount(int32_t minRowBytes) {
    if (!m_Stream || m_bCorrupt) return 0;
    int32_t count = ReadInt();
    if (count < 0) {
        // The compiler never writes one: the file was made or changed by something else.
        Log::Error("The " + (m_Name.empty() ? std::string("table") : "table " + m_Name) + " declares " +
                   std::to_string(count) + " rows; it is read as empty.");
        return 0;
    }
    if (count == 0) return 0;
    const int64_t fit = static_cast<int64_t>(m_Stream->Remaining()) / std::max<int32_t>(minRowBytes, 1);
    // With 100 bytes left and rows of at least 20, fit is 5, so 11 rows are accepted and 12 marks
    // the stream corrupt. With nothing left, a count of 1 still passes.
    if (count > 2 * fit + 1) {
        MarkCorrupt("a row count of " + std::to_string(count) + " where the " +
                    std::to_string(m_Stream->Remaining()) + " bytes that remain hold at most " +
                    std::to_string(fit) + " rows");
        return 0;
    }
    return count;
}

void FileStreamEx::MarkCorrupt(const std::string& what) {
    if (m_bCorrupt) return;
    m_bCorrupt = true;
    std::string table = m_Name.empty() ? std::string("table") : "table " + m_Name;
    // Taken before the jump to the end below; the offending length or count has already been read,
    // so the offset is the byte just after it.
    size_t at = m_Stream ? m_Stream->position : 0;
    Log::Error("The " + table + " is corrupt at byte " + std::to_string(at) + ": it declares " + what +
               "; the rest of the table is skipped.");
    if (m_Stream) m_Stream->position = m_Stream->size;
}

void FileStreamEx::WriteRaw(const void* in, size_t n) {
    if (!m_Stream || !m_Stream->writable) return;
    const auto* bytes = static_cast<const uint8_t*>(in);
    m_Stream->owned.insert(m_Stream->owned.end(), bytes, bytes + n);
    // The insertion may have moved the buffer, so the view is refreshed on every write or data
    // would dangle.
    m_Stream->data = m_Stream->owned.data();
    m_Stream->size = m_Stream->owned.size();
    m_Stream->position = m_Stream->size;
}

void FileStreamEx::WriteByte(uint8_t value) {
    WriteRaw(&value, 1);
}
void FileStreamEx::WriteBool(bool value) {
    WriteByte(value ? 1 : 0);
}

void FileStreamEx::WriteShort(int16_t value) {
    value = FromLittleEndian(value);
    WriteRaw(&value, sizeof value);
}

void FileStreamEx::WriteUShort(uint16_t value) {
    value = FromLittleEndian(value);
    WriteRaw(&value, sizeof value);
}

void FileStreamEx::WriteInt(int32_t value) {
    value = FromLittleEndian(value);
    WriteRaw(&value, sizeof value);
}

void FileStreamEx::WriteUInt(uint32_t value) {
    value = FromLittleEndian(value);
    WriteRaw(&value, sizeof value);
}

void FileStreamEx::WriteInt64(int64_t value) {
    value = FromLittleEndian(value);
    WriteRaw(&value, sizeof value);
}

void FileStreamEx::WriteFloat(float value) {
    WriteUInt(std::bit_cast<uint32_t>(value));
}

void FileStreamEx::WriteBytes(std::span<const uint8_t> bytes) {
    WriteRaw(bytes.data(), bytes.size());
}

bool FileStreamEx::WriteString(std::string_view text) {
    if (text.size() > kMaxStringBytes) {
        // A zero count with no bytes after it keeps the stream parseable: the reader gets an empty
        // string and the next field starts where it expects.
        WriteUShort(0);
        return false;
    }
    WriteUShort(static_cast<uint16_t>(text.size()));
    WriteRaw(text.data(), text.size());
    return true;
}
