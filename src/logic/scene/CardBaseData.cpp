/*
 * Holds one card's live state: remaining duration, attributes such as freshness, fuel and water,
 * and whether it burns. A new card copies its attributes from the table row, while a loaded one
 * takes them from its record and uses the row for fixed data. Passing time and use wear these
 * values down, and when one runs out the replacement products are returned or put in the caller's
 * list. The time events answer with the card itself when it is used up and with null when it
 * stays. SaveRecord writes the live state back into the record.
 */
#include "logic/scene/CardBaseData.h"

#include <algorithm>
#include <cmath>

#include "common/Log.h"
#include "data/tips/SystemTips.h"
#include "logic/player/PlayerLogic.h"
#include "logic/scene/SceneLogic.h"
#include "logic/scene/TableAccess.h"

namespace {

// Only the amounts are multiplied: 3 of an item with factor 2 becomes 6 of the same item.
TempList ToTempList(const std::vector<ItemInfo>& items, int32_t factor) {
    TempList list;
    list.reserve(items.size());
    for (const auto& item : items) list.emplace_back(item.Id, item.Value * factor);
    return list;
}

}  // namespace

// The arguments stand in the opposite order to the constructor's. Both are integers, so the
// compiler would accept a swapped pair.
CardBasePtr NewCard(int32_t itemId, int64_t nFuncId) {
    return std::make_shared<CardBaseData>(nFuncId, itemId);
}

CardBasePtr NewCard(CardBaseDataRecordPtr record) {
    return std::make_shared<CardBaseData>(std::move(record));
}

CardBaseData::CardBaseData(int32_t itemId) : CardBaseData(0, itemId) {}

// The order matters: OnInit reads m_CurCardInfo, and NewRecord copies the duration. An item id
// without a row gives a card with no attributes and a duration of 0.
CardBaseData::CardBaseData(int64_t nFuncId, int32_t itemId) : m_nFuncId(nFuncId), m_ItemId(itemId) {
    m_IsNew = true;
    m_CurCardInfo = Tables::Card(itemId);
    OnInit();
    m_CurDuration = m_CurCardInfo ? m_CurCardInfo->Duration : 0;
    NewRecord();
}

CardBaseData::CardBaseData(CardBaseDataRecordPtr record) {
    m_IsNew = true;
    // The record is kept, not copied: SaveRecord later writes into this same object, so whoever
    // else holds the pointer sees the changes.
    m_Record = record ? std::move(record) : std::make_shared<CardBaseDataRecord>();
    m_nFuncId = m_Record->m_nFuncId;
    m_ItemId = m_Record->m_ItemId;
    m_CurDuration = m_Record->m_CurDuration;
    m_ObtainSpecifyProduct = m_Record->m_ObtainSpecifyProduct;
    m_Fire = m_Record->m_Fire;
    for (const auto& attribute : m_Record->m_AttributeList) {
        if (!attribute) continue;
        const auto type = EnumFromInt<ComAttributeType>(attribute->m_AttributeId);
        if (HasAttribute(type)) continue;  // a repeated entry: the first one counts
        m_AttributeMap.emplace_back(type, attribute->m_nValue);
        if (type == ComAttributeType::ContainingWater)
            m_WaterType = static_cast<WaterType>(static_cast<int32_t>(attribute->m_nValue));
    }
    m_CurCardInfo = Tables::Card(m_ItemId);
}

// The attributes and the fire flag are not copied here; they enter the record with the first
// SaveRecord.
void CardBaseData::NewRecord() {
    m_Record = std::make_shared<CardBaseDataRecord>();
    m_Record->m_ItemId = m_ItemId;
    m_Record->m_nFuncId = m_nFuncId;
    m_Record->m_CurDuration = m_CurDuration;
    m_Record->m_ObtainSpecifyProduct = m_ObtainSpecifyProduct;
}

void CardBaseData::OnInit() {
    if (!m_CurCardInfo) return;
    for (const auto& item : m_CurCardInfo->AttributeList) {
        const auto type = EnumFromInt<ComAttributeType>(item.Id);
        // A row that names an attribute twice is a table error; the first entry counts.
        if (HasAttribute(type)) continue;
        const float value = static_cast<float>(item.Value);
        m_AttributeMap.emplace_back(type, value);
        // The table value is the WaterType number itself. CurWeight uses the type to choose the
        // weight per unit.
        if (type == ComAttributeType::ContainingWater) m_WaterType = static_cast<WaterType>(item.Value);
    }
    // A burner whose row has a CombustionStatus of 2 starts out lit. A loaded card takes the flag
    // from its record instead.
    if (m_CurCardInfo->Type == CardType::Burner &&
        m_CurCardInfo->GetAttributeValue(ComAttributeType::CombustionStatus) == 2.0f)
        m_Fire = true;
}

