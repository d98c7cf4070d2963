#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A link inside a description or a note: "card=12" or "blueprint=3".
struct LinkData {
    std::string Kind;
    int32_t Id = 0;  // 0 when the part after "=" is not a number

    // Nothing unless the data is exactly two parts around one "=".
    static std::optional<LinkData> Parse(std::string_view data);
};

// Opens what a link names: the card's page, or the blueprint window on the blueprint (then
// `hideOwner` runs, so the window the link was in gets out of the way). Other links do nothing.
void OpenLink(std::string_view data, const std::function<void()>& hideOwner);
