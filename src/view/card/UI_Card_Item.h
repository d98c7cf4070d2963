#pragma once

#include <memory>
#include <vector>

#include "view/card/UI_Card_OperateItem.h"

class InteractionInfo;

// The face of an item card in a row: the count of the stack, the attribute badges, the signs laid
// on it (a container's load bar, a range's slot marks) and, in hand mode, the interaction button.
class UI_Card_Item : public UI_Card_OperateItem {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;

    using UI_Card_BaseItem::RefreshItem;
    void RefreshItem(const CardDataPtr& card) override;
    void ClearItem() override;

    // The count shown: "numNode" shows for counts other than 1 (0 keeps it as it is).
    void RefreshNum(int32_t n);
    int32_t ShownNum() const { return m_ShownNum; }
    // The interaction button: none is the tool itself ("In hand", no time).
    void RefreshOperate(const InteractionInfo* info);

    // Lays a sign on the face just above "tag", at its position plus the offset.
    void AddSignEffect(const std::shared_ptr<ui::Object>& sign, ui::Vec2 offset);
    void RemoveSign();
    const std::vector<std::shared_ptr<ui::Object>>& Signs() const { return m_SignList; }

protected:
    ui::Object* m_NumNode = nullptr;
    ui::Object* m_Num = nullptr;
    ui::Object* m_Tag = nullptr;
    int32_t m_ShownNum = 0;
    std::vector<std::shared_ptr<ui::Object>> m_SignList;
};