std::string CardBaseData::Name() const {
    return m_CurCardInfo ? m_CurCardInfo->Name : std::string();
}

// The pointer leads into m_AttributeMap, so writing through it changes the card. Do not keep it
// across an emplace_back, which may move the entries.
float* CardBaseData::FindAttribute(ComAttributeType type) {
    for (auto& entry : m_AttributeMap)
        if (entry.first == type) return &entry.second;
    return nullptr;
}

const float* CardBaseData::FindAttribute(ComAttributeType type) const {
    for (const auto& entry : m_AttributeMap)
        if (entry.first == type) return &entry.second;
    return nullptr;
}

bool CardBaseData::HasAttribute(ComAttributeType type) const {
    return FindAttribute(type) != nullptr;
}

// A missing attribute reads as 0, just like one that has run out. Where the difference matters,
// ask HasAttribute, as CheckNoFireChange does.
float CardBaseData::GetAttributeValue(ComAttributeType type) const {
    const float* value = FindAttribute(type);
    return value ? *value : 0.0f;
}

// Adds to an attribute, creating it if absent, and returns what did not fit for fuel and water;
// other types return 0. Fuel 8 with capacity 10 plus 5 stays at 10 and returns 3. Without a
// capacity attribute the capacity reads as 0, so a newly added amount comes back whole. An
// unlimited value (-1) is not added to.
float CardBaseData::AddAttribute(ComAttributeType type, float value) {
    float* current = FindAttribute(type);
    if (!current) {
        m_AttributeMap.emplace_back(type, value);
        current = &m_AttributeMap.back().second;
    } else if (*current != -1.0f) {
        *current += value;
    }
    switch (type) {
        case ComAttributeType::FuelValue: {
            const float capacity = GetAttributeValue(ComAttributeType::FuelCapacity);
            if (capacity < *current) {
                const float overflow = *current - capacity;
                *current = capacity;
                return overflow;
            }
            return 0.0f;
        }
        case ComAttributeType::DefaultWater: {
            const float capacity = GetAttributeValue(ComAttributeType::WaterCapacity);
            if (capacity < *current) {
                const float overflow = *current - capacity;
                *current = capacity;
                return overflow;
            }
            return 0.0f;
        }
        case ComAttributeType::Freshness: {
            // Freshness is capped at the row's starting value, and the excess is dropped without
            // being reported.
            const float most =
                m_CurCardInfo ? m_CurCardInfo->GetAttributeValue(ComAttributeType::Freshness) : 0.0f;
            if (most < *current) *current = most;
            return 0.0f;
        }
        default:
            return 0.0f;
    }
}

// Returns 0 whether or not anything was taken. A caller that needs the outcome reads the value
// again, as DrinkEvent does.
float CardBaseData::ReduceAttribute(ComAttributeType type, float value) {
    float* current = FindAttribute(type);
    if (!current || *current == -1.0f) return 0.0f;
    *current -= value;
    // Stopping at exactly 0 lets callers detect an empty card with a plain comparison to 0.
    if (*current <= 0.0f) *current = 0.0f;
    return 0.0f;
}

// Zeroes an existing attribute, an unlimited -1 included, but does not create a missing one.
float CardBaseData::ChageAttribute(ComAttributeType type) {
    if (float* current = FindAttribute(type)) *current = 0.0f;
    return 0.0f;
}

// Sets the value as given, without the capacity limits of AddAttribute, and creates the attribute
// if it is absent.
void CardBaseData::ChangeAttribute(ComAttributeType type, float value) {
    if (float* current = FindAttribute(type)) {
        *current = value;
        return;
    }
    m_AttributeMap.emplace_back(type, value);
}

// Fills water up to the capacity and returns the overflow: 4 plus 8 with capacity 10 stays at 10
// and returns 2. Unlike AddAttribute, an unlimited source answers -1, so test for that before
// using the result as an amount.
float CardBaseData::AddWaterAttribute(float value) {
    float* water = FindAttribute(ComAttributeType::DefaultWater);
    if (water && *water == -1.0f) return -1.0f;
    if (!water) {
        m_AttributeMap.emplace_back(ComAttributeType::DefaultWater, value);
        water = &m_AttributeMap.back().second;
    } else {
        *water += value;
    }
    const float capacity = GetAttributeValue(ComAttributeType::WaterCapacity);
    if (capacity < *water) {
        const float overflow = *water - capacity;
        *water = capacity;
        return overflow;
    }
    return 0.0f;
}

