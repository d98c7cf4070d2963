#pragma once

#include <cstdint>
#include <memory>

#include "logic/scene/WorldTypes.h"
#include "view/UIBase.h"

class CardInfo;
namespace ui {
class Controller;
class List;
class Loader;
}  // namespace ui

// The simplest card face: the picture, the name and, when the face has a list for them, the
// attribute badges of the instance shown. The main screen's rows and the windows (card detail,
// airdrop, guide, blueprints) all draw cards with it or one of its subclasses.
class UI_Card_BaseItem : public UIBase {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;

    // The card's picture, name and kind colour.
    virtual void RefreshItem(const CardInfo* info);
    // A stack: its first instance.
    virtual void RefreshItem(const CardDataPtr& card);
    // One instance: its card, then its badges.
    virtual void RefreshItem(const CardBasePtr& card);
    // A card by its id (nothing when there is no such card).
    void RefreshItem(int32_t cardId);
    // Forgets what it shows (the picture stays until the next fill).
    virtual void ClearItem();

    const CardInfo* CurCardInfo() const { return m_CurCardInfo; }
    const CardDataPtr& CurCardData() const { return m_CurCardData; }
    const CardBasePtr& CurCardBaseData() const { return m_CurCardBaseData; }

    // The page of a face's "kind" controller for a card: the background tint of its family.
    enum class Kind : int { Scene, Material, Tool, Food, Water, Animal, Special, Fire };
    static Kind KindOf(const CardInfo* info);
    // Selects that page of a face's "kind" controller, where the face has one with that page.
    static void ShowKind(ui::Controller* kind, const CardInfo* info);
    // The picture a loader shows for an icon name: the name itself, or the package's "unknown
    // card" picture when the package has none by that name.
    static std::string IconUrl(const std::string& icon);
    // A card's name in its field (laid out at `fontSize`): on two lines when it needs them,
    // somewhat smaller when that is what fits, shrunk onto one line when even that is not enough.
    static void FitName(ui::Object* field, const std::string& name, float fontSize);
    // The same at the size the field was laid out with (remembered with the field).
    static void FitName(ui::Object* field, const std::string& name);
    // What an interaction costs on a card face: the chance (its text ends in a separator, "87%
    // chance ·") and the time (" 15 min"). On one line when they fit on one, else the chance
    // above the time without the separator, so no line starts with it.
    static void FitCost(ui::Object* field, const std::string& chance, const std::string& time);
    // A button's caption fitted like a name (two lines before it shrinks): an interaction's
    // name on the small button of a card face.
    static void FitCaption(ui::Object* button, const std::string& caption);

protected:
    void RefreshAttribute();

    ui::Loader* m_Icon = nullptr;
    ui::Object* m_Name = nullptr;
    float m_NameFontSize = 30;
    ui::List* m_AttributeList = nullptr;
    ui::Controller* m_KindCtrl = nullptr;
    const CardInfo* m_CurCardInfo = nullptr;
    CardDataPtr m_CurCardData;
    CardBasePtr m_CurCardBaseData;
};
