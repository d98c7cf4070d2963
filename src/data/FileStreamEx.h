#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// An in-memory byte stream: a read view over someone else's bytes, or a growable buffer of
// its own for writing.
struct MemoryStream {
    std::vector<uint8_t> owned;     // the bytes of a write stream
    const uint8_t* data = nullptr;  // the bytes being read (or owned.data())
    size_t size = 0;
    size_t position = 0;
    bool writable = false;

    size_t Remaining() const { return position < size ? size - position : 0; }
};

// The byte stream of the table files: little-endian values with no gaps, strings with a 16-bit
// byte count. A read past the end yields 0, false or an empty string, as the table files have
// always been read. A count that cannot possibly fit in the bytes that remain, or a string
// length with its top bit set, marks the stream as corrupt: from then on every read yields
// zeros and the table's reader stops.
class FileStreamEx {
public:
    FileStreamEx() = default;
    ~FileStreamEx() { Close(); }
    FileStreamEx(const FileStreamEx&) = delete;
    FileStreamEx& operator=(const FileStreamEx&) = delete;

    // Opens a read stream over `bytes` (which must outlive the stream) when they are present and
    // not empty; returns whether a stream is open.
    bool Open(std::span<const uint8_t> bytes);
    bool Open(const std::vector<uint8_t>* bytes);
    // Opens a new empty growable stream for writing.
    void Open();
    void Close();
    void Save() {}  // the stream lives in memory: nothing to flush
    int64_t GetLength() const;
    MemoryStream* GetStream() { return m_Stream.get(); }
    // The written bytes (empty when no write stream is open).
    std::vector<uint8_t> ToBytes() const;

    // Names the table in error lines about a corrupt stream.
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& Name() const { return m_Name; }

    uint8_t ReadByte();
    bool ReadBool();
    int16_t ReadShort();
    uint16_t ReadUShort();
    int32_t ReadInt();
    uint32_t ReadUInt();
    int64_t ReadInt64();
    float ReadFloat();
    std::vector<uint8_t> ReadBytes(int32_t length);
    std::string ReadString();

    // Reads a list's element count: 0 for a count of 0 or less. A count whose elements (each at
    // least `minElementBytes` long) could not fit in the bytes that remain marks the stream
    // corrupt and reads as 0.
    int32_t ReadCount(int32_t minElementBytes);
    // Reads a table's row count: 0 for a count of 0 or less (a negative one is logged). A file
    // cut short still has its missing rows read as zero rows, but a count more than twice what
    // the remaining bytes can hold (each row at least `minRowBytes` long), plus one, marks the
    // stream corrupt and reads as 0.
    int32_t ReadRowCount(int32_t minRowBytes);
    bool IsCorrupt() const { return m_bCorrupt; }
    // A read wanted more bytes than were left: the file ends inside a row.
    bool ReadPastEnd() const { return m_bPastEnd; }
    size_t Remaining() const { return m_Stream ? m_Stream->Remaining() : 0; }

    void WriteByte(uint8_t value);
    void WriteBool(bool value);
    void WriteShort(int16_t value);
    void WriteUShort(uint16_t value);
    void WriteInt(int32_t value);
    void WriteUInt(uint32_t value);
    void WriteInt64(int64_t value);
    void WriteFloat(float value);
    void WriteBytes(std::span<const uint8_t> bytes);
    // Writes the 16-bit byte count and the UTF-8 bytes. Text longer than a reader can take
    // (32767 bytes) is written as an empty string and reported as false.
    bool WriteString(std::string_view text);

    static constexpr size_t kMaxStringBytes = 32767;

private:
    bool ReadRaw(void* out, size_t n);
    void WriteRaw(const void* in, size_t n);
    void MarkCorrupt(const std::string& what);

    std::unique_ptr<MemoryStream> m_Stream;
    std::string m_Name;
    bool m_bCorrupt = false;
    bool m_bPastEnd = false;
};
