#pragma once

#include <string>

#include "loader/UIPackageLoader.h"

namespace ui {

// The toolkit's package registry behind the UI-package loader: the view installs one at start-up
// (UIPackageLoader::SetRegistry).
class ToolkitPackageRegistry : public IUIPackageRegistry {
public:
    // The bundle must hold the package it is loaded for; one of another name is refused.
    bool AddPackage(const std::string& pkgName, const std::string& bytes, const std::string& origin) override;
    bool HasPackage(const std::string& pkgName) const override;
    void RemovePackage(const std::string& pkgName) override;
};

}  // namespace ui
