#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "logic/scene/WorldTypes.h"

// The checks that must hold for the world after anything the player does: every card instance
// has exactly one holder (a row of a scene, a hand slot, a container, a cooking range), no
// instance id comes back once it has left the world, no row keeps an empty stack, the hand's
// weight is what its stacks weigh and every container's load is what its contents weigh. The
// world soak test and the simulator both run them after every step.
class WorldCheck {
public:
    // One card instance and where it lies ("scene 1 ground", "hand slot 2", ...).
    struct Held {
        CardBasePtr card;
        std::string where;
    };
    // Every instance of the world by its address; the pointers keep the instances alive until
    // the next census, so an address is never reused between two censuses.
    using Census = std::unordered_map<const CardBaseData*, Held>;

    // Takes a census of the world and checks it. Returns the first broken rule, or empty.
    std::string Check();

    const Census& Instances() const { return m_Census; }
    size_t Count() const { return m_Census.size(); }

    // The instances that came and went between the previous census and this one.
    const std::vector<Held>& Gained() const { return m_Gained; }
    const std::vector<Held>& Lost() const { return m_Lost; }

    // A save round trip makes new instances that carry the old ids: nothing counts as reused.
    void ForgetIds();

    // The card family of a card id: ids are grouped by hundreds (1xx places, 2xx materials, ...).
    static int32_t Family(int32_t cardId) { return cardId / 100; }

private:
    void Hold(const CardBasePtr& card, const std::string& where, std::string& failure);
    void CheckStore(const StoreData& store, const std::string& where, std::string& failure);

    Census m_Census;
    std::vector<Held> m_Gained;
    std::vector<Held> m_Lost;
    std::unordered_set<int64_t> m_Ids;
    std::unordered_set<int64_t> m_LiveIds;
    std::unordered_set<int64_t> m_EverSeen;
};
