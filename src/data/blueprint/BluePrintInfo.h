#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/GameEnums.h"
#include "data/ItemInfo.h"
#include "data/TableFields.h"

class FileStreamEx;

// One requirement of a blueprint: a number of any one of the listed cards, used up
// (a material) or only needed (a tool).
class MaterialInfo {
public:
    void Save(FileStreamEx& fs);
    // The table's fields in file order (see data/TableFields.h).
    template <typename R, typename V>
    static void Fields(R& r, V& v) {
        v("CurType", r.m_eType);
        v("NNum", r.m_nNum);
        v("CardList", r.CardList, {.ref = TableRef::Card});
    }

    MaterialType CurType() const { return m_eType; }
    int32_t NNum() const { return m_nNum; }

    std::vector<int32_t> CardList;

private:
    MaterialType m_eType = MaterialType::None;
    int32_t m_nNum = 0;
};

// One thing the player can craft: the card made, how it is unlocked, study and making times,
// and its requirements.
class BluePrintInfo {
public:
    void Save(FileStreamEx& fs);
    // The table's fields in file order (see data/TableFields.h).
    template <typename R, typename V>
    static void Fields(R& r, V& v) {
        v("CurId", r.m_nID);
        v("CardId", r.CardId, {.ref = TableRef::Card});
        v("Name", r.Name);
        v("CurType", r.m_eType);
        v("Describe", r.Describe);
        v("StudyDescribe", r.StudyDescribe);
        v("UnlockInfo", r.UnlockInfo);
        v("NStudyTime", r.m_nStudyTime);
        v("NMakeTime", r.m_nMakeTime);
        v("ProductNum", r.ProductNum);
        v("MaterialList", r.MaterialList);
    }

    int32_t CurId() const { return m_nID; }
    BluePrintType CurType() const { return m_eType; }
    int32_t NStudyTime() const { return m_nStudyTime; }
    int32_t NMakeTime() const { return m_nMakeTime; }
    // Known from the start: the unlock entry's Id is 1. Otherwise the blueprint unlocks when
    // the card UnlockInfo.Value is first obtained.
    bool IsDefault() const { return UnlockInfo.Id == 1; }

    int32_t CardId = 0;
    std::string Name;
    std::string Describe;
    std::string StudyDescribe;
    ItemInfo UnlockInfo;
    int32_t ProductNum = 0;
    std::vector<MaterialInfo> MaterialList;

private:
    int32_t m_nID = 0;
    BluePrintType m_eType = BluePrintType::None;
    int32_t m_nStudyTime = 0;
    int32_t m_nMakeTime = 0;
};