float CardBaseData::CurWeight() const {
    const float weight = m_CurCardInfo ? static_cast<float>(m_CurCardInfo->Weight) : 0.0f;
    CommonType perUnit = CommonType::None;
    switch (m_WaterType) {
        case WaterType::Water:
            perUnit = CommonType::WaterWeight;
            break;
        case WaterType::Sea:
            perUnit = CommonType::SeaWeight;
            break;
        case WaterType::Dirty:
            perUnit = CommonType::DirtyWaterWeight;
            break;
        case WaterType::Oil:
            perUnit = CommonType::OilWeight;
            break;
        default:
            return weight;
    }
    // An unlimited source (-1) carries no countable liquid; it must not weigh less than empty.
    const float water = GetAttributeValue(ComAttributeType::DefaultWater);
    if (water <= 0.0f) return weight;
    // A card of weight 2 holding 4 units at 0.5 each weighs 4.
    return weight + water * Tables::Common(perUnit);
}

// The id is given only for cards of type Cantainer; other types, and cards without a row, answer
// 0.
int64_t CardBaseData::GetCantainerId() const {
    return m_CurCardInfo && m_CurCardInfo->Type == CardType::Cantainer ? m_nFuncId : 0;
}

void CardBaseData::SpendDuration() {
    if (!m_CurCardInfo) return;
    for (const auto& item : m_CurCardInfo->DurationConsume) {
        if (item.Id == 1) {
            // There is no clamp, so the duration can pass below 0. That is why the wear checks
            // test for 0 or less.
            m_CurDuration -= item.Value;
        } else {
            Log::Dev("消耗");
        }
    }
}

void CardBaseData::CheckHandCardEvent(int64_t nFuncId, TagType tag) {
    // A row without DurationConsume describes a card that does not wear through this event, so it
    // stays whatever its duration is.
    if (!m_CurCardInfo || m_CurCardInfo->DurationConsume.empty()) return;
    SpendDuration();
    if (m_CurDuration > 0) return;
    // Keeps the card alive through its removal, since its name and product list are still read
    // afterwards.
    auto self = Self();
    SceneLogic::RemoveCard(self, tag, nFuncId);
    ShowWorldTip("Duration_Less", Name());
    TempList products = GetProductList();
    if (!products.empty()) SceneLogic::AddNewCardList(products);
}

// An engaged result means the card is worn out, even if the list in it is empty, so test for
// presence and not for content. A duration of 3 reduced by 3 is already worn out.
std::optional<TempList> CardBaseData::OnReduceDurabilityEvent(int32_t nTool) {
    m_CurDuration -= nTool;
    if (m_CurDuration <= 0) return GetSelfConsumeList();
    return std::nullopt;
}

// Runs one time step: freshness first, then fire. When the card spoils, its products go to
// addList, the card is returned, and the fire step is skipped.
CardBasePtr CardBaseData::SpendAttributeEvent(int32_t nTime, TempQueue& addList) {
    // The first step after construction costs nothing, for new and loaded cards alike; it only
    // clears the flag.
    if (m_IsNew) {
        m_IsNew = false;
        return nullptr;
    }
    const float consumption = GetAttributeValue(ComAttributeType::FreshConsumption);
    if (GetAttributeValue(ComAttributeType::Freshness) != 0.0f)
        ReduceAttribute(ComAttributeType::Freshness, consumption * static_cast<float>(nTime));
    // Freshness 0 means spoiled only together with a consumption rate, because a card without the
    // attribute reads 0 as well. Such cards go on to the fire step.
    if (consumption == 0.0f || GetAttributeValue(ComAttributeType::Freshness) != 0.0f)
        return CheckFireEvent(nTime, addList);
    for (auto& product : GetProductList()) addList.push_back(std::move(product));
    return Self();
}

