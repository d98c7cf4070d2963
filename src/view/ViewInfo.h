#pragma once

#include <string>
#include <tuple>

// The key of a full-screen view: which package and which component of it.
struct ViewInfo {
    std::string PkgName;
    std::string ViewName;

    bool operator==(const ViewInfo&) const = default;
    bool operator<(const ViewInfo& o) const {
        return std::tie(PkgName, ViewName) < std::tie(o.PkgName, o.ViewName);
    }
};
