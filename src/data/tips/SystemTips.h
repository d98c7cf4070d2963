#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/Routine.h"

// Every text the game shows, by key, from the "systemtips" file: one "key=value" line per tip.
// A "{#n}" in a value is a line break; "{#0}", "{#1}", ... are filled in by the caller.
class SystemTips {
public:
    using Dictionary = std::unordered_map<std::string, std::string>;

    static Routine LoadTipsSync();
    static void LoadTips();
    // The text of `id`, or `id` itself when there is no such tip.
    static std::string GetTipsContent(const std::string& id);
    // The same with placeholder i replaced by arParam[i]; placeholders without a parameter stay.
    static std::string GetTipsContent(const std::string& id, const std::vector<std::string>& arParam);
    static void UnLoadSysTips();

    // Adds the tips of a file's bytes to `dic`; keys already there keep their text.
    static void ParseTips(std::span<const uint8_t> bytes, Dictionary& dic);
    // Fills the placeholders of a text (what GetTipsContent does after the lookup).
    static std::string FillParams(std::string_view text, const std::vector<std::string>& arParam);

    static const Dictionary& SysTipDic() { return s_SysTipDic; }

private:
    static void ParseLoaded();

    static Dictionary s_SysTipDic;
};
