#include "logic/datarecord/DataRecordLogic.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/CryptConvert.h"
#include "common/FileHelper.h"
#include "common/GameFunc.h"
#include "common/Log.h"
#include "logic/airdrop/AirdropLogic.h"
#include "logic/blueprint/BluePrintLogic.h"
#include "logic/datarecord/RecordJson.h"
#include "logic/game/GameLogic.h"
#include "logic/guide/GuideLogic.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/StoreLogic.h"

GameDataRecordPtr DataRecordLogic::m_GameDataRecord;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view TrimSpace(std::string_view text) {
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The tree

void GameDataRecord::SavePalyerData() {
    m_CurTime = GameLogic::SaveRecord();
    m_PlayerData = PlayerLogic::SaveRecord();
    m_SceneManagerData = SceneLogic::SaveRecord();
    m_StoveManagerData = StoreLogic::SaveRecord();
    m_BluePrintManagerData = BluePrintLogic::SaveRecord();
    m_AdDataRecord = AirdropLogic::SaveRecord();
    m_GuideManagerData = GuideLogic::SaveRecord();
}

void GameDataRecord::ApplyData() {
    PlayerLogic::ApplyRecord(m_PlayerData);
    SceneLogic::ApplyRecord(m_SceneManagerData);
    StoreLogic::ApplyRecord(m_StoveManagerData);
    GameLogic::ApplyRecord(m_CurTime);
    BluePrintLogic::ApplyRecord(m_BluePrintManagerData);
    AirdropLogic::ApplyRecord(m_AdDataRecord);
    GuideLogic::ApplyRecord(m_GuideManagerData);
}

// ---------------------------------------------------------------------------------------------
// Files

std::string DataRecordLogic::GAMING_DATA_CACHA() {
    return GameFunc::GetWritableDir() + "cacha.byte";
}

std::string DataRecordLogic::GAMING_DATA_DAYCACHA() {
    return GameFunc::GetWritableDir() + "daycacha.byte";
}

void DataRecordLogic::SavePalyerData() {
    if (!m_GameDataRecord) m_GameDataRecord = std::make_shared<GameDataRecord>();
    m_GameDataRecord->SavePalyerData();
}

void DataRecordLogic::ApplyRecord() {
    if (m_GameDataRecord) m_GameDataRecord->ApplyData();
}

void DataRecordLogic::SaveTodayRecord() {
    // The manual save goes only once the day save is safely written, so a failed write never
    // leaves the player without any save.
    if (!SaveGamingRecord(GAMING_DATA_DAYCACHA())) return;
    std::error_code ec;
    const std::string manual = GAMING_DATA_CACHA();
    if (std::filesystem::exists(manual, ec)) {
        std::filesystem::remove(manual, ec);
        if (ec) Log::Error("DataRecordLogic could not delete " + manual + ": " + ec.message());
    }
}

bool DataRecordLogic::SaveGamingRecord() {
    return SaveGamingRecord(GAMING_DATA_CACHA());
}

std::optional<std::string> DataRecordLogic::EncodeFile(const GameDataRecord& record) {
    const std::string text = RecordJson::Write(record);
    auto cipher = CryptConvert::Encrypt(text);
    if (!cipher) return std::nullopt;
    std::string content;
    content.reserve(kBom.size() + cipher->size());
    content += kBom;
    content += *cipher;
    return content;
}

bool DataRecordLogic::SaveGamingRecord(const std::string& filePath) {
    Log::Error(filePath);
    if (!m_GameDataRecord) {
        Log::Error("DataRecordLogic SaveGamingRecord has no record to save");
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::exists(filePath, ec) && !FileHelper::CreateFolderDepth(filePath)) return false;
    auto content = EncodeFile(*m_GameDataRecord);
    if (!content) return false;
    std::string error;
    if (!WriteFileSafely(filePath, *content, error)) {
        Log::Error("DataRecordLogic SaveGamingRecord failed, " + filePath + ": " + error);
        return false;
    }
    return true;
}

bool DataRecordLogic::WriteFileSafely(const std::string& filePath, const std::string& content,
                                      std::string& error) {
    // The old save stays untouched until the new one is complete on disk.
    const std::string temp = filePath + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Errno("cannot create the temporary file");
        return false;
    }
    const auto fail = [&](std::string why) {
        error = std::move(why);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    constexpr size_t kChunk = 4096;
    size_t written = 0;
    while (written < content.size()) {
        if (s_WriteFault && !s_WriteFault(written, content.size())) return fail("the write was cut short");
        const size_t want = std::min(kChunk, content.size() - written);
        const ssize_t n = ::write(fd, content.data() + written, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(Errno("cannot write the temporary file"));
        }
        written += static_cast<size_t>(n);
    }
    if (s_WriteFault && !s_WriteFault(written, content.size())) return fail("the write was cut short");
    if (::fsync(fd) != 0) return fail(Errno("cannot flush the temporary file"));
    if (::close(fd) != 0) {
        error = Errno("cannot close the temporary file");
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), filePath.c_str()) != 0) {
        error = Errno("cannot replace the save file");
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const std::string folder = std::filesystem::path(filePath).parent_path().string();
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool DataRecordLogic::ContinueGameData() {
    std::error_code ec;
    if (std::filesystem::exists(GAMING_DATA_CACHA(), ec)) return TryLoadGamingData(GAMING_DATA_CACHA());
    return TryLoadGamingData(GAMING_DATA_DAYCACHA());
}

bool DataRecordLogic::TryLoadGamingData() {
    return TryLoadGamingData(GAMING_DATA_CACHA());
}

std::optional<std::string> DataRecordLogic::DecodeFileText(std::string_view content, std::string& error) {
    if (content.substr(0, kBom.size()) == kBom) content.remove_prefix(kBom.size());
    auto plain = CryptConvert::Decrypt(TrimSpace(content), &error);
    if (!plain) return std::nullopt;
    return std::string(TrimSpace(*plain));
}

std::optional<GameDataRecordPtr> DataRecordLogic::ReadFile(const std::string& fileName, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(fileName, ec);
    if (ec) {
        error = "cannot read the file: " + ec.message();
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        error = "the file has " + std::to_string(size) + " bytes, more than a save can have";
        return std::nullopt;
    }
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        error = "cannot open the file";
        return std::nullopt;
    }
    std::string content(static_cast<size_t>(size), '\0');
    file.read(content.data(), static_cast<std::streamsize>(content.size()));
    if (static_cast<size_t>(file.gcount()) != content.size()) {
        error = "cannot read the whole file";
        return std::nullopt;
    }
    auto text = DecodeFileText(content, error);
    if (!text) return std::nullopt;
    auto record = RecordJson::Read(*text, error);
    if (!record) return std::nullopt;
    if (!RecordJson::Validate(**record, error)) return std::nullopt;
    return record;
}

bool DataRecordLogic::TryLoadGamingData(const std::string& fileName) {
    std::error_code ec;
    if (!std::filesystem::exists(fileName, ec)) return false;
    std::string error;
    auto record = ReadFile(fileName, error);
    if (!record) {
        Log::Error("DataRecordLogic TryLoadGamingData refused " + fileName + ": " + error);
        return false;
    }
    m_GameDataRecord = std::move(*record);
    return true;
}

void DataRecordLogic::DelectContinueFile() {
    std::error_code ec;
    for (const std::string& path : {GAMING_DATA_CACHA(), GAMING_DATA_DAYCACHA()}) {
        if (!std::filesystem::exists(path, ec)) continue;
        std::filesystem::remove(path, ec);
        if (ec) Log::Error("DataRecordLogic could not delete " + path + ": " + ec.message());
    }
    m_GameDataRecord.reset();
}
