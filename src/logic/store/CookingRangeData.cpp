/*
 * Runs the cooking on one range: fuel burns, heat builds up and ingredients turn into products as
 * game minutes pass. Cards enter m_CardList; while the fire burns, those with a recipe also queue
 * in m_WaitingCookingList, and FillEmptySlots moves the queue into the slots of m_CookingArray.
 * CheckCookingEvent drives a time step, and CookSlot finishes recipes through ChangeCard, whose
 * products go back in through AddCard and may cook again. IgniteFire, or restoring a lit record,
 * picks the recipe map that all of this depends on.
 */
#include "logic/store/CookingRangeData.h"

#include <algorithm>
#include <cmath>

#include "common/GameCues.h"
#include "common/GameFunc.h"
#include "common/Log.h"
#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "logic/guide/GuideLogic.h"
#include "logic/scene/SceneData.h"
#include "logic/scene/SceneLogic.h"

namespace {

// A range with more slots than this is a table error; the slots are allocated up front.
constexpr int32_t kMaxCookingSlots = 64;
// Recipes that take no minutes may complete one after another within a step, but a chain of
// them that never ends (a product that is again its own no-minute ingredient) is a table error.
constexpr int32_t kMaxInstantCooks = 256;

}  // namespace

// ---------------------------------------------------------------------------------------------
// CookingTempData

void CookingTempData::OnInit(const CardBasePtr& cardBase, const CookingInfo* info) {
    m_CardBase = cardBase;
    m_CookingInfo = info;
    // A null recipe gives a need of 0 minutes, but CookSlot does not finish such a slot, because
    // it tests the recipe pointer first.
    m_NeedTime = info ? info->SpendTime : 0;
    m_SpendTime = 0.0f;
    // The record takes the card here, when cooking starts; SaveRecord later refreshes only the
    // minutes spent.
    m_Record->m_CardBase = cardBase ? cardBase->SaveRecord() : nullptr;
    m_Record->m_SpendTime = 0.0f;
}

// Frees the slot, since a null card is what marks a slot as free. The card itself stays in the
// range's m_CardList.
void CookingTempData::ClearCooking() {
    m_CardBase.reset();
    m_CookingInfo = nullptr;
    m_NeedTime = 0;
    m_SpendTime = 0.0f;
}

CookingTempDataRecordPtr CookingTempData::SaveRecord() {
    m_Record->m_SpendTime = m_SpendTime;
    return m_Record;
}

// Restores a half-cooked slot: the minutes needed come from the recipe again, only the minutes
// spent from the record. With a null card the slot adopts the record but stays empty.
void CookingTempData::ApplyRecord(CookingTempDataRecordPtr record, const CardBasePtr& card,
                                  const CookingInfo* info) {
    m_Record = record ? std::move(record) : std::make_shared<CookingTempDataRecord>();
    if (!card) return;
    m_CardBase = card;
    m_CookingInfo = info;
    m_NeedTime = info ? info->SpendTime : 0;
    m_SpendTime = m_Record->m_SpendTime;
}

// ---------------------------------------------------------------------------------------------
// CookingRangeData

int32_t CookingRangeData::SlotCount(const CardBasePtr& card) {
    if (!card) return 0;
    const float field = card->GetAttributeValue(ComAttributeType::ProcessField);
    // The negated test also catches NaN, which would pass a plain "field <= 0" check.
    if (!(field > 0.0f)) return 0;
    if (field > static_cast<float>(kMaxCookingSlots)) {
        Log::Error("CookingRangeData ProcessField is too large, " + std::to_string(card->ItemId()));
        return kMaxCookingSlots;
    }
    // The fraction is dropped: 2.9 gives 2 slots and 0.5 gives none.
    return static_cast<int32_t>(field);
}

CookingRangeData::CookingRangeData(const CardBasePtr& card) : m_CurDefaultCard(card) {
    m_DefaultCardId = card ? card->ItemId() : 0;
    m_DefaultCardInfo = Tables::Card(m_DefaultCardId);
    m_nID = GameFunc::NextId(m_DefaultCardId);
    // The card carries the range's id from here on. ApplyRecord asks the scene for the card by
    // this id, and DownFire removes it from the scene by the same id.
    if (card) card->SetCurFuncId(m_nID);
    m_FieldNum = SlotCount(card);
    m_CookingArray.resize(static_cast<size_t>(m_FieldNum));
    m_Record = std::make_shared<CookingDataRecord>();
    m_Record->m_nKeyId = m_nID;
    m_Record->m_DefaultCard = card ? card->SaveRecord() : nullptr;
    for (auto& slot : m_CookingArray) m_Record->m_CookingArray.push_back(slot.SaveRecord());
}

