#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/Routine.h"
#include "loader/TxtAssetPack.h"

// Reads whole files (the tables and the tips) from one folder and shares each file's bytes
// among its users by a use count. Every load adds a use, also a failed one, so every load is
// paired with one UnloadText.
class TextLoader {
public:
    // The folder, ending in "/"; at boot the bundle resource path followed by "StaticData/".
    static void InitTextLoader(std::string strBundlePath) { s_strBundlePath = std::move(strBundlePath); }
    static const std::string& BundlePath() { return s_strBundlePath; }

    static void LoadText(const std::string& txtName, const std::string& strAssetExtension);
    // The same as a step routine, one frame per step of the read.
    static Routine LoadTextSymc(std::string txtName, std::string strAssetExtension);
    // The file's bytes, or nullptr when the file is not held or could not be read.
    static TxtAssetPack::Bytes GetBuffer(const std::string& txtName);
    static void UnloadText(const std::string& txtName);

    // The pack of a name, or nullptr (for tests and diagnostics).
    static const TxtAssetPack* FindPack(const std::string& txtName);
    // Forgets every pack and the folder (between tests).
    static void OnDestroy();

private:
    static std::shared_ptr<TxtAssetPack> PackFor(const std::string& txtName, const std::string& extension);

    static std::string s_strBundlePath;
    static std::unordered_map<std::string, std::shared_ptr<TxtAssetPack>> s_dicTxtAssetPack;
};
