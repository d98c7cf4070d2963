/*
 * Stands between the UI-package loader and the static Packages table, parsing a bundle once as a
 * trial so that a broken or misnamed one is refused before anything is registered.
 */
#include "ui/PackageRegistry.h"

#include "common/Log.h"
#include "ui/Package.h"

namespace ui {

bool ToolkitPackageRegistry::AddPackage(const std::string& pkgName, const std::string& bytes,
                                        const std::string& origin) {
    std::map<std::string, std::string> files;
    std::string error;
    std::unique_ptr<Package> probe;
    // A failure in either step leaves probe null, so the one branch below reports both.
    if (bundle::Read(bytes, &files, &error)) probe = Package::Load(files, &error);
    if (!probe) {
        Log::Error("ui package " + origin + ": " + error);
        return false;
    }
    if (probe->Name() != pkgName) {
        Log::Error("ui package " + origin + " holds the package " + probe->Name() + ", not " + pkgName);
        return false;
    }
    return Packages::AddPackageFromBytes(bytes, nullptr, origin) != nullptr;
}

bool ToolkitPackageRegistry::HasPackage(const std::string& pkgName) const {
    return Packages::GetByName(pkgName) != nullptr;
}

void ToolkitPackageRegistry::RemovePackage(const std::string& pkgName) {
    Packages::RemovePackage(pkgName);
}

}  // namespace ui
