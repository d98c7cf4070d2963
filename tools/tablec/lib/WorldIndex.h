#pragma once

// An index over the parsed tables for the rules of play and the balance report: rows by id,
// actions by card, recipes by cooking range, and where cards can turn up, scene by scene.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/GameEnums.h"
#include "tablec/Model.h"

namespace tablec {

class WorldIndex {
public:
    explicit WorldIndex(const std::map<std::string, const Table*>& tables);

    // The table, or nullptr when it could not be read (its rules are then skipped).
    const Table* Get(std::string_view name) const;
    bool Has(std::string_view name) const { return Get(name) != nullptr; }

    const Row* Card(int32_t id) const;
    const Row* Scene(int32_t id) const;
    const Row* Search(int32_t id) const;
    // "card 101 (River bank)", or "card 101" without a name.
    std::string CardName(int32_t id) const;
    // "scene 1 (River bank)": the name of its MainId card.
    std::string SceneName(int32_t id) const;
    // The card's CardType (the low byte the game keeps), or nothing without a row.
    std::optional<CardType> TypeOf(int32_t cardId) const;
    // The first AttributeList entry of that attribute: the one the game reads.
    std::optional<int32_t> Attribute(int32_t cardId, ComAttributeType attr) const;
    bool HasAction(int32_t cardId, ActType kind) const;
    std::optional<float> Common(CommonType id) const;
    // The common value cut toward zero to a whole number, as the game uses it; nothing when it is
    // missing or too large for one.
    std::optional<int32_t> CommonWhole(CommonType id) const;

    // The card's actions in file order (the game offers them the other way round).
    const std::vector<const Row*>& ActionsOf(int32_t cardId) const;
    const std::vector<const Row*>& RecipesOf(int32_t rangeId) const;
    const std::vector<const Row*>& Actions() const { return m_Actions; }
    const std::vector<const Row*>& Interactions() const { return m_Interactions; }
    // The interactions used on this card (it is their TargetId).
    const std::vector<const Row*>& InteractionsOn(int32_t cardId) const;
    const std::vector<const Row*>& Stoves() const { return m_Stoves; }

    // The kind and parameters of an action (ActItemInfo) or an interaction (ActInfo).
    static const Extra& KindOf(const Row& actOrInteraction);
    // The first SpendTime entry of the NegativeList, the time the game spends.
    static std::optional<int32_t> SpendTime(const Row& actOrInteraction);
    static const Item* SpendTimeEntry(const Row& actOrInteraction);
    static int Line(const Field& f, const Row& row) { return f.present ? f.line : row.line; }

private:
    std::map<std::string, const Table*, std::less<>> m_Tables;
    std::map<int32_t, const Row*> m_Cards, m_Scenes, m_Searches;
    std::map<int32_t, std::vector<const Row*>> m_ActionsOf, m_RecipesOf, m_InteractionsOn;
    std::vector<const Row*> m_Actions, m_Interactions, m_Stoves;
    std::map<int32_t, const Row*> m_Commons;
};

// The highest exploring progress a search row reaches: it grows by EachProgress while below 100.
int32_t MaxProgress(const Row& search);
// A float cut toward zero, when it fits in 32 bits.
std::optional<int32_t> WholeOf(float v);
// Whether the item can ever be drawn: its progress is reachable and no limit of 0 shuts it out.
bool CanTurnUp(const Row& search, const Row& item);

struct Road {
    int32_t from = 0, to = 0;
    int32_t card = 0;             // the road sign
    const Row* action = nullptr;  // its Goto action
};

// Where cards can turn up. A scene holds what lies there at first, what its searches and the
// searches of its cards find, what those cards yield or turn into, and what can turn up anywhere
// (made from a blueprint, the timed find, the supply crate's offers). Roads are the Goto actions
// of the cards a scene can hold.
struct SceneMap {
    std::map<int32_t, std::set<int32_t>> cardsIn;
    std::map<int32_t, std::set<int32_t>> searchesIn;  // search rows drawn there
    std::vector<Road> roads;
    // The scenes reachable from `start` along the roads (or back towards it, when `reverse`).
    std::set<int32_t> Reachable(int32_t start, bool reverse = false) const;
};
SceneMap MapScenes(const WorldIndex& w);

// The rules of play the game relies on and no single reference shows (Rules.cpp).
void CheckRules(const WorldIndex& w, const Companions& companions, Diagnostics& diags);

// Dead content, as warnings (DeadContent.cpp): a card nothing gives, a card nothing needs, a
// blueprint whose product nothing needs, a recipe no fire can cook.
void CheckDeadContent(const WorldIndex& w, Diagnostics& diags);

}  // namespace tablec
