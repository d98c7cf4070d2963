#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/Callback.h"
#include "common/Routine.h"
#include "loader/AssetPack.h"

class SingleCoroutine;

// Declared with the loader for callers that track their own loads; the loader does not use it.
struct AssetLoadInfo {
    int32_t m_nRefer = 1;
    std::vector<Callback<std::string>> m_CallBacks;
    SingleCoroutine* m_Runner = nullptr;
};

// Loads bundles of one folder by name, one AssetPack per bundle, counts who uses each, calls
// back when a bundle is ready and unloads it when its last user lets go. Resident bundles are
// never unloaded by releases.
class AssetLoader {
public:
    AssetLoader() = default;
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    void InitLoader(const std::string& strLoaderName, const std::string& strBundlePath);
    const std::string& LoaderName() const { return m_strLoaderName; }
    const std::string& AssetDir() const { return m_strAssetDir; }

    void LoadAssetAsync(const std::string& assetName, const std::string& strAssetExtension, bool bResident,
                        Callback<std::string> callBack = {});
    void LoadAssetAsync(const std::string& assetName, const std::string& strAssetExtension,
                        const std::string& childDir, bool bResident, Callback<std::string> callBack = {});
    Routine LoadAssetSync(std::string assetName, std::string strAssetExtension, bool bResident);
    Routine LoadAssetSync(std::string assetName, std::string strAssetExtension, std::string childDir,
                          bool bResident);

    bool ReleaseAsset(const std::string& assetName, const Callback<std::string>& callBack = {},
                      bool isKeepLoading = false);
    void ReleaseAllAsset();

    std::shared_ptr<AssetObject> GetMainAsset(const std::string& assetName);
    std::shared_ptr<AssetBundle> GetMainAssetBundle(const std::string& assetName);
    std::map<std::string, std::shared_ptr<AssetObject>>* GetAllAsset(const std::string& assetName);
    std::shared_ptr<AssetPack> GetAssetPack(const std::string& assetName);
    void UnloadAssetBundle(const std::string& assetName);

    // The pack of a name whatever its state (tests and diagnostics).
    std::shared_ptr<AssetPack> FindPack(const std::string& assetName) const;
    size_t PackCount() const { return m_AllAssets.size(); }
    // Stops every runner and forgets every pack, resident ones too (between tests, at quit).
    void Clear();

private:
    void LoadAsset(const std::string& assetName, const std::string& extension,
                   const std::optional<std::string>& childDir, bool bResident,
                   const Callback<std::string>& callBack);
    SingleCoroutine* TakeRunner(const std::string& assetName, const std::shared_ptr<AssetPack>& pack,
                                const std::optional<std::string>& childDir);
    void ReturnRunner(AssetPack& pack);
    Routine LoadingAsset(std::string assetName, std::optional<std::string> childDir);

    std::string m_strLoaderName;
    std::string m_strAssetDir;
    std::map<std::string, std::shared_ptr<AssetPack>> m_AllAssets;
};
