/*
 * Turns a table file into a manager's rows, then judges how sound the file was. Both ways of
 * loading have the text loader fetch the file first and meet in ParseLoadedFile, which hands the
 * bytes as a stream to the derived Load and records the file state, declared count and damage.
 * WhyNoRows answers from that record afterwards.
 */
#include "data/StaticDataMgrBase.h"

#include "common/Log.h"
#include "data/TableChecksums.h"
#include "loader/TextLoader.h"

void StaticDataMgrBase::Load(const std::string& fileName) {
    TextLoader::LoadText(fileName, m_Extension);
    ParseLoadedFile(fileName);
}

// The name is taken by value so the routine owns its copy while it is suspended; a reference could
// outlive the caller's string.
Routine StaticDataMgrBase::LoadSync(std::string fileName) {
    co_await TextLoader::LoadTextSymc(fileName, m_Extension);
    ParseLoadedFile(fileName);
}

void StaticDataMgrBase::ParseLoadedFile(const std::string& fileName) {
    TxtAssetPack::Bytes bytes = TextLoader::GetBuffer(fileName);
    // Clears the last load's verdict, so a missing file does not report old damage.
    m_DeclaredRows = 0;
    m_FileCorrupt = false;
    m_Damage.reset();
    if (!bytes) {
        m_FileState = FileState::Missing;
        Log::Error("Load file failed." + fileName);
    } else {
        m_FileState = bytes->empty() ? FileState::Empty : FileState::Read;
        // The count is read through a stream of its own, leaving fs at the first byte for
        // ReadRows, which reads the count again. A file of 1 to 3 bytes keeps 0.
        if (bytes->size() >= 4) {
            FileStreamEx head;
            head.Open(std::span(bytes->data(), 4));
            m_DeclaredRows = head.ReadInt();
        }
        FileStreamEx fs;
        fs.SetName(fileName);
        if (fs.Open(bytes.get())) Load(fs);  // an empty file opens no stream and holds no rows
        m_FileCorrupt = fs.IsCorrupt();
        // Needs the stream as parsing left it, so it comes before Close. Rows already stored stay
        // in the manager.
        m_Damage = FindDamage(fileName + "." + m_Extension, *bytes, fs);
        if (m_Damage) Log::Error("StaticData " + fileName + "." + m_Extension + " " + *m_Damage);
        fs.Close();
    }
    TextLoader::UnloadText(fileName);
}

// A table that is not exactly what tablec wrote is not played: a game on half a table starts in
// an empty place, or offers rows of zeros.
std::optional<std::string> StaticDataMgrBase::FindDamage(const std::string& file,
                                                         const std::vector<uint8_t>& bytes,
                                                         const FileStreamEx& fs) {
    if (bytes.empty()) return std::nullopt;
    // Comes first because a flipped bit inside a number still parses; a file without a listed
    // checksum gets only the checks below.
    if (const auto sums = TableChecksums::ReadFolder(TextLoader::BundlePath())) {
        const auto it = sums->find(file);
        if (it != sums->end() && it->second != TableChecksums::Sha256Hex(bytes))
            return "does not match its checksum in " + std::string(TableChecksums::kFileName);
    }
    if (fs.IsCorrupt())
        // A count longer than what follows it: a flipped count, or (most often) a file cut short.
        return std::string(
            "is damaged or cut short: it holds a count or a text length longer than the rest of "
            "the file");
    if (fs.ReadPastEnd()) return std::string("ends inside a row");
    if (fs.Remaining() > 0) return "has " + std::to_string(fs.Remaining()) + " bytes after its last row";
    return std::nullopt;
}

std::optional<std::string> StaticDataMgrBase::WhyNoRows() const {
    switch (m_FileState) {
        case FileState::Missing:
            return "is missing";
        case FileState::Empty:
            return "is empty";
        default:
            break;
    }
    // Tested before RowCount, so a negative count is reported even if rows are held.
    if (m_DeclaredRows < 0) return "declares " + std::to_string(m_DeclaredRows) + " rows";
    if (RowCount() > 0) return std::nullopt;
    if (m_FileCorrupt) return "is damaged: no row could be read";
    return std::string("has no rows");
}
