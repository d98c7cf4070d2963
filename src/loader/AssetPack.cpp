/*
 * Reads a bundle file from disk and follows one bundle from request to release. The pack's
 * LoadAsset routine makes an AssetRequest, waits a frame, polls it and takes the bundle;
 * AssetReady can take a finished request too. Both ways end in SettleRequest, which marks the pack
 * Finish or, if it was released meanwhile, throws the bundle away. Objects are made from the
 * bundle only when GetAllAsset or GetAsset asks for them.
 */
#include "loader/AssetPack.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/AssetFiles.h"
#include "common/Log.h"

namespace {

constexpr std::string_view kFileScheme = "file://";

std::string DiskPath(const std::string& path) {
    size_t at = path.find(kFileScheme);
    if (at == std::string::npos) return path;
    return path.substr(at + kFileScheme.size());
}

}  // namespace

std::vector<std::shared_ptr<AssetObject>> AssetBundle::LoadAllAssets() const {
    if (m_Unloaded || !m_Bytes) return {};
    auto object = std::make_shared<AssetObject>(AssetObject{m_Name, m_Bytes});
    // Kept as a weak pointer: the list must not keep an object alive, but Unload has to reach
    // those still in use.
    m_Made.push_back(object);
    return {object};
}

void AssetBundle::Unload(bool unloadAllObjects) {
    m_Unloaded = true;
    m_Bytes.reset();
    if (unloadAllObjects) {
        // This empties objects that others still hold, so a holder must expect `bytes` to be null
        // after the bundle is unloaded with its objects.
        for (auto& weak : m_Made)
            if (auto object = weak.lock()) object->bytes.reset();
    }
    m_Made.clear();
}

void AssetRequest::Poll() {
    if (m_Done) return;
    // Set before the read, so a failed read is done as well; only Error() tells the two apart.
    m_Done = true;
    std::string path = DiskPath(m_Path);
    AssetFiles::Read read = AssetFiles::ReadAll(path, kMaxBundleBytes);
    if (read.status == AssetFiles::Status::Missing) {
        m_Error = "bundle file not found: " + path;
        return;
    }
    if (read.status == AssetFiles::Status::TooLarge) {
        m_Error = "bundle file too large (" + std::to_string(read.size) + " bytes, the limit is " +
                  std::to_string(kMaxBundleBytes) + "): " + path;
        return;
    }
    if (read.status != AssetFiles::Status::Ok) {
        m_Error = "bundle file not readable: " + path;
        return;
    }
    std::string bytes(read.bytes.begin(), read.bytes.end());
    m_Bundle =
        std::make_shared<AssetBundle>(m_Name, m_Path, std::make_shared<const std::string>(std::move(bytes)));
}

AssetPack::AssetPack(std::string name, const std::string& extension, bool resident)
    : m_strAssetName(std::move(name)), m_IsResident(resident), m_AssetRefer(resident ? 0 : 1) {
    // Uses the member because `name` has been moved from; "main" with extension "ui" gives
    // "main.ui".
    m_strAssetFullName = m_strAssetName + "." + extension;
}

bool AssetPack::AssetReady() {
    // A request that ended with an error is left alone here, so that FinishRequest can log it.
    if (m_AssetWWW && m_AssetWWW->IsDone() && m_AssetWWW->Error().empty()) {
        m_AssetBundle = m_AssetWWW->TakeBundle();
        SettleRequest();
    }
    return m_AssetState == AssetState::Finish;
}

Routine AssetPack::LoadAsset(std::string assetDir) {
    m_AssetState = AssetState::LocalLoading;
    std::string path = assetDir + m_strAssetFullName;
    if (path.find(kFileScheme) == std::string::npos) path.insert(0, kFileScheme);
    m_AssetWWW = std::make_unique<AssetRequest>(m_strAssetName, path);
    while (true) {
        // A ReleasePack during this wait only sets HasRelease; the request runs on and
        // SettleRequest cleans up.
        co_await NextFrame();
        if (!m_AssetWWW) co_return;  // completed through AssetReady
        m_AssetWWW->Poll();
        if (m_AssetWWW->IsDone()) break;
    }
    FinishRequest(path);
}

void AssetPack::FinishRequest(const std::string& path) {
    if (m_AssetWWW->Error().empty())
        m_AssetBundle = m_AssetWWW->TakeBundle();
    else
        Log::Error(m_AssetWWW->Error());
    if (m_AssetState == AssetState::HasRelease)
        Log::Warning("Asset set to be released before ready, check logic if not on purpose." + path);
    SettleRequest();
}

void AssetPack::SettleRequest() {
    if (m_AssetState == AssetState::HasRelease) {
        // Released while its file was on the way: nobody wants it any more.
        UnlaodAssetObject();
        if (m_AssetBundle) m_AssetBundle->Unload(true);
        m_AssetBundle.reset();
    } else {
        // Finish means that the request is over, also after a failed read, when m_AssetBundle is
        // null.
        m_AssetState = AssetState::Finish;
    }
    // The empty pointer is what tells a waiting LoadAsset routine to stop, so it is reset on both
    // branches.
    m_AssetWWW.reset();
}

std::map<std::string, std::shared_ptr<AssetObject>>& AssetPack::GetAllAsset() {
    if (!m_Assets.empty())
        Log::Warning("AssetPack GetAllAsset some assets have already loaded, check logic if not on purpose." +
                     m_strAssetFullName);
    if (!m_AssetBundle) {
        Log::Warning("AssetPack GetAllAsset failed, assetbundle is null, check logic if not on purpose." +
                     m_strAssetFullName);
        return m_Assets;
    }
    for (auto& object : m_AssetBundle->LoadAllAssets()) {
        // A second call makes a new object of the same name; the first one stays in the map, so
        // pointers handed out earlier still match it.
        if (m_Assets.count(object->name)) {
            Log::Warning("AssetPack GetAllAsset same asset has been loaded." + object->name);
            continue;
        }
        m_Assets[object->name] = object;
    }
    return m_Assets;
}

std::shared_ptr<AssetObject> AssetPack::GetAsset(const std::string& assetName) {
    if (m_Assets.empty()) GetAllAsset();
    auto it = m_Assets.find(assetName);
    return it == m_Assets.end() ? nullptr : it->second;
}

void AssetPack::UnlaodAssetObject() {
    // Our objects are plain data: forgetting them is all the unloading there is.
    m_AssetObject.reset();
}

void AssetPack::ReleasePack() {
    if (m_AssetState == AssetState::Finish) {
        UnlaodAssetObject();
        if (m_AssetBundle) m_AssetBundle->Unload(true);
        m_AssetBundle.reset();
        m_Assets.clear();
    }
    // Before Finish this mark is all that happens, as the request may still be running.
    m_AssetState = AssetState::HasRelease;
}
