#pragma once

#include <memory>
#include <string>

#include "common/Callback.h"
#include "common/Routine.h"
#include "loader/AssetLoader.h"

// Where loaded UI bundles become UI packages. The view layer installs the toolkit's registry at
// start-up; the loader itself knows nothing of the toolkit.
class IUIPackageRegistry {
public:
    virtual ~IUIPackageRegistry() = default;
    // Registers the bundle's bytes as the package `pkgName`; false (and a log line) when they
    // cannot be read as a package.
    virtual bool AddPackage(const std::string& pkgName, const std::string& bytes,
                            const std::string& origin) = 0;
    virtual bool HasPackage(const std::string& pkgName) const = 0;
    virtual void RemovePackage(const std::string& pkgName) = 0;
};

// The bundles of the UI packages, "<name>.ui" under the bundle resource path + "UIs/".
class UIPackageLoader {
public:
    static constexpr const char* kExtension = "ui";

    static void InitUILoader();
    static Routine LoadUISync(std::string uiPkgName);
    static void LoadUIAsync(const std::string& uiPkgName, Callback<std::string> callBack);
    // Registers the loaded bundle with the toolkit; false when it is not loaded or not a package.
    static bool GetUIAB(const std::string& pkeName);
    static void UnloadUIPackage(const std::string& pkgName);
    static void UnloadUIPackage(const std::string& pkgName, const Callback<std::string>& callBack);

    static void SetRegistry(std::shared_ptr<IUIPackageRegistry> registry) {
        s_Registry = std::move(registry);
    }
    static IUIPackageRegistry* Registry() { return s_Registry.get(); }
    static AssetLoader& Loader() { return s_Loader; }
    // Forgets every bundle (between tests, at quit); the registry stays.
    static void OnDestroy() { s_Loader.Clear(); }

private:
    static AssetLoader s_Loader;
    static std::shared_ptr<IUIPackageRegistry> s_Registry;
};

// The shader bundle's folder; nothing in the game loads it yet.
class ShaderLoader {
public:
    static constexpr const char* m_ShaderName = "shaders_all";
    static void InitShaderLoader(const std::string& strBundlePath);
    static AssetLoader& Loader() { return s_Loader; }

private:
    static AssetLoader s_Loader;
};
