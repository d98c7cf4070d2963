/*
 * Keeps one AssetPack per bundle name and runs a loading routine for each new pack. LoadAsset
 * registers the pack, adds the callback and starts LoadingAsset, which waits for the file, calls
 * the callbacks and then keeps the pack or lets it go. Loads of a non-resident pack add uses that
 * ReleaseAsset takes back one by one. The getters give null until the pack is ready, and a pack
 * whose file failed becomes ready too, without a bundle. InitLoader has to come before the first
 * load, since the folder is read when loading starts.
 */
#include "loader/AssetLoader.h"

#include "common/Log.h"
#include "common/SingleCoroutine.h"

AssetLoader::~AssetLoader() {
    Clear();
}

void AssetLoader::InitLoader(const std::string& strLoaderName, const std::string& strBundlePath) {
    m_strLoaderName = strLoaderName;
    m_strAssetDir = strBundlePath;
}

void AssetLoader::LoadAssetAsync(const std::string& assetName, const std::string& strAssetExtension,
                                 bool bResident, Callback<std::string> callBack) {
    LoadAsset(assetName, strAssetExtension, std::nullopt, bResident, callBack);
}

void AssetLoader::LoadAssetAsync(const std::string& assetName, const std::string& strAssetExtension,
                                 const std::string& childDir, bool bResident,
                                 Callback<std::string> callBack) {
    LoadAsset(assetName, strAssetExtension, childDir, bResident, callBack);
}

// The names are copies because the routine outlives the call. The pack is looked up again on every
// frame, so a release during the wait ends the routine instead of leaving it waiting. Its end does
// not mean success: a failed read makes the pack ready as well.
Routine AssetLoader::LoadAssetSync(std::string assetName, std::string strAssetExtension, bool bResident) {
    LoadAsset(assetName, strAssetExtension, std::nullopt, bResident, {});
    while (true) {
        auto pack = FindPack(assetName);
        if (!pack || pack->AssetReady()) co_return;
        co_await NextFrame();
    }
}

Routine AssetLoader::LoadAssetSync(std::string assetName, std::string strAssetExtension, std::string childDir,
                                   bool bResident) {
    LoadAsset(assetName, strAssetExtension, childDir, bResident, {});
    while (true) {
        auto pack = FindPack(assetName);
        if (!pack || pack->AssetReady()) co_return;
        co_await NextFrame();
    }
}

void AssetLoader::LoadAsset(const std::string& assetName, const std::string& extension,
                            const std::optional<std::string>& childDir, bool bResident,
                            const Callback<std::string>& callBack) {
    auto found = m_AllAssets.find(assetName);
    if (found == m_AllAssets.end()) {
        auto pack = std::make_shared<AssetPack>(assetName, extension, bResident);
        // Registered before the runner starts, because LoadingAsset looks the pack up by name in
        // its first step, which already runs inside TakeRunner.
        m_AllAssets[assetName] = pack;
        pack->m_CallBack += callBack;
        SingleCoroutine* runner = TakeRunner(assetName, pack, childDir);
        if (!runner) Log::Error("AssetLoader LoadAsset, the loader got no runner : " + assetName);
        return;
    }
    auto pack = found->second;
    // Uses are counted only while the pack is not resident. With 3 uses, a resident load sets the
    // count to 0 and releases no longer unload it; a later non-resident load does not turn it
    // back.
    if (!pack->m_IsResident) {
        if (bResident) {
            pack->m_IsResident = true;
            pack->m_AssetRefer = 0;
        } else {
            ++pack->m_AssetRefer;
        }
    }
    // While the file is on the way, LoadingAsset makes the call. Once the pack is ready its chain
    // has been copied or run, so a late callback is called right here.
    pack->m_CallBack += callBack;
    if (callBack && pack->AssetReady()) callBack(assetName);
}

SingleCoroutine* AssetLoader::TakeRunner(const std::string& assetName, const std::shared_ptr<AssetPack>& pack,
                                         const std::optional<std::string>& childDir) {
    if (!pack || pack->m_Runner) {
        Log::Warning("AssetLoader TakeRunner, the pack has a runner already or is missing : " + assetName);
        return nullptr;
    }
    // Runners come from the game's pool of step runners, which reuses idle ones first. The
    // routine's first step runs here and then waits a frame for the file, so the runner is
    // still the pack's when Loading returns.
    pack->m_Runner = SingleCoroutine::Loading(LoadingAsset(assetName, childDir));
    return pack->m_Runner;
}

void AssetLoader::ReturnRunner(AssetPack& pack) {
    // The pack's pointer is cleared before the runner goes back, so a second call finds nothing to
    // return.
    SingleCoroutine* runner = std::exchange(pack.m_Runner, nullptr);
    if (runner) runner->Respwan();
}