CookingRangeData::CookingRangeData(CookingDataRecordPtr record, SceneData* scene) {
    ApplyRecord(std::move(record), scene);
}

// Counts occupied slots, so cards that wait or have no recipe are left out.
int32_t CookingRangeData::CapCardNum() const {
    return static_cast<int32_t>(
        std::count_if(m_CookingArray.begin(), m_CookingArray.end(),
                      [](const CookingTempData& s) { return s.CardBase() != nullptr; }));
}

const CookingInfo* CookingRangeData::Recipe(int32_t cardId) const {
    return Tables::FindRecipe(m_CanCookingInfoMap, cardId);
}

// Rebuilds the queue from the whole card list, in list order. Cards already in a slot are not
// skipped, so the slots must be empty when this runs, or a card would be cooked twice.
void CookingRangeData::FilterWaitingCooking() {
    if (!m_CanCookingInfoMap) return;
    m_WaitingCookingList.clear();
    for (const auto& card : m_CardList)
        if (Recipe(card->ItemId())) m_WaitingCookingList.push_back(card);
}

// Serves the queue first come, first served, in slot order. With 2 free slots and 3 waiting cards,
// the third stays queued.
void CookingRangeData::FillEmptySlots() {
    for (auto& slot : m_CookingArray) {
        if (m_WaitingCookingList.empty()) return;
        if (slot.CardBase()) continue;
        CardBasePtr head = m_WaitingCookingList.front();
        m_WaitingCookingList.erase(m_WaitingCookingList.begin());
        slot.OnInit(head, Recipe(head->ItemId()));
    }
}

// A card always joins the list, but it queues only if the fire burns and it has a recipe. One
// added to a cold range is picked up by FilterWaitingCooking at ignition.
void CookingRangeData::AddCard(const CardBasePtr& card) {
    if (!card) return;
    m_CardList.push_back(card);
    if (m_IsFire && Recipe(card->ItemId())) m_WaitingCookingList.push_back(card);
    FillEmptySlots();
}

void CookingRangeData::AddCard(const CardDataPtr& card) {
    if (!card) return;
    const CardBaseList cards = card->CurCardList();
    for (const auto& instance : cards) AddCard(instance);
}

// Takes out this very instance. ChangeCard passes needCheck as false because its callers clear and
// refill the slot themselves; with true, the freed slot goes to the next waiting card at once.
void CookingRangeData::RemoveCard(const CardBasePtr& card, bool needCheck) {
    auto found = std::find(m_CardList.begin(), m_CardList.end(), card);
    if (found == m_CardList.end()) return;
    m_CardList.erase(found);
    if (!needCheck || !m_IsFire) return;
    std::erase(m_WaitingCookingList, card);
    if (CookingTempData* slot = CheckCardCooking(card)) {
        slot->ClearCooking();
        FillEmptySlots();
    }
}

void CookingRangeData::RemoveCard(const CardBaseList& cards) {
    for (const auto& card : cards) RemoveCard(card, true);
}

void CookingRangeData::RemoveAllCard() {
    m_CardList.clear();
    for (auto& slot : m_CookingArray) slot.ClearCooking();
    m_WaitingCookingList.clear();
}

// Compares instances, not item ids, so two cards of the same kind are told apart. The result
// points into m_CookingArray and is valid only until ApplyRecord rebuilds that array.
CookingTempData* CookingRangeData::CheckCardCooking(const CardBasePtr& card) {
    for (auto& slot : m_CookingArray)
        if (slot.CardBase() && slot.CardBase() == card) return &slot;
    return nullptr;
}

void CookingRangeData::IgniteFire(int32_t cardId) {
    if (m_IsFire) return;
    m_IsFire = true;
    // The fire card is made once and kept when the fire goes out, so a later ignition reuses it
    // and ignores cardId.
    if (!m_CurFireCard) {
        m_CurFireCard = NewCard(cardId, m_nID);
        m_FireCardId = cardId;
        m_FireCardInfo = Tables::Card(cardId);
        GuideLogic::CheckFinishGuide(cardId);
    }
    // While the fire burns, fuel is counted on the fire card, so the amount stored on the default
    // card is copied over first.
    if (m_CurDefaultCard && m_CurDefaultCard->HasAttribute(ComAttributeType::FuelValue))
        m_CurFireCard->ChangeAttribute(ComAttributeType::FuelValue,
                                       m_CurDefaultCard->GetAttributeValue(ComAttributeType::FuelValue));
    m_CanCookingInfoMap = Tables::CookingMap(m_FireCardId);
    // The map must be set before this call, which tests each card against it, and the queue must
    // be built before the slots can be filled.
    FilterWaitingCooking();
    FillEmptySlots();
}

