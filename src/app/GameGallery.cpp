/*
 * Builds one page of the card map as a flat sheet and hangs it on the given root. The page number
 * is checked first, so a refused page leaves the root untouched. The loop then walks the whole map
 * in its own order, skips cards outside the page, and gives each remaining card a face with a
 * caption below it.
 */
#include "app/GameGallery.h"

#include <memory>

#include "common/GameEnums.h"
#include "common/GameValue.h"
#include "data/StaticData.h"
#include "data/card/CardDataMgr.h"
#include "ui/Component.h"
#include "ui/Package.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "view/UIPkgNames.h"
#include "view/card/UI_Card_Item.h"
#include "view/card/UI_Card_SceneItem.h"

namespace {

// What a tile says under the face: the id, the kind, the weight and the yield.
std::string Caption(const CardInfo& card) {
    std::string text = "#" + std::to_string(card.Id) + " " + EnumNameOrNumber(card.Type);
    if (card.Weight) text += " · " + std::to_string(card.Weight) + " kg";
    int made = 0;
    // Sums amounts over all products, so two entries of 2 and 3 read as 5 made; a zero sum is left
    // out.
    for (const auto& item : card.ProductList) made += item.Value;
    if (made) text += "\n→ " + std::to_string(made) + " made";
    // Shares the yield's line after a comma, or opens the second line itself when nothing is made.
    if (!card.AttributeList.empty())
        text += (made ? ", " : "\n") + std::to_string(card.AttributeList.size()) + " attr.";
    return text;
}

}  // namespace

int GameGallery::Show(ui::Object* root, int page) {
    if (!root) return 0;
    const auto& cards = StaticData::CardMgr().CardMap();
    // Rounds up: 73 cards give (73 + 35) / 36 = 3 pages. An empty map gives 0, so every page is
    // refused below.
    const int pages = static_cast<int>((cards.size() + kPerPage - 1) / kPerPage);
    if (page < 1 || page > pages) return 0;
    auto sheet = std::make_shared<ui::Component>();
    sheet->SetName("Gallery");
    sheet->SetSize(2208, 1242);
    auto bg = std::make_shared<ui::Graph>();
    bg->SetShape(ui::Graph::Shape::Rect);
    bg->SetSize(2208, 1242);
    bg->SetFillColor(ui::Color{24, 30, 34, 255});
    sheet->AddChild(bg);
    auto title = std::make_shared<ui::TextField>();
    title->SetSize(2100, 50);
    title->SetPosition(40, 10);
    title->SetFontSize(30);
    title->SetColor(ui::Color{240, 220, 190, 255});
    title->SetText("Every card, page " + std::to_string(page) + " of " + std::to_string(pages) + " (" +
                   std::to_string(cards.size()) + " cards)");
    sheet->AddChild(title);
    int index = 0;
    for (const auto& [id, card] : cards) {
        // Counts skipped cards too; on page 2, card index 36 becomes place 0 and earlier ones go
        // negative.
        const int at = index++ - (page - 1) * kPerPage;
        if (at < 0 || at >= kPerPage) continue;
        // Twelve columns by three rows: place 13 lands at x 220, y 460.
        const float x = 40 + static_cast<float>(at % 12) * 180, y = 70 + static_cast<float>(at / 12) * 390;
        const bool scene = card.IconType == IconType::Scene;
        auto face = ui::Packages::CreateObject(
            UIPkgNames::PKG_GAMING, scene ? GameValue::SCENE_CARD_NAME : GameValue::NORMAL_CARD_NAME);
        // The place is already counted, so a missing face leaves a gap and later cards stay put.
        if (!face) continue;
        face->SetPosition(x, y);
        face->SetScale({0.8f, 0.8f});
        std::shared_ptr<UI_Card_BaseItem> item;
        if (scene)
            item = UIBase::Create<UI_Card_SceneItem>(face);
        else
            item = UIBase::Create<UI_Card_Item>(face);
        item->RefreshItem(&card);
        face->SetData(item);  // the face keeps its controller
        sheet->AddChild(face);
        auto label = std::make_shared<ui::TextField>();
        label->SetSize(172, 140);
        // Ends at y + 380, just short of the next row at y + 390.
        label->SetPosition(x, y + 240);
        label->SetFontSize(20);
        label->SetColor(ui::Color{220, 205, 180, 255});
        label->SetText(Caption(card));
        sheet->AddChild(label);
    }
    root->AddChild(sheet);
    return pages;
}
