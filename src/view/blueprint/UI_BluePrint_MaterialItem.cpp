/*
 * Fills the material lines of an idea and the cards of their chooser. A line turns every card id
 * that serves into a MaterialData, picks one and hands it with the needed count to its card, which
 * draws the stack, the count and the attribute. A new choice and a new count both redraw through
 * SetNeeded, so the card follows whichever changed. OnCreate has to come before a refresh, since
 * it finds the child objects that the refresh fills.
 */
#include "view/blueprint/UI_BluePrint_MaterialItem.h"

#include <algorithm>
#include <string>

#include "common/GameValue.h"
#include "data/blueprint/BluePrintInfo.h"
#include "data/card/CardInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "ui/Controller.h"
#include "ui/Widgets.h"
#include "view/UIWindowsView.h"

namespace {
// The ink of a count that is short: the blood of the palette.
constexpr ui::Color kLessColor{168, 50, 42, 255};

// The clamp keeps the cast within a byte, and the added 0.5 makes it round instead of cutting off:
// 0.5 becomes 128, and 1.0 stays 255.
ui::Color ToUi(GameColor c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The card of a material

void UI_BluePrint_MaterialCard::OnCreate(std::shared_ptr<ui::Object> root) {
    UI_Card_BaseItem::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_BgCtrl = m_RootComponent->GetController("bgCtrl");
    m_NumText = m_RootComponent->GetChild("numText");
    m_LessTips = m_RootComponent->GetChild("lessTips");
    m_Attribute = m_RootComponent->GetChild("attribute");
    if (m_Attribute) {
        m_AttributeItem = UIBase::Create<UI_Card_AttributeItem>(m_Attribute->Self());
        if (auto* title = m_RootComponent->FindByPath("attribute/title"))
            title->SetColor(ToUi(GameValue::COLOR_BLUEPRINT_ATTRIBUTE));
    }
    // The card info is read when the tap comes, so this one handler serves whatever material was
    // drawn last.
    m_ObjRoot->OnClick([this](ui::EventContext&) {
        if (m_CurCardInfo) UIWindowsView::ShowCardDetailWindow(m_CurCardInfo);
    });
}

void UI_BluePrint_MaterialCard::RefreshMaterial(const MaterialData& material, int32_t needed) {
    ClearItem();
    m_eType = material.CurType();
    if (m_BgCtrl) m_BgCtrl->SetSelectedIndex(m_eType == MaterialType::Tool ? 1 : 0);
    const CardDataPtr stack =
        material.CardList().empty() ? nullptr : material.CardList().front().CurCardData();
    // The card id is used both when the list is empty and when its front entry has no card data.
    if (stack)
        RefreshItem(stack);
    else
        RefreshItem(material.CardId());
    // RefreshNum reads both counts and m_eType, so all three are set before it runs.
    m_Total = material.CurNum();
    m_Needed = needed;
    RefreshNum();

    if (!m_Attribute) return;
    // A real stack shows its wear (a tool) or its first state worth knowing (a material).
    std::optional<std::string> text;
    ShowAttributeType shown = ShowAttributeType::Duration;
    if (m_CurCardBaseData && m_CurCardInfo) {
        if (m_eType == MaterialType::Tool) {
            text = m_CurCardBaseData->GetAttributeDescribe(ShowAttributeType::Duration);
        } else {
            // The assignment inside the condition is meant: the first type in list order that
            // yields a text ends the loop. When none does, text stays empty and the attribute is
            // hidden below.
            for (ShowAttributeType type : m_CurCardInfo->ShowTypeList)
                if ((text = m_CurCardBaseData->GetAttributeDescribe(type))) {
                    shown = type;
                    break;
                }
        }
    }
    m_Attribute->SetVisible(text.has_value());
    if (!text) return;
    m_Attribute->SetText(*text);
    m_Attribute->SetIcon("t_card_zhi_" + std::to_string(static_cast<int>(shown)));
}

// Having exactly the needed count is enough: 3 of 3 takes the normal text and colour, 2 of 3 the
// short ones and the mark.
void UI_BluePrint_MaterialCard::RefreshNum() {
    const bool enough = m_Total >= m_Needed;
    const std::vector<std::string> params{std::to_string(m_Total), std::to_string(m_Needed)};
    if (m_NumText) {
        m_NumText->SetText(
            SystemTips::GetTipsContent(enough ? "BluePrint_Num" : "BluePrint_Num_Less", params));
        m_NumText->SetColor(enough ? ToUi(GameValue::COLOR_BLUEPRINT_NUM) : kLessColor);
    }
    if (m_LessTips) m_LessTips->SetVisible(!enough);
    // Alpha is written in both cases, so a card dimmed for one tool is back to full when it is
    // refreshed with enough.
    if (m_Icon) m_Icon->SetAlpha(!enough && m_eType == MaterialType::Tool ? kLessAlpha : 1.0f);
}

// ---------------------------------------------------------------------------------------------
// A material line

void UI_BluePrint_MaterialItem::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    if (ui::Object* card = m_RootComponent->GetChild("card"))
        m_Card = UIBase::Create<UI_BluePrint_MaterialCard>(card->Self());
    m_ChangeBtn = m_RootComponent->GetChild("btn");
    if (m_ChangeBtn)
        m_ChangeBtn->OnClick([this](ui::EventContext&) {
            // The line passes itself, so one handler can tell several lines apart. It is looked up
            // at the tap and may be set after OnCreate.
            if (m_OnChange) m_OnChange(this);
        });
}

// A null info leaves the line without alternatives, so CurMaterial gives nullptr and Allows gives
// 0.
void UI_BluePrint_MaterialItem::RefreshMaterial(const MaterialInfo* info) {
    m_Info = info;
    m_Alternatives.clear();
    m_Current = 0;
    if (!info) return;
    for (int32_t cardId : info->CardList) m_Alternatives.emplace_back(cardId, info->CurType());
    // With a need of 2 and counts of 1, 3 and 5, index 1 is taken; with no count high enough,
    // m_Current keeps the 0 set above.
    for (size_t i = 0; i < m_Alternatives.size(); ++i)
        if (m_Alternatives[i].CurNum() >= info->NNum()) {
            m_Current = i;
            break;
        }
    if (m_ChangeBtn) {
        m_ChangeBtn->SetVisible(m_Alternatives.size() > 1);
        m_ChangeBtn->SetText(SystemTips::GetTipsContent("BluePrint_Material_" +
                                                        std::to_string(static_cast<int>(info->CurType()))));
    }
    // A line that names no card has nothing to show (and allows nothing).
    if (m_ObjRoot) m_ObjRoot->SetVisible(!m_Alternatives.empty());
    // Comes last because it draws the alternative chosen above. The count starts at the line's own
    // need.
    SetNeeded(info->NNum());
}

void UI_BluePrint_MaterialItem::SetNeeded(int32_t needed) {
    m_Needed = needed;
    if (MaterialData* material = CurMaterial(); material && m_Card)
        m_Card->RefreshMaterial(*material, needed);
}

// An index past the end is ignored and the current choice stays. Otherwise the card is redrawn
// with the count last asked for, not reset to the line's need.
void UI_BluePrint_MaterialItem::SetCurrent(size_t index) {
    if (index >= m_Alternatives.size()) return;
    m_Current = index;
    SetNeeded(m_Needed);
}

// The pointer leads into m_Alternatives, so the next RefreshMaterial makes it invalid; fetch it
// again rather than keep it.
MaterialData* UI_BluePrint_MaterialItem::CurMaterial() {
    return m_Current < m_Alternatives.size() ? &m_Alternatives[m_Current] : nullptr;
}

// Whole items only: 7 in stock with a need of 3 allows 2. It divides by the line's own need, not
// by m_Needed, so a changed display count does not alter the result. A need of zero or less gives
// 0 and never reaches the division.
int32_t UI_BluePrint_MaterialItem::Allows() const {
    if (!m_Info || m_Info->NNum() <= 0 || m_Current >= m_Alternatives.size()) return 0;
    return m_Alternatives[m_Current].CurNum() / m_Info->NNum();
}

// ---------------------------------------------------------------------------------------------
// A card of the chooser

void UI_BluePrint_ChangeMaterialCard::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_Select = m_RootComponent->GetChild("select");
    if (ui::Object* card = m_RootComponent->GetChild("card")) {
        m_Card = UIBase::Create<UI_BluePrint_MaterialCard>(card->Self());
        // The card lights up while the finger is on it.
        card->OnTouchBegin([this](ui::EventContext&) {
            if (m_Select) m_Select->SetVisible(true);
        });
        card->OnTouchEnd([this](ui::EventContext&) {
            if (m_Select) m_Select->SetVisible(false);
        });
    }
    // The button calls whichever callback the latest RefreshMaterial stored, so the handler is
    // attached just once, here.
    if (ui::Object* choose = m_RootComponent->GetChild("n27"))
        choose->OnClick([this](ui::EventContext&) {
            if (m_Choose) m_Choose();
        });
}

void UI_BluePrint_ChangeMaterialCard::RefreshMaterial(const MaterialData& material, int32_t needed,
                                                      std::function<void()> choose) {
    m_Choose = std::move(choose);
    // A card filled again starts unlit, even if its last touch left the light on.
    if (m_Select) m_Select->SetVisible(false);
    if (m_Card) m_Card->RefreshMaterial(material, needed);
}