// With isCheck false the fire is put out early and the fuel left returns to the default card. With
// true the fuel has run out, and the range may turn into the card named by NoFireChange. Neither
// way touches m_Temperature, so later time steps let the range cool.
void CookingRangeData::DownFire(bool isCheck) {
    m_IsFire = false;
    if (!isCheck) {
        if (m_CurFireCard && m_CurDefaultCard && m_CurFireCard->HasAttribute(ComAttributeType::FuelValue))
            m_CurDefaultCard->ChangeAttribute(ComAttributeType::FuelValue,
                                              m_CurFireCard->GetAttributeValue(ComAttributeType::FuelValue));
    } else {
        const bool hasChange = m_CurFireCard && m_CurFireCard->HasAttribute(ComAttributeType::NoFireChange);
        const int32_t target =
            hasChange ? static_cast<int32_t>(m_CurFireCard->GetAttributeValue(ComAttributeType::NoFireChange))
                      : 0;
        const CardInfo* targetInfo = hasChange ? Tables::Card(target) : nullptr;
        // A target missing from the table, or one that is itself a cooking range, goes to the
        // other branch: the range stays and its fuel is set to 0.
        if (targetInfo && targetInfo->Type != CardType::CookingRange) {
            // The range becomes another card. Its contents go back to the scene it stands in and
            // leave the range, and the range itself leaves that scene, so no card is held twice.
            CardBaseList contents = std::move(m_CardList);
            // The list was moved from, so it is cleared to make it empty for certain.
            m_CardList.clear();
            SceneLogic::AddCardInScene(m_Owner, target, 1);
            SceneLogic::AddCardInScene(m_Owner, contents);
            SceneLogic::RemoveCard(m_nID, TagType::Scene);
            if (m_Owner) m_Owner->RemoveCooking(m_nID);
            ShowWorldTip("Cooking_NoFire", m_CurDefaultCard ? m_CurDefaultCard->Name() : std::string());
        } else if (m_CurDefaultCard) {
            m_CurDefaultCard->ChangeAttribute(ComAttributeType::FuelValue, 0.0f);
        }
    }
    // The minutes already spent are lost here: at the next ignition the remaining ingredients
    // start again from 0.
    for (auto& slot : m_CookingArray) slot.ClearCooking();
    m_WaitingCookingList.clear();
}

void CookingRangeData::AddFuelling(float fuel) {
    if (const CardBasePtr& card = CurCard()) card->AddAttribute(ComAttributeType::FuelValue, fuel);
}

// Applies one time step in a fixed order: burn fuel, heat up, cook, then go out if no fuel is
// left. Cooking has to come before DownFire, which empties the slots.
void CookingRangeData::CheckCookingEvent(int32_t minutes) {
    if (!m_CurFireCard) return;  // never lit: no fuel burns and no heat is left
    const float fuel = m_CurFireCard->GetAttributeValue(ComAttributeType::FuelValue);
    const float consumption = m_CurFireCard->GetAttributeValue(ComAttributeType::FuelConsumption);
    const float stoveUse = Tables::Common(CommonType::StoveUse);
    const float heat = Tables::Common(CommonType::FuelTemperature);
    const float limit = m_CurFireCard->GetAttributeValue(ComAttributeType::TemperatureLimit);
    const float n = static_cast<float>(minutes);
    float perMinute = consumption / stoveUse;
    // 0 / 0 gives NaN when both values are zero; that counts as burning nothing.
    if (std::isnan(perMinute)) perMinute = 0.0f;
    if (m_IsFire) {
        float need = perMinute * n;
        float t = n;
        // When the fuel ends within the step, the slots cook only for the minutes it lasted. With
        // consumption 6, StoveUse 60, fuel 2 and 30 minutes, need is 0.1 * 30 = 3, so t becomes 2
        // * (60 / 6) = 20 and need becomes 2.
        if (need > fuel) {
            t = fuel * (stoveUse / consumption);
            need = fuel;
        }
        if (std::isnan(t)) t = 0.0f;
        // Fuel is taken in whole units while the heat below uses the full need: a need of 2.5
        // takes 2 units and warms by 2.5 * heat.
        m_CurFireCard->ReduceAttribute(ComAttributeType::FuelValue, std::trunc(need));
        if (m_Temperature < limit) {
            m_Temperature = m_Temperature + need * heat;
        } else {
            m_Temperature = limit;
        }
        // The heat of this step is already added, so a recipe can start in the same step that
        // reaches its temperature.
        if (!m_CardList.empty())
            for (auto& slot : m_CookingArray) CookSlot(slot, t);
        if (m_CurFireCard->GetAttributeValue(ComAttributeType::FuelValue) == 0.0f) DownFire(true);
    } else if (m_Temperature > 0.0f) {
        // The range cools at the rate it would burn: 0.1 per minute for 30 minutes at a heat of 10
        // takes off 30, never going below 0.
        m_Temperature = std::max(0.0f, m_Temperature - perMinute * n * heat);
    }
}

