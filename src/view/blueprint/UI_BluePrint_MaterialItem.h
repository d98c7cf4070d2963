#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "logic/blueprint/BluePrintData.h"
#include "view/UIBase.h"
#include "view/card/UI_Card_AttributeItem.h"
#include "view/card/UI_Card_BaseItem.h"

class MaterialInfo;
namespace ui {
class Controller;
}

// A material's card in the ideas page: the first stack it would be taken from (or the card
// itself when there is none), how many there are of how many are needed, a mark when there are
// too few, and a tool's wear. A tap shows the card.
class UI_BluePrint_MaterialCard : public UI_Card_BaseItem {
public:
    // The opacity of a tool's picture while there are too few.
    static constexpr float kLessAlpha = 0.3f;

    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void RefreshMaterial(const MaterialData& material, int32_t needed);
    int32_t Total() const { return m_Total; }
    int32_t Needed() const { return m_Needed; }

private:
    void RefreshNum();

    ui::Controller* m_BgCtrl = nullptr;
    ui::Object* m_NumText = nullptr;
    ui::Object* m_LessTips = nullptr;
    ui::Object* m_Attribute = nullptr;
    std::shared_ptr<UI_Card_AttributeItem> m_AttributeItem;
    MaterialType m_eType = MaterialType::Material;
    int32_t m_Total = 0;
    int32_t m_Needed = 0;
};

// One material line of an idea: one gathered source list per card that serves, the one in use,
// and the button that opens the chooser when more than one serves.
class UI_BluePrint_MaterialItem : public UIBase {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    // Gathers every card of the line from the world; the one in use is the first of which there
    // are enough, else the first.
    void RefreshMaterial(const MaterialInfo* info);
    void SetNeeded(int32_t needed);
    void SetCurrent(size_t index);
    void SetChangeEvent(std::function<void(UI_BluePrint_MaterialItem*)> event) {
        m_OnChange = std::move(event);
    }

    const MaterialInfo* CurInfo() const { return m_Info; }
    const std::vector<MaterialData>& Alternatives() const { return m_Alternatives; }
    size_t CurIndex() const { return m_Current; }
    MaterialData* CurMaterial();
    // How many items the line allows: the count in use divided by the line's need.
    int32_t Allows() const;
    UI_BluePrint_MaterialCard* Card() const { return m_Card.get(); }

private:
    const MaterialInfo* m_Info = nullptr;
    std::vector<MaterialData> m_Alternatives;
    size_t m_Current = 0;
    int32_t m_Needed = 0;
    ui::Object* m_ChangeBtn = nullptr;
    std::shared_ptr<UI_BluePrint_MaterialCard> m_Card;
    std::function<void(UI_BluePrint_MaterialItem*)> m_OnChange;
};

// One card in the chooser of a material line: lit while touched, and a button to use it.
class UI_BluePrint_ChangeMaterialCard : public UIBase {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void RefreshMaterial(const MaterialData& material, int32_t needed, std::function<void()> choose);

private:
    ui::Object* m_Select = nullptr;
    std::shared_ptr<UI_BluePrint_MaterialCard> m_Card;
    std::function<void()> m_Choose;
};