CardBasePtr CardBaseData::CheckFireEvent(int32_t nTime, TempQueue& addList) {
    if (!m_Fire) return nullptr;
    const float fuel = GetAttributeValue(ComAttributeType::FuelValue);
    const float consumption = GetAttributeValue(ComAttributeType::FuelConsumption);
    const float stoveUse = Tables::Common(CommonType::StoveUse);
    // Fuel burnt is consumption per StoveUse, scaled by the time. Consumption 5, StoveUse 2 and
    // nTime 3 give 7.5, of which the whole part, 7, is taken below.
    float burn = (consumption / stoveUse) * static_cast<float>(nTime);
    if (std::isnan(burn)) burn = 0.0f;  // no consumption and no stove time: nothing burns
    // Also covers a StoveUse of 0 with some consumption: the quotient is infinite, and the
    // remaining fuel burns in one step.
    if (burn > fuel) burn = fuel;
    ReduceAttribute(ComAttributeType::FuelValue, std::trunc(burn));
    if (GetAttributeValue(ComAttributeType::FuelValue) == 0.0f && CheckNoFireChange(addList)) return Self();
    return nullptr;
}

// Puts the fire out and tells whether the card is used up. True without a NoFireChange attribute
// means it goes with nothing in its place; otherwise the target card is queued in addList.
bool CardBaseData::CheckNoFireChange(TempQueue& addList) {
    if (!m_Fire) return false;
    // Cleared before anything else, so a second call returns at once and cannot queue the
    // replacement twice.
    m_Fire = false;
    if (!HasAttribute(ComAttributeType::NoFireChange)) return true;
    const int32_t target = static_cast<int32_t>(GetAttributeValue(ComAttributeType::NoFireChange));
    const CardInfo* targetInfo = Tables::Card(target);
    if (!targetInfo) return false;
    // For a target of type CookingRange the card is not exchanged: it stays in place, unlit and
    // without fuel.
    if (targetInfo->Type == CardType::CookingRange) {
        ChangeAttribute(ComAttributeType::FuelValue, 0.0f);
        return false;
    }
    addList.emplace_back(target, 1);
    ShowWorldTip("Cooking_NoFire", Name());
    return true;
}

CardBasePtr CardBaseData::DailySpendEvent(int32_t nTime, TempQueue& addList) {
    const float evaporation = GetAttributeValue(ComAttributeType::Evaporation);
    if (evaporation == 0.0f) return nullptr;
    // Whole intervals only, like every per-interval change: the remainder of a step is dropped,
    // so ten minutes of a fifteen-minute interval lose nothing. (The night refill is the one
    // change measured in fractions.) Without an interval length there is nothing to count.
    const float intervalValue = Tables::Common(CommonType::WaterEvaportaion);
    // Written as a negated range so that NaN is rejected too. The lower bound keeps the divisor at
    // 1 or more, and the upper one keeps the cast within int32_t.
    if (!(intervalValue >= 1.0f && intervalValue < 2.0e9f)) return nullptr;
    const int32_t intervals = nTime / static_cast<int32_t>(intervalValue);
    if (intervals <= 0) return nullptr;
    // With an evaporation of 2, an interval of 15 and nTime 40, two intervals count and 4 units
    // are lost.
    ReduceAttribute(ComAttributeType::DefaultWater, evaporation * static_cast<float>(intervals));
    // An unlimited source still reads -1 here, so it does not dry up.
    if (GetAttributeValue(ComAttributeType::DefaultWater) != 0.0f) return nullptr;
    const float change = GetAttributeValue(ComAttributeType::NoWaterChange);
    // Without a variant to change into, the dried-out card simply stays.
    if (change == 0.0f) return nullptr;
    addList.emplace_back(static_cast<int32_t>(change), 1);
    return Self();
}

TempOpt CardBaseData::CheckNoWaterChange(int32_t nNum) const {
    const float change = GetAttributeValue(ComAttributeType::NoWaterChange);
    if (change == 0.0f) return std::nullopt;
    return TempData(static_cast<int32_t>(change), nNum);
}

// Computes what a drink would give without taking any water. With DrinkMax 5 and EachDrink 4, 3
// units left give 12, and 8 units give 20 because the sip is limited to 5.
float CardBaseData::DrinkGain() const {
    const float water = GetAttributeValue(ComAttributeType::DefaultWater);
    const float drinkMax = Tables::Common(CommonType::DrinkMax);
    // An endless source (a river) always gives a full sip.
    if (water == -1.0f) return drinkMax * Tables::Common(CommonType::EachDrink);
    if (!(water > 0.0f)) return 0.0f;
    return (water >= drinkMax ? drinkMax : water) * Tables::Common(CommonType::EachDrink);
}

