#include "data/tips/SystemTips.h"

#include "common/GameValue.h"
#include "common/Log.h"
#include "loader/TextLoader.h"

SystemTips::Dictionary SystemTips::s_SysTipDic;

namespace {

const std::string kTipsName(GameValue::STATIC_DATA_SYSTEM_TIPS);
constexpr const char* kTipsExtension = "txt";

// Blanks, line ends and tabs go at the end of a piece; only tabs at its start (a leading
// blank is part of the text).
std::string_view Trim(std::string_view text) {
    size_t end = text.find_last_not_of(" \r\n\t");
    if (end == std::string_view::npos) return {};
    text = text.substr(0, end + 1);
    size_t start = text.find_first_not_of('\t');
    return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

std::string LineBreaks(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value.compare(i, 4, "{#n}") == 0) {
            out += '\n';
            i += 3;
        } else {
            out += value[i];
        }
    }
    return out;
}

}  // namespace

void SystemTips::ParseTips(std::span<const uint8_t> bytes, Dictionary& dic) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Editors like to start UTF-8 files with a byte-order mark; it is not part of the first key.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;

        size_t equals = line.find('=');
        if (line.empty() || equals == std::string_view::npos) continue;
        std::string key(Trim(line.substr(0, equals)));
        if (dic.count(key)) continue;  // the first line with a key wins
        dic.emplace(std::move(key), LineBreaks(Trim(line.substr(equals + 1))));
    }
}

std::string SystemTips::FillParams(std::string_view text, const std::vector<std::string>& arParam) {
    // One pass over the text, so a parameter's own text is never searched for placeholders.
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "{#") == 0) {
            size_t digits = i + 2;
            size_t index = 0;
            bool fits = true;
            while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
                index = index * 10 + static_cast<size_t>(text[digits] - '0');
                if (index > arParam.size()) fits = false;  // also stops an overlong number growing
                ++digits;
            }
            // "{#1}" is the placeholder of 1; "{#01}" is not a placeholder at all.
            const bool plain = digits == i + 3 || text[i + 2] != '0';
            if (digits > i + 2 && plain && digits < text.size() && text[digits] == '}' && fits &&
                index < arParam.size()) {
                out += arParam[index];
                i = digits + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::string SystemTips::GetTipsContent(const std::string& id) {
    auto it = s_SysTipDic.find(id);
    return it == s_SysTipDic.end() ? id : it->second;
}

std::string SystemTips::GetTipsContent(const std::string& id, const std::vector<std::string>& arParam) {
    return FillParams(GetTipsContent(id), arParam);
}

void SystemTips::UnLoadSysTips() {
    s_SysTipDic.clear();
}

void SystemTips::ParseLoaded() {
    TxtAssetPack::Bytes buffer = TextLoader::GetBuffer(kTipsName);
    if (!buffer)
        Log::Error("SystemTips file load failed, file buffer can not be null.");
    else
        ParseTips(*buffer, s_SysTipDic);
    TextLoader::UnloadText(kTipsName);
}

void SystemTips::LoadTips() {
    TextLoader::LoadText(kTipsName, kTipsExtension);
    ParseLoaded();
}

Routine SystemTips::LoadTipsSync() {
    co_await TextLoader::LoadTextSymc(kTipsName, kTipsExtension);
    ParseLoaded();
}
