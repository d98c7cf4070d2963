#include "data/StaticDataMgrBase.h"

#include "common/Log.h"
#include "loader/TextLoader.h"

void StaticDataMgrBase::Load(const std::string& fileName) {
    TextLoader::LoadText(fileName, m_Extension);
    ParseLoadedFile(fileName);
}

Routine StaticDataMgrBase::LoadSync(std::string fileName) {
    co_await TextLoader::LoadTextSymc(fileName, m_Extension);
    ParseLoadedFile(fileName);
}

void StaticDataMgrBase::ParseLoadedFile(const std::string& fileName) {
    TxtAssetPack::Bytes bytes = TextLoader::GetBuffer(fileName);
    if (!bytes) {
        Log::Error("Load file failed." + fileName);
    } else {
        FileStreamEx fs;
        fs.SetName(fileName);
        if (fs.Open(bytes.get())) Load(fs);  // an empty file opens no stream and holds no rows
        fs.Close();
    }
    TextLoader::UnloadText(fileName);
}
