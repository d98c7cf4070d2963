#include "loader/AssetBundleDir.h"

#include "common/GameFunc.h"

// Worked out once, on first use, from the writable folder as it stands then; empty when the
// game has no save folder.
const std::string& AssetBundleDir::GAMING_DATA_CACHA() {
    static const std::string s_Path =
        GameFunc::GetWritableDir().empty() ? std::string() : GameFunc::GetWritableDir() + "cacha.byte";
    return s_Path;
}

const std::string& AssetBundleDir::GAMING_DATA_DAYCACHA() {
    static const std::string s_Path =
        GameFunc::GetWritableDir().empty() ? std::string() : GameFunc::GetWritableDir() + "daycacha.byte";
    return s_Path;
}
