#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "data/StaticDataMgrBase.h"
#include "data/act/ActionInfo.h"

// The action table: actions by the card they are offered on, interactions by the card that
// starts them.
class ActDataMgr : public StaticDataMgrBase {
public:
    using ActList = std::vector<const ActionInfo*>;
    using InteractionList = std::vector<const InteractionInfo*>;

    using StaticDataMgrBase::Load;
    void Load(FileStreamEx& fs) override;
    void Destroy() override;
    size_t RowCount() const override { return m_Actions.size() + m_Interactions.size(); }

    // The card's actions, in the opposite of their table order; nullptr when it has none.
    const ActList* GetActList(int32_t nCardId) const;
    // The interactions that card starts, in table order; nullptr when it starts none.
    const InteractionList* GetInteractionList(int32_t nStartId) const;

    size_t ActionCount() const { return m_Actions.size(); }
    size_t InteractionCount() const { return m_Interactions.size(); }

private:
    std::deque<ActionInfo> m_Actions;  // owns the rows; a deque keeps them in place as it grows
    std::deque<InteractionInfo> m_Interactions;
    std::map<int32_t, ActList> m_dicActMap;
    std::map<int32_t, InteractionList> m_dicInteractionMap;
};
