#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/GameEnums.h"
#include "data/ItemInfo.h"

class FileStreamEx;

// One requirement of a blueprint: a number of any one of the listed cards, used up
// (a material) or only needed (a tool).
class MaterialInfo {
public:
    void Save(FileStreamEx& fs);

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
    static constexpr int32_t kMinBytes = 42;  // every string and list empty

    void Save(FileStreamEx& fs);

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
