/*
 * Fills a card face and fits texts into its fields. The RefreshItem overloads form a chain: a
 * stack passes on its default instance, an instance passes on its CardInfo, and that last step
 * sets picture, name and kind page before control returns to add the badges. Each step stores what
 * it was given, and RefreshAttribute works from those stored members, so it has to come after
 * them. The static helpers need no instance, which lets other faces share the same tints, icon
 * fallback and text fitting.
 */
#include "view/card/UI_Card_BaseItem.h"

#include <string>

#include "common/GameEnums.h"
#include "data/StaticData.h"
#include "data/card/CardDataMgr.h"
#include "data/card/CardInfo.h"
#include "data/tips/SystemTips.h"
#include "logic/scene/CardBaseData.h"
#include "logic/scene/CardData.h"
#include "logic/scene/SceneLogic.h"
#include "logic/store/CookingRangeData.h"
#include "ui/Controller.h"
#include "ui/List.h"
#include "ui/Package.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "view/UIPkgNames.h"

namespace {
constexpr std::string_view kAttributeIcon = "t_card_zhi_";
constexpr std::string_view kUnknownIcon = "card_unknown";
}  // namespace

void UI_Card_BaseItem::OnCreate(std::shared_ptr<ui::Object> root) {
    UIBase::OnCreate(std::move(root));
    if (!m_RootComponent) return;
    m_Icon = m_RootComponent->GetChild<ui::Loader>("icon");
    m_Name = m_RootComponent->GetChild("name");
    // The size is read here, before a fit can change it; a name that is not a text field leaves
    // the default in place.
    if (auto* text = dynamic_cast<ui::TextField*>(m_Name)) m_NameFontSize = text->FontSize();
    m_AttributeList = m_RootComponent->GetChild<ui::List>("attributeList");
    m_KindCtrl = m_RootComponent->GetController("kind");
    if (m_AttributeList) m_AttributeList->SetVisible(false);
}

// The type decides first. Only types without a case are judged by their attributes, so a Tool that
// has Freshness is still Kind::Tool.
UI_Card_BaseItem::Kind UI_Card_BaseItem::KindOf(const CardInfo* info) {
    if (!info) return Kind::Material;
    switch (info->Type) {
        case CardType::Scene:
        case CardType::RoadSign:
        case CardType::CanSearch:
            return Kind::Scene;
        case CardType::Tool:
        case CardType::Burner:
            return Kind::Tool;
        case CardType::LiquidCantainer:
            return Kind::Water;
        case CardType::Monster:
            return Kind::Animal;
        case CardType::CookingRange:
            return Kind::Fire;
        case CardType::Airdrop:
        case CardType::ForceWindow:
        case CardType::Precious:
        case CardType::Guide:
            return Kind::Special;
        default:
            break;
    }
    // What spoils is food; everything else lying about is material.
    for (const auto& attribute : info->AttributeList)
        if (attribute.Id == static_cast<int32_t>(ComAttributeType::Freshness)) return Kind::Food;
    return Kind::Material;
}

void UI_Card_BaseItem::ShowKind(ui::Controller* kind, const CardInfo* info) {
    if (!kind) return;
    const int page = static_cast<int>(KindOf(info));
    // The enum's order is the page order. Animal is 5, so a controller with three pages fails 5 <
    // 3 and stays on its current page.
    if (page < kind->PageCount()) kind->SetSelectedIndex(page);
}

