#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Callback.h"
#include "common/Routine.h"

class SingleCoroutine;

enum class AssetState : uint8_t {
    Waitting = 0,
    DownLoading = 1,
    LocalLoading = 2,
    Finish = 3,
    HasRelease = 4
};

// One object of a bundle. Our bundles are single files; the file itself is the bundle's one
// object, named after the bundle, and whoever reads the bundle (the UI-package loader) makes
// its own objects from the bytes.
struct AssetObject {
    std::string name;
    std::shared_ptr<const std::string> bytes;
};

// A loaded bundle file.
class AssetBundle {
public:
    AssetBundle(std::string name, std::string path, std::shared_ptr<const std::string> bytes)
        : m_Name(std::move(name)), m_Path(std::move(path)), m_Bytes(std::move(bytes)) {}
    const std::string& Name() const { return m_Name; }
    const std::string& Path() const { return m_Path; }
    const std::shared_ptr<const std::string>& Bytes() const { return m_Bytes; }
    bool Unloaded() const { return m_Unloaded; }
    std::vector<std::shared_ptr<AssetObject>> LoadAllAssets() const;
    // Lets go of the file; objects already made keep their bytes unless `unloadAllObjects`.
    void Unload(bool unloadAllObjects);

private:
    std::string m_Name;
    std::string m_Path;
    std::shared_ptr<const std::string> m_Bytes;
    mutable std::vector<std::weak_ptr<AssetObject>> m_Made;
    bool m_Unloaded = false;
};

// A running bundle request. The file is read on the first poll after the request was made,
// the way a request that completes in the background is seen one frame later.
class AssetRequest {
public:
    // Bundles above this size are refused instead of read: no package comes close.
    static constexpr uint64_t kMaxBundleBytes = 256ull * 1024 * 1024;

    AssetRequest(std::string name, std::string path) : m_Name(std::move(name)), m_Path(std::move(path)) {}
    void Poll();
    bool IsDone() const { return m_Done; }
    const std::string& Error() const { return m_Error; }
    std::shared_ptr<AssetBundle> TakeBundle() { return std::move(m_Bundle); }

private:
    std::string m_Name;
    std::string m_Path;
    bool m_Done = false;
    std::string m_Error;
    std::shared_ptr<AssetBundle> m_Bundle;
};

// One bundle of an AssetLoader, with its use count and its waiting callbacks.
class AssetPack {
public:
    AssetPack(std::string name, const std::string& extension, bool resident);

    bool AssetReady();
    // One object by name, loading all of them on first use.
    std::shared_ptr<AssetObject> GetAsset(const std::string& assetName);
    std::map<std::string, std::shared_ptr<AssetObject>>& GetAllAsset();
    Routine LoadAsset(std::string assetDir);
    // Drops the main object, unloads the bundle with everything made from it, forgets the objects.
    void ReleasePack();
    void UnlaodAssetObject();

    std::string m_strAssetName;
    std::string m_strAssetFullName;
    bool m_IsResident = false;
    int32_t m_AssetRefer = 1;
    AssetState m_AssetState = AssetState::Waitting;
    std::unique_ptr<AssetRequest> m_AssetWWW;
    std::shared_ptr<AssetBundle> m_AssetBundle;
    std::shared_ptr<AssetObject> m_AssetObject;
    std::map<std::string, std::shared_ptr<AssetObject>> m_Assets;
    std::shared_ptr<void> m_AudioClip;
    Callback<std::string> m_CallBack;
    SingleCoroutine* m_Runner = nullptr;

private:
    void FinishRequest(const std::string& path);
    // The request is over, its bundle taken (or not): the pack is ready, or, released while
    // its file was on the way, lets the bundle go.
    void SettleRequest();
};
