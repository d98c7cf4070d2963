/*
 * Turns one table file into rows and keeps a record of how that went. Both file loaders fetch the
 * bytes through TextLoader and then share ParseLoadedFile(), which hands a stream to the derived
 * manager's Load. WhyNoRows() later combines that record with the live row count.
 */
#include "data/StaticDataMgrBase.h"

#include "common/Log.h"
#include "loader/TextLoader.h"

void StaticDataMgrBase::Load(const std::string& fileName) {
    TextLoader::LoadText(fileName, m_Extension);
    ParseLoadedFile(fileName);
}

// The name is taken by value so that the coroutine owns it across suspensions.
Routine StaticDataMgrBase::LoadSync(std::string fileName) {
    co_await TextLoader::LoadTextSymc(fileName, m_Extension);
    ParseLoadedFile(fileName);
}

void StaticDataMgrBase::ParseLoadedFile(const std::string& fileName) {
    TxtAssetPack::Bytes bytes = TextLoader::GetBuffer(fileName);
    m_DeclaredRows = 0;
    m_FileCorrupt = false;
    if (!bytes) {
        m_FileState = FileState::Missing;
        Log::Error("Load file failed." + fileName);
    } else {
        m_FileState = bytes->empty() ? FileState::Empty : FileState::Read;
        // A separate stream peeks at the first count, leaving fs at the start for Load. A file of
        // 1 to 3 bytes keeps 0 here.
        if (bytes->size() >= 4) {
            FileStreamEx head;
            head.Open(std::span(bytes->data(), 4));
            m_DeclaredRows = head.ReadInt();
        }
        FileStreamEx fs;
        fs.SetName(fileName);
        if (fs.Open(bytes.get())) Load(fs);  // an empty file opens no stream and holds no rows
        m_FileCorrupt = fs.IsCorrupt();
        fs.Close();
    }
    TextLoader::UnloadText(fileName);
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
    // Tested before RowCount() because a table with a second list can hold rows even when its
    // first count is negative.
    if (m_DeclaredRows < 0) return "declares " + std::to_string(m_DeclaredRows) + " rows";
    if (RowCount() > 0) return std::nullopt;
    if (m_FileCorrupt) return "is damaged: no row could be read";
    return std::string("has no rows");
}
