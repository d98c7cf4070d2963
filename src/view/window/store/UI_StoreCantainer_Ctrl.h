#pragma once

#include <memory>

#include "view/mainui/UI_MainUI_BaseCtrl.h"

class UI_StroeCantainer_StoreItem;

// The open container: its card with the weight bar, and the stacks inside it as a row that
// cards can be dragged out of and dropped into.
class UI_StoreCantainer_Ctrl : public UI_MainUI_BaseCtrl {
public:
    UI_StoreCantainer_Ctrl() : UI_MainUI_BaseCtrl(TagType::Container) {}
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void OnHide() override;

    void RefreshItem(const StoreDataPtr& store);
    void RefreshItem();
    // Hides the panel and forgets the container.
    void ClosePanel();

    const StoreDataPtr& CurStore() const { return m_CurStore; }
    bool IsOpen() const { return m_CurStore != nullptr; }
    UI_StroeCantainer_StoreItem* StoreItem() const { return m_StoreItem.get(); }

protected:
    std::shared_ptr<UI_MainUI_CardItem> CreateCardItem(ui::Object* item) override;

private:
    std::shared_ptr<UI_StroeCantainer_StoreItem> m_StoreItem;
    StoreDataPtr m_CurStore;
};
