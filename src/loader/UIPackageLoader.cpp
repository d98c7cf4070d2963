/*
 * Loads UI bundles through one AssetLoader and hands their bytes to the installed registry as
 * packages; shaders get a separate loader, so equal names do not meet. A package is loaded first,
 * then added with GetUIAB once its bundle is ready, and let go with UnloadUIPackage.
 */
#include "loader/UIPackageLoader.h"

#include "common/GameFunc.h"
#include "common/Log.h"
#include "loader/AssetBundleDir.h"

AssetLoader UIPackageLoader::s_Loader;
std::shared_ptr<IUIPackageRegistry> UIPackageLoader::s_Registry;
AssetLoader ShaderLoader::s_Loader;

void UIPackageLoader::InitUILoader() {
    s_Loader.InitLoader("UIPackageLoader",
                        GameFunc::GetBundleResPath() + std::string(AssetBundleDir::BUNDLE_PATH_UI));
}

Routine UIPackageLoader::LoadUISync(std::string uiPkgName) {
    // Loaded as non-resident, so each load needs its own unload before the bundle can go.
    co_await s_Loader.LoadAssetSync(uiPkgName, kExtension, false);
}

void UIPackageLoader::LoadUIAsync(const std::string& uiPkgName, Callback<std::string> callBack) {
    s_Loader.LoadAssetAsync(uiPkgName, kExtension, false, std::move(callBack));
}

bool UIPackageLoader::GetUIAB(const std::string& pkeName) {
    auto bundle = s_Loader.GetMainAssetBundle(pkeName);
    // Covers a bundle that is still loading, failed to load or was never asked for.
    if (!bundle || !bundle->Bytes()) return false;
    if (!s_Registry) {
        Log::Error("UIPackageLoader GetUIAB, no UI package registry installed : " + pkeName);
        return false;
    }
    // Makes repeated calls harmless: a package already registered is not added twice.
    if (s_Registry->HasPackage(pkeName)) return true;
    return s_Registry->AddPackage(pkeName, *bundle->Bytes(), bundle->Path());
}

void UIPackageLoader::UnloadUIPackage(const std::string& pkgName) {
    UnloadUIPackage(pkgName, {});
}

void UIPackageLoader::UnloadUIPackage(const std::string& pkgName, const Callback<std::string>& callBack) {
    s_Loader.ReleaseAsset(pkgName, callBack, false);
    // Does not depend on the release result: with 2 uses the bundle stays at 1 while the package
    // leaves the registry, and GetUIAB can add it again from the held bytes.
    if (s_Registry && s_Registry->HasPackage(pkgName)) s_Registry->RemovePackage(pkgName);
}

void ShaderLoader::InitShaderLoader(const std::string& strBundlePath) {
    s_Loader.InitLoader("ShaderLoader", strBundlePath);
}
