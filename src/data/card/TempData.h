#pragma once

#include <cstdint>

#include "common/GameEnums.h"
#include "data/ItemInfo.h"

class CardInfo;

// A request for a number of new cards of one id, optionally at a given place in the target
// row. Products, search results, timed finds and airdrops are all lists of these.
class TempData {
public:
    // The most cards one request makes. Counts come from tables and saves; a larger one is
    // logged and cut to this, so a damaged file cannot make the game build millions of cards.
    static constexpr int32_t kMaxNum = 999;

    TempData(int32_t id, int32_t num);
    explicit TempData(const ItemInfo& item);  // the pair's Id is the card, its Value the count

    int32_t Id() const { return m_Id; }
    int32_t Num() const { return m_Num; }
    void SetNum(int32_t num) { m_Num = Bounded(m_Id, num); }
    // The card's row, or nullptr when the card table has no such card.
    const CardInfo* CurCardInfo() const { return m_CurCardInfo; }
    // Insertion position in the target row; -1 appends at the end.
    int32_t Index() const { return m_Index; }
    void RefreshIndex(int32_t index) { m_Index = index; }
    // The row a new card of this id goes to (None for a card without a row).
    TagType DefaultTag() const;

private:
    static int32_t Bounded(int32_t id, int32_t num);

    int32_t m_Id = 0;
    int32_t m_Num = 0;
    const CardInfo* m_CurCardInfo = nullptr;
    int32_t m_Index = -1;
};