// Spends t minutes on one slot and hands what is left to the next waiting card. With t = 10 and 4
// minutes remaining, the first card finishes and the next gets 6; if it needs 8, it stays in the
// slot with 2 to go.
void CookingRangeData::CookSlot(CookingTempData& slot, float t) {
    int32_t instant = 0;
    while (t > 0.0f) {
        if (!slot.CardBase() || !slot.CurCookingInfo()) return;
        // A range that is too cool only pauses the slot: the card and its minutes stay.
        if (m_Temperature < static_cast<float>(slot.CurCookingInfo()->Temperature)) return;
        const float remaining = slot.SubTime();
        if (t < remaining) {
            slot.OnSpendTime(t);
            return;
        }
        // A recipe with nothing remaining does not reduce t, so this count is what ends a chain
        // that feeds itself. The card stays in its slot when the limit is passed.
        if (remaining <= 0.0f && ++instant > kMaxInstantCooks) {
            Log::Error("CookingRangeData recipe takes no time and never ends, cardId = " +
                       std::to_string(slot.CardBase()->ItemId()));
            return;
        }
        t -= remaining;
        // The slot stays occupied while the products are added, so the FillEmptySlots call inside
        // AddCard cannot fill it before it is cleared below.
        ChangeCard(slot.CardBase(), slot.CurCookingInfo());
        slot.ClearCooking();
        if (!m_WaitingCookingList.empty()) {
            CardBasePtr head = m_WaitingCookingList.front();
            m_WaitingCookingList.erase(m_WaitingCookingList.begin());
            slot.OnInit(head, Recipe(head->ItemId()));
        }
    }
}

// Replaces an ingredient with the products of its recipe. A recipe without products leaves the
// ingredient in the list and raises no cue.
void CookingRangeData::ChangeCard(const CardBasePtr& card, const CookingInfo* recipe) {
    if (!card || !recipe) return;
    const auto& products = Tables::RecipeProducts(*recipe);
    for (int32_t productId : products) {
        CardBasePtr product = NewCard(productId);
        const CardInfo* info = product->CurCardInfo();
        // Water carries over from the ingredient, but only to a product whose table entry has
        // ContainingWater.
        if (info && info->GetAttributeValue(ComAttributeType::ContainingWater) != 0.0f &&
            card->HasAttribute(ComAttributeType::DefaultWater))
            product->ChangeAttribute(ComAttributeType::DefaultWater,
                                     card->GetAttributeValue(ComAttributeType::DefaultWater));
        AddCard(product);
    }
    if (!products.empty()) {
        RemoveCard(card, false);
        GameCues::Raise(GameCue::CookingDone);
        // Told on the main screen when the player is not looking at this range.
        if (m_Owner && m_Owner == SceneLogic::CurSceneData().get())
            Messenger<int32_t, int64_t>::Broadcast(MessengerEventDef::COOKING_FINISH, products.front(), m_nID,
                                                   MessengerMode::DONT_REQUIRE_LISTENER);
    }
}