Routine AssetLoader::LoadingAsset(std::string assetName, std::optional<std::string> childDir) {
    auto pack = FindPack(assetName);
    if (!pack) {
        Log::Error("AssetLoader LoadingAsset, m_AllAssets dont has key : " + assetName);
        co_return;
    }
    // The parts are joined without a separator, so the folder and childDir each have to end in
    // "/": "UIs/" and "CN/" give "UIs/CN/" before the file name.
    co_await pack->LoadAsset(m_strAssetDir + childDir.value_or(""));
    // Called through a copy, because a callback may release this very pack and ReleaseAsset then
    // changes m_CallBack.
    Callback<std::string> chain = pack->m_CallBack;
    chain(assetName);
    if (pack->m_IsResident || pack->m_AssetRefer > 0) {
        pack->m_Runner = nullptr;  // the runner goes back to the pool as this routine ends
        co_return;
    }
    pack->m_Runner = nullptr;
    // A callback may have let go of this pack and asked for the bundle again: the name then
    // belongs to a new pack with a user of its own, which is not ours to release.
    if (FindPack(assetName) == pack) ReleaseAsset(assetName, {}, false);
}

bool AssetLoader::ReleaseAsset(const std::string& assetName, const Callback<std::string>& callBack, bool) {
    auto found = m_AllAssets.find(assetName);
    if (found == m_AllAssets.end()) return false;
    auto pack = found->second;
    if (!pack) {
        Log::Error("AssetLoader ReleaseAsset,AssetPack can not be null. " + assetName);
        return false;
    }
    // Comes before the resident check, so a user leaving a resident pack still gets its callback
    // removed.
    if (callBack) pack->m_CallBack -= callBack;
    if (pack->m_IsResident) return false;
    // The count before the subtraction decides: 2 becomes 1 and the bundle stays, 1 becomes 0 and
    // the pack is released. Only that second case returns true.
    int32_t before = pack->m_AssetRefer--;
    if (before >= 2) return false;
    pack->m_CallBack = Callback<std::string>();
    ReturnRunner(*pack);
    pack->ReleasePack();
    m_AllAssets.erase(assetName);
    return true;
}

// Releases non-resident packs whatever their count. One use is taken off first, so a single user
// ends at 0 silently, while 3 uses leave 2 and bring the warning.
void AssetLoader::ReleaseAllAsset() {
    for (auto it = m_AllAssets.begin(); it != m_AllAssets.end();) {
        auto pack = it->second;
        if (!pack || pack->m_IsResident) {
            ++it;
            continue;
        }
        ReturnRunner(*pack);
        it = m_AllAssets.erase(it);
        --pack->m_AssetRefer;
        pack->ReleasePack();
        if (pack->m_AssetRefer > 0)
            Log::Warning("AssetLoader ReleaseAllAsset, Release Asset Still Used: " +
                         pack->m_strAssetFullName);
    }
}

std::shared_ptr<AssetPack> AssetLoader::FindPack(const std::string& assetName) const {
    auto it = m_AllAssets.find(assetName);
    return it == m_AllAssets.end() ? nullptr : it->second;
}

std::shared_ptr<AssetPack> AssetLoader::GetAssetPack(const std::string& assetName) {
    auto pack = FindPack(assetName);
    return pack && pack->AssetReady() ? pack : nullptr;
}

std::shared_ptr<AssetBundle> AssetLoader::GetMainAssetBundle(const std::string& assetName) {
    auto pack = GetAssetPack(assetName);
    return pack ? pack->m_AssetBundle : nullptr;
}

std::shared_ptr<AssetObject> AssetLoader::GetMainAsset(const std::string& assetName) {
    auto pack = GetAssetPack(assetName);
    if (!pack) return nullptr;
    // The first object is made on demand and kept in the pack, so later calls return the same one.
    if (!pack->m_AssetObject && pack->m_AssetBundle) {
        auto objects = pack->m_AssetBundle->LoadAllAssets();
        if (!objects.empty()) pack->m_AssetObject = objects.front();
    }
    return pack->m_AssetObject;
}

std::map<std::string, std::shared_ptr<AssetObject>>* AssetLoader::GetAllAsset(const std::string& assetName) {
    auto pack = GetAssetPack(assetName);
    if (!pack) return nullptr;
    // Points into the pack's own map, so it is valid only as long as the pack lives.
    return &pack->GetAllAsset();
}

// Ignores use count and residency. Unlike ReleasePack it unloads with false, so objects already
// handed out keep their bytes.
void AssetLoader::UnloadAssetBundle(const std::string& assetName) {
    auto pack = FindPack(assetName);
    if (!pack) return;
    ReturnRunner(*pack);
    if (pack->m_AssetBundle) pack->m_AssetBundle->Unload(false);
    m_AllAssets.erase(assetName);
}

// Runners go back before the map is emptied: the packs hold the loader's pointers to them, and
// their routines use this loader after the wait.
void AssetLoader::Clear() {
    for (auto& [name, pack] : m_AllAssets)
        if (pack) ReturnRunner(*pack);
    m_AllAssets.clear();
}