// Tries falling sizes and stops at the first that fits the box with half a unit of tolerance: 30,
// then 26.4, then 23.4 for a fontSize of 30. Wrapping and auto-size are reset first because an
// earlier, longer name may have left the field on one shrinking line. The last resort starts again
// from the full size.
void UI_Card_BaseItem::FitName(ui::Object* field, const std::string& name, float fontSize) {
    auto* text = dynamic_cast<ui::TextField*>(field);
    if (!text) {
        if (field) field->SetText(name);
        return;
    }
    // Two lines when it wraps into them, a size or two smaller when it needs that; a name too
    // long even then shrinks onto one line.
    text->SetSingleLine(false);
    text->SetAutoSize(ui::AutoSize::None);
    text->SetText(name);
    const auto fits = [text] {
        return text->TextHeight() <= text->Height() + 0.5f && text->TextWidth() <= text->Width() + 0.5f;
    };
    for (float size : {fontSize, fontSize * 0.88f, fontSize * 0.78f}) {
        text->SetFontSize(size);
        if (fits()) return;
    }
    text->SetFontSize(fontSize);
    text->SetSingleLine(true);
    text->SetAutoSize(ui::AutoSize::Shrink);
}

// The field's data slot holds the laid-out size. Starting from the current size instead would
// shrink a reused field further with each long name: 30, 23.4, about 18.3. FitCaption uses the
// slot the same way, so it must not carry other data.
void UI_Card_BaseItem::FitName(ui::Object* field, const std::string& name) {
    auto* text = dynamic_cast<ui::TextField*>(field);
    if (!text) {
        if (field) field->SetText(name);
        return;
    }
    // The first fit remembers the layout's size; later fits start from it again.
    if (!text->Data().has_value()) text->SetData(text->FontSize());
    const float* size = std::any_cast<float>(&text->Data());
    FitName(field, name, size ? *size : text->FontSize());
}

void UI_Card_BaseItem::FitCost(ui::Object* field, const std::string& chance, const std::string& time) {
    auto* text = dynamic_cast<ui::TextField*>(field);
    if (chance.empty() || !text) {
        FitName(field, chance + time);
        return;
    }
    FitName(field, chance + time);
    // One line alone does not prove a good fit: FitName's last resort also gives one line, but
    // shrunk, and SingleLine tells the two apart. In both the wrapped and the shrunk case the text
    // is split below.
    if (text->Layout().lines <= 1 && !text->SingleLine()) return;
    const auto trimmed = [](std::string s, bool back) {
        static const std::string kDot = "\xC2\xB7";  // the separator, a middle dot
        for (bool again = true; again && !s.empty();) {
            again = false;
            if (back && s.back() == ' ') s.pop_back(), again = true;
            if (!back && s.front() == ' ') s.erase(0, 1), again = true;
            if (back && s.size() >= kDot.size() && s.compare(s.size() - kDot.size(), kDot.size(), kDot) == 0)
                s.erase(s.size() - kDot.size()), again = true;
        }
        return s;
    };
    // "87% chance ·" loses the dot, then the space before it, and " 15 min" its leading space,
    // giving "87% chance" above "15 min".
    FitName(field, trimmed(chance, true) + "\n" + trimmed(time, false));
}

void UI_Card_BaseItem::FitCaption(ui::Object* button, const std::string& caption) {
    if (!button) return;
    auto* comp = dynamic_cast<ui::Component*>(button);
    auto* text = dynamic_cast<ui::TextField*>(comp ? comp->GetChild("title") : nullptr);
    if (!text) {
        button->SetText(caption);
        return;
    }
    // One line while a little smaller still reads well, then two lines, then as many lines as
    // it takes, set smaller (a longer translation).
    if (!text->Data().has_value()) text->SetData(text->FontSize());
    const float* remembered = std::any_cast<float>(&text->Data());
    const float size = remembered ? *remembered : text->FontSize();
    text->SetSingleLine(false);
    text->SetAutoSize(ui::AutoSize::None);
    text->SetText(caption);
    // The line count is checked as well as the box, since a wrapped caption could fit a tall
    // button and end the one-line attempts too early.
    const auto fits = [text](int lines) {
        return text->Layout().lines <= lines && text->TextHeight() <= text->Height() + 0.5f &&
               text->TextWidth() <= text->Width() + 0.5f;
    };
    for (float k : {1.0f, 0.88f}) {
        text->SetFontSize(size * k);
        if (fits(1)) return;
    }
    for (float k : {0.88f, 0.78f}) {
        text->SetFontSize(size * k);
        if (fits(2)) return;
    }
    text->SetFontSize(size * 0.78f);
    text->SetAutoSize(ui::AutoSize::Fit);
}