// Finishes a slot at once, testing neither fire, temperature nor minutes left, then starts the
// next waiting card.
void CookingRangeData::SpeedFinishCooking(CookingTempData* slot) {
    if (!slot || !slot->CardBase()) return;
    ChangeCard(slot->CardBase(), slot->CurCookingInfo());
    slot->ClearCooking();
    if (m_WaitingCookingList.empty()) return;
    CookingTempData* target = slot;
    // The address tells whether the slot belongs to this range's array; for one from elsewhere,
    // the next card is started in slot 0.
    const bool inArray = !m_CookingArray.empty() && slot >= m_CookingArray.data() &&
                         slot < m_CookingArray.data() + m_CookingArray.size();
    if (!inArray) {
        if (m_CookingArray.empty()) return;
        target = &m_CookingArray[0];
    }
    CardBasePtr head = m_WaitingCookingList.front();
    m_WaitingCookingList.erase(m_WaitingCookingList.begin());
    target->OnInit(head, Recipe(head->ItemId()));
}

// The queue is not saved, since ApplyRecord rebuilds it from the card list.
CookingDataRecordPtr CookingRangeData::SaveRecord() {
    if (m_CurFireCard) m_Record->m_FireCard = m_CurFireCard->SaveRecord();
    m_Record->m_Temperature = m_Temperature;
    m_Record->m_IsFire = m_IsFire;
    m_Record->m_CardList.clear();
    for (const auto& card : m_CardList) m_Record->m_CardList.push_back(card->SaveRecord());
    m_Record->m_CookingArray.resize(m_CookingArray.size());
    for (size_t i = 0; i < m_CookingArray.size(); ++i)
        m_Record->m_CookingArray[i] = m_CookingArray[i].SaveRecord();
    return m_Record;
}

// Restores the range from its record. The scene must already hold the range's own card, which is
// looked up by id; without it an error is logged and the rest of the restore is skipped.
void CookingRangeData::ApplyRecord(CookingDataRecordPtr record, SceneData* scene) {
    m_Record = record ? std::move(record) : std::make_shared<CookingDataRecord>();
    m_Owner = scene;
    m_nID = m_Record->m_nKeyId;
    m_CurDefaultCard = scene ? scene->GetCard(m_nID) : nullptr;
    if (!m_CurDefaultCard) {
        Log::Error("CookingRangeData is null, " + std::to_string(m_nID));
        return;
    }
    m_DefaultCardId = m_CurDefaultCard->ItemId();
    m_DefaultCardInfo = m_CurDefaultCard->CurCardInfo();
    if (m_Record->m_FireCard && m_Record->m_FireCard->m_ItemId != 0) {
        m_CurFireCard = NewCard(m_Record->m_FireCard);
        m_FireCardId = m_CurFireCard->ItemId();
        m_FireCardInfo = m_CurFireCard->CurCardInfo();
    }
    // A lit range needs a fire card, because fuel, heat limit and recipes are read through it.
    m_IsFire = m_Record->m_IsFire && m_CurFireCard != nullptr;
    m_Temperature = m_Record->m_Temperature;
    m_CardList.clear();
    for (const auto& cardRecord : m_Record->m_CardList)
        if (cardRecord) m_CardList.push_back(NewCard(cardRecord));
    m_FieldNum = SlotCount(m_CurDefaultCard);
    m_CookingArray.clear();
    m_CookingArray.resize(static_cast<size_t>(m_FieldNum));  // each slot gets its own record
    // An unlit range needs no queue or slot contents; IgniteFire sets them up.
    if (!m_IsFire) return;
    m_CanCookingInfoMap = Tables::CookingMap(m_FireCardId);
    FilterWaitingCooking();
    const size_t saved = std::min(m_Record->m_CookingArray.size(), m_CookingArray.size());
    for (size_t i = 0; i < saved; ++i) {
        const CookingTempDataRecordPtr& slotRecord = m_Record->m_CookingArray[i];
        if (m_WaitingCookingList.empty()) break;
        const int32_t savedId = slotRecord && slotRecord->m_CardBase ? slotRecord->m_CardBase->m_ItemId : 0;
        CardBasePtr head = m_WaitingCookingList.front();
        // Slots are matched to the queue by item id. With 5, 7 waiting and 5, 9 saved, slot 0
        // resumes card 5, while slot 1 logs an error and stays empty with 7 still queued.
        if (head->ItemId() == savedId) {
            m_CookingArray[i].ApplyRecord(slotRecord, head, Recipe(head->ItemId()));
            m_WaitingCookingList.erase(m_WaitingCookingList.begin());
        } else {
            Log::Error("ApplyRecord cookingArray itemId is different, " + std::to_string(head->ItemId()) +
                       " , " + std::to_string(savedId));
        }
    }
}