// Drinks one sip and returns the emptied variant if that sip took the last water. No value also
// covers a card with nothing to drink and an emptied one that has no variant.
TempOpt CardBaseData::DrinkEvent() {
    const float water = GetAttributeValue(ComAttributeType::DefaultWater);
    const float drinkMax = Tables::Common(CommonType::DrinkMax);
    // An endless source (a river) gives a full sip and stays as it is.
    if (water == -1.0f) {
        PlayerLogic::AddAttribute(AttributeType::Water, DrinkGain());
        return std::nullopt;
    }
    if (!(water > 0.0f)) return std::nullopt;
    const float sip = water >= drinkMax ? drinkMax : water;
    // Must be computed before the water is taken, because DrinkGain reads the amount still in the
    // card.
    const float gain = DrinkGain();
    ReduceAttribute(ComAttributeType::DefaultWater, sip);
    PlayerLogic::AddAttribute(AttributeType::Water, gain);
    if (GetAttributeValue(ComAttributeType::DefaultWater) == 0.0f) return CheckNoWaterChange(1);
    return std::nullopt;
}

// Pours out everything and returns the emptied variant, if the card has one. Exchanging the card
// is left to the caller.
TempOpt CardBaseData::UnloadWater() {
    ChageAttribute(ComAttributeType::DefaultWater);
    return CheckNoWaterChange(1);
}

bool CardBaseData::LootWaterEvent(int32_t nSpend, TempList& list) {
    const float water = GetAttributeValue(ComAttributeType::DefaultWater);
    if (water == 0.0f) return false;
    // The amount is taken whole or not at all: 3 units against a spend of 5 stay 3, and the result
    // is false.
    const bool enough = water >= static_cast<float>(nSpend);
    if (enough) ReduceAttribute(ComAttributeType::DefaultWater, static_cast<float>(nSpend));
    // The emptied variant is handed out whether or not water remains.
    if (HasAttribute(ComAttributeType::NoWaterChange)) {
        if (auto change = CheckNoWaterChange(1)) list.push_back(std::move(*change));
    }
    return enough;
}

TempList CardBaseData::GetProductList() const {
    return m_CurCardInfo ? ToTempList(m_CurCardInfo->ProductList, 1) : TempList{};
}

TempList CardBaseData::GetDoubleProductList() const {
    return m_CurCardInfo ? ToTempList(m_CurCardInfo->ProductList, 2) : TempList{};
}

// These products are given once per card. The first call sets the flag even if the list is empty,
// and the flag is saved, so loading does not bring them back.
TempList CardBaseData::GetSpecifyProductList() {
    if (m_ObtainSpecifyProduct) return {};
    TempList list = m_CurCardInfo ? ToTempList(m_CurCardInfo->SpecifyProductList, 1) : TempList{};
    m_ObtainSpecifyProduct = true;
    return list;
}

// Joins the regular products with the one-time ones and thereby uses the latter up. A second call
// returns the regular products alone.
TempList CardBaseData::GetSelfConsumeList() {
    TempList list = GetProductList();
    for (auto& item : GetSpecifyProductList()) list.push_back(std::move(item));
    return list;
}

