/*
 * Maps file names to shared TxtAssetPacks and forgets a pack once its last use is dropped. Both
 * loads go through PackFor and leave reading and counting to the pack; GetBuffer then hands out
 * the bytes. The folder has to be set before a name is first loaded, since the pack fixes its path
 * at that moment.
 */
#include "loader/TextLoader.h"

#include "common/Log.h"

std::string TextLoader::s_strBundlePath;
std::unordered_map<std::string, std::shared_ptr<TxtAssetPack>> TextLoader::s_dicTxtAssetPack;

// Finds by name alone, so the extension matters only when the pack is made. No use is added here:
// a new pack stays at 0 until its read is taken in.
std::shared_ptr<TxtAssetPack> TextLoader::PackFor(const std::string& txtName, const std::string& extension) {
    auto it = s_dicTxtAssetPack.find(txtName);
    if (it != s_dicTxtAssetPack.end()) return it->second;
    auto pack = std::make_shared<TxtAssetPack>();
    pack->InitAssetPack(s_strBundlePath + txtName + "." + extension);
    s_dicTxtAssetPack.emplace(txtName, pack);
    return pack;
}

void TextLoader::LoadText(const std::string& txtName, const std::string& strAssetExtension) {
    PackFor(txtName, strAssetExtension)->LoadAssetPack();
}

Routine TextLoader::LoadTextSymc(std::string txtName, std::string strAssetExtension) {
    // Held by the routine, so a pack released while its read is pending stays valid here.
    std::shared_ptr<TxtAssetPack> pack = PackFor(txtName, strAssetExtension);
    co_await pack->LoadAssetPackSync();
}

TxtAssetPack::Bytes TextLoader::GetBuffer(const std::string& txtName) {
    auto it = s_dicTxtAssetPack.find(txtName);
    if (it == s_dicTxtAssetPack.end()) return nullptr;
    // The shared pointer keeps the bytes alive for its holder even after the pack is unloaded.
    return it->second->DataBytes();
}

void TextLoader::UnloadText(const std::string& txtName) {
    auto it = s_dicTxtAssetPack.find(txtName);
    if (it == s_dicTxtAssetPack.end()) {
        Log::Error("TextLoader UnloadText, m_dicTxtAssetPack not ContainsKey ： " + txtName);
        return;
    }
    it->second->DropUse();
    // After two loads the first unload leaves 1 and the pack stays; the second reaches 0 and
    // removes it, so the next load reads the file again.
    if (it->second->RefCount() == 0) s_dicTxtAssetPack.erase(it);
}

const TxtAssetPack* TextLoader::FindPack(const std::string& txtName) {
    auto it = s_dicTxtAssetPack.find(txtName);
    return it == s_dicTxtAssetPack.end() ? nullptr : it->second.get();
}

void TextLoader::OnDestroy() {
    s_dicTxtAssetPack.clear();
    s_strBundlePath.clear();
}
