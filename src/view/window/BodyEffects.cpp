/*
 * Builds one line of text from two lists of attribute changes, gains first and costs after, with
 * two spaces between entries. Unknown attributes and zero amounts leave no entry, so the result
 * can be empty.
 */
#include "view/window/BodyEffects.h"

#include "common/GameEnums.h"
#include "data/StaticData.h"
#include "data/attribute/AttributeDataMgr.h"
#include "data/attribute/AttributeInfo.h"
#include "ui/Package.h"
#include "view/UIPkgNames.h"

std::string BodyEffectsText(const std::vector<ItemInfo>& gains, const std::vector<ItemInfo>& costs,
                            int32_t times) {
    const ui::Package* package = ui::Packages::GetByName(UIPkgNames::PKG_GAMING);
    std::string text;
    const auto add = [&](const ItemInfo& item, const char* sign) {
        if (item.Id == static_cast<int32_t>(AttributeType::SpendTime) || item.Value == 0) return;
        const AttributeInfo* info = StaticData::AttributeMgr().GetAttribute(item.Id);
        if (!info) return;
        const ui::PictureItem* picture = package ? package->GetPicture(info->IconName) : nullptr;
        // Without a picture that has an emoji, the attribute's name and a space stand in.
        std::string mark = picture && !picture->emoji.empty() ? picture->emoji : info->Name + " ";
        // In running text a symbol such as ⚡ would take the text face: ask for its picture.
        static const std::string kAsPicture = "\uFE0F";
        if (picture && !picture->emoji.empty() && mark.find(kAsPicture) == std::string::npos)
            mark += kAsPicture;
        // Widened before multiplying, so two 32-bit factors cannot overflow. The sign comes from
        // the list, not the value: with times 4, a cost of 5 or of -5 reads as 20 after the minus.
        const int64_t amount = static_cast<int64_t>(item.Value) * times;
        if (!text.empty()) text += "  ";
        text += mark + sign + std::to_string(amount < 0 ? -amount : amount);
    };
    for (const ItemInfo& gain : gains) add(gain, "+");
    for (const ItemInfo& cost : costs) add(cost, "\u2212");
    return text;
}
