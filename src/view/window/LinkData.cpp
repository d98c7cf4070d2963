/*
 * Splits link text into a kind and a number, then opens the matching window; unsplittable text and
 * unknown kinds are dropped silently.
 */
#include "view/window/LinkData.h"

#include <charconv>

#include "data/StaticData.h"
#include "data/blueprint/BluePrintDataMgr.h"
#include "data/card/CardDataMgr.h"
#include "view/UIWindowsView.h"

std::optional<LinkData> LinkData::Parse(std::string_view data) {
    const size_t eq = data.find('=');
    if (eq == std::string_view::npos || data.find('=', eq + 1) != std::string_view::npos) return std::nullopt;
    LinkData link;
    link.Kind = std::string(data.substr(0, eq));
    std::string_view number = data.substr(eq + 1);
    int32_t id = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), id);
    // The number must fill the whole part after "=": "card=12" gives 12, while "card=12x" or a
    // value too big for int32_t gives 0, and the link still counts as parsed.
    link.Id = (ec == std::errc{} && end == number.data() + number.size()) ? id : 0;
    return link;
}

void OpenLink(std::string_view data, const std::function<void()>& hideOwner) {
    std::optional<LinkData> link = LinkData::Parse(data);
    if (!link) return;
    if (link->Kind == "card") {
        UIWindowsView::ShowCardDetailWindow(StaticData::CardMgr().GetCardInfo(link->Id));
    } else if (link->Kind == "blueprint") {
        // Only this branch runs hideOwner; a card link leaves its owner open.
        UIWindowsView::ShowBluePrintWindow(StaticData::BluePrintMgr().GetBluePrintInfo(link->Id));
        if (hideOwner) hideOwner();
    }
}