std::string UI_Card_BaseItem::IconUrl(const std::string& icon) {
    const ui::Package* package = ui::Packages::GetByName(UIPkgNames::PKG_GAMING);
    // While the package is not loaded the name cannot be checked, so it is returned unchanged.
    if (!icon.empty() && (!package || package->GetPicture(icon))) return icon;
    return std::string(kUnknownIcon);
}

void UI_Card_BaseItem::RefreshItem(const CardInfo* info) {
    m_CurCardInfo = info;
    if (!info) return;
    if (m_Icon) m_Icon->SetUrl(IconUrl(info->Icon));
    if (m_Name) FitName(m_Name, info->Name, m_NameFontSize);
    ShowKind(m_KindCtrl, info);
}

void UI_Card_BaseItem::RefreshItem(const CardDataPtr& card) {
    m_CurCardData = card;
    RefreshItem(card ? card->GetDefaultCardBase() : CardBasePtr());
}

void UI_Card_BaseItem::RefreshItem(const CardBasePtr& card) {
    m_CurCardBaseData = card;
    if (!card) return;
    RefreshItem(card->CurCardInfo());
    RefreshAttribute();
}

void UI_Card_BaseItem::RefreshItem(int32_t cardId) {
    RefreshItem(StaticData::CardMgr().GetCardInfo(cardId));
}

void UI_Card_BaseItem::ClearItem() {
    m_CurCardInfo = nullptr;
    m_CurCardData.reset();
    m_CurCardBaseData.reset();
    if (m_AttributeList) {
        m_AttributeList->RemoveChildrenToPool();
        m_AttributeList->SetVisible(false);
    }
}

// Rebuilds the badges in ShowTypeList order. A type with nothing to tell is skipped, and a list
// left without badges is hidden.
void UI_Card_BaseItem::RefreshAttribute() {
    if (!m_AttributeList || !m_CurCardBaseData || !m_CurCardInfo) return;
    m_AttributeList->RemoveChildrenToPool();
    for (ShowAttributeType type : m_CurCardInfo->ShowTypeList) {
        std::string text;
        if (type == ShowAttributeType::Temperature) {
            CookingRangePtr range = SceneLogic::GetCooking(m_CurCardBaseData->CurFuncId());
            if (!range) continue;
            // The cast drops the fraction, so 99.7 is shown as 99.
            text = SystemTips::GetTipsContent("Card_Attribute_Temperature",
                                              {std::to_string(static_cast<int32_t>(range->Temperature()))});
        } else if (type == ShowAttributeType::SpecifyProduct) {
            // Something still to pick: the badge alone says so.
            if (m_CurCardBaseData->ObtainSpecifyProduct()) continue;
            text = m_CurCardBaseData->GetAttributeDescribe(type).value_or(std::string());
        } else {
            auto describe = m_CurCardBaseData->GetAttributeDescribe(type);
            if (!describe) continue;
            text = *describe;
        }
        ui::Object* badge = m_AttributeList->AddItemFromPool();
        if (!badge) break;
        badge->SetText(text);
        badge->SetIcon(std::string(kAttributeIcon) + std::to_string(static_cast<int>(type)));
        badge->SetTouchable(false);
        // A badge without a value is its icon alone, as wide as its background on that page.
        if (auto* look = dynamic_cast<ui::Component*>(badge)) {
            // Both pages are set explicitly because a pooled badge may still be on the other one.
            // The width is read after the switch, as the background's width depends on the page.
            if (ui::Controller* page = look->GetController("look"))
                page->SetSelectedIndex(text.empty() ? 1 : 0);
            if (ui::Object* bg = look->GetChild("bg")) badge->SetSize(bg->Width(), badge->Height());
        }
    }
    m_AttributeList->ResizeToFit();
    m_AttributeList->SetVisible(m_AttributeList->NumChildren() > 0);
}
