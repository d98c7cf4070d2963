#pragma once

#include <array>
#include <memory>

#include "logic/store/StoreLogic.h"
#include "view/UIBase.h"
#include "view/mainui/UI_MainUI_RowEvents.h"

class UI_Card_BagItem;
namespace ui {
class List;
}

// The six hand slots, empty ones shown empty.
class UI_MainUI_BagCtrl : public UIBase {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void OnInit(const UI_MainUI_RowEvents& events);
    void OnShown() override;
    void OnHide() override;

    void RefreshItem();
    // The slot whose root is that object, or nothing.
    UI_Card_BagItem* GetItem(const ui::Object* object) const;
    UI_Card_BagItem* Slot(int index) const;
    ui::List* BagList() const { return m_BagList; }

private:
    ui::List* m_BagList = nullptr;
    std::array<std::shared_ptr<UI_Card_BagItem>, StoreLogic::s_BagNum> m_Slots;
    UI_MainUI_RowEvents m_Events;
};