bool CardBaseData::CanPutIn(TagType tag, int32_t cardId) const {
    // Cooking is decided by the cooking table for the pair of cards, so it needs neither this
    // card's row nor its tags. For other tags cardId plays no part.
    if (tag == TagType::Cooking) return Tables::CookingCheckPutIn(cardId, m_ItemId);
    if (!m_CurCardInfo) return false;
    const auto& tags = m_CurCardInfo->TagList;
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Gives the display text of one attribute: a percentage of its maximum, or a plain number for
// temperature and for kinds whose maximum is 0. A plain 0 yields no text, while 0 out of a real
// maximum still reads as 0 percent.
std::optional<std::string> CardBaseData::GetAttributeDescribe(ShowAttributeType kind) const {
    float current = 0.0f;
    float most = 0.0f;
    // Maxima are read from the table row, because the live freshness, fuel and water change with
    // use.
    const auto tableValue = [this](ComAttributeType type) {
        return m_CurCardInfo ? m_CurCardInfo->GetAttributeValue(type) : 0.0f;
    };
    switch (kind) {
        case ShowAttributeType::Freshness:
            current = GetAttributeValue(ComAttributeType::Freshness);
            most = tableValue(ComAttributeType::Freshness);
            break;
        case ShowAttributeType::Duration:
            current = static_cast<float>(m_CurDuration);
            most = m_CurCardInfo ? static_cast<float>(m_CurCardInfo->Duration) : 0.0f;
            break;
        case ShowAttributeType::FuelValue:
            current = GetAttributeValue(ComAttributeType::FuelValue);
            most = tableValue(ComAttributeType::FuelCapacity);
            break;
        case ShowAttributeType::Water:
            current = GetAttributeValue(ComAttributeType::DefaultWater);
            most = tableValue(ComAttributeType::WaterCapacity);
            break;
        case ShowAttributeType::Temperature:
            current = GetAttributeValue(ComAttributeType::Brightness);
            break;
        default:
            return std::nullopt;
    }
    if (kind == ShowAttributeType::Temperature || most == 0.0f) {
        if (current == 0.0f) return std::nullopt;
        return FormatPlainNumber(current);
    }
    // Multiplied first and in double precision, the quotient of two whole amounts is exact, so a
    // card at exactly 30% reads 30% (3 / 10 x 100 in single precision is a hair above 30).
    const int32_t percent =
        static_cast<int32_t>(std::ceil(static_cast<double>(current) * 100.0 / static_cast<double>(most)));
    // Rounding up keeps a small rest visible: 1 of 300 is 0.33 percent and reads as 1.
    return SystemTips::GetTipsContent("Card_Attribute", {std::to_string(percent)});
}

std::string CardBaseData::GetDescribe() const {
    if (!m_CurCardInfo) return {};
    const std::string& extra = m_CurCardInfo->ExtraDescribe;
    if (extra.empty()) return m_CurCardInfo->Describe;
    std::string text = m_CurCardInfo->Describe + extra;
    // Every placeholder "{#N}" of the extra text becomes the line of attribute kind N.
    size_t pos = 0;
    // The scan runs over extra, which does not change, while the replacements go into text. So pos
    // stays valid however much text grows or shrinks.
    while ((pos = extra.find("{#", pos)) != std::string::npos) {
        size_t end = pos + 2;
        // The kind number, read without overflow: anything past 255 names no kind.
        int32_t number = 0;
        while (end < extra.size() && extra[end] >= '0' && extra[end] <= '9') {
            if (number <= 255) number = number * 10 + (extra[end] - '0');
            ++end;
        }
        // No digits or no closing brace, as in "{#}" or "{#12", is not a placeholder. It stays in
        // the text, and the search continues behind its first two characters.
        if (end == pos + 2 || end >= extra.size() || extra[end] != '}') {
            pos += 2;
            continue;
        }
        const std::string placeholder = extra.substr(pos, end - pos + 1);
        std::optional<std::string> line;
        if (number <= 255) line = GetAttributeDescribe(static_cast<ShowAttributeType>(number));
        // A kind that has no line leaves an empty replacement, so its placeholder disappears from
        // the text.
        const std::string replacement = line.value_or(std::string());
        // Each search resumes behind the inserted text, so a replacement is not scanned again and
        // the loop ends even if it contains the placeholder itself.
        for (size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + replacement.size()))
            text.replace(at, placeholder.size(), replacement);
        pos = end + 1;
    }
    return text;
}

CardBaseDataRecordPtr CardBaseData::SaveRecord() {
    m_Record->m_nFuncId = m_nFuncId;
    m_Record->m_CurDuration = m_CurDuration;
    m_Record->m_ObtainSpecifyProduct = m_ObtainSpecifyProduct;
    m_Record->m_Fire = m_Fire;
    // Merges by id: a known entry is updated in place and a new one appended. If an id is
    // repeated, the first entry is updated, which is also the one that counts when the record is
    // loaded.
    for (const auto& [type, value] : m_AttributeMap) {
        const int32_t id = static_cast<int32_t>(type);
        auto found = std::find_if(
            m_Record->m_AttributeList.begin(), m_Record->m_AttributeList.end(),
            [id](const AttributeDataRecordPtr& entry) { return entry && entry->m_AttributeId == id; });
        if (found != m_Record->m_AttributeList.end()) {
            (*found)->m_nValue = value;
        } else {
            auto entry = std::make_shared<AttributeDataRecord>();
            entry->m_AttributeId = id;
            entry->m_nValue = value;
            m_Record->m_AttributeList.push_back(std::move(entry));
        }
    }
    // This is the card's own record, not a copy, so a later save changes what an earlier caller
    // still holds.
    return m_Record;
}
