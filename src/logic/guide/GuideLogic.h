#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "logic/datarecord/GameRecords.h"

class GuideInfo;

// The quest guide: quests of the form "obtain this card (in this context)". A quest completes
// the first time its card reaches the world in the right context; forced quests of the current
// scene make the main screen point at their cards until the player taps one.
class GuideLogic {
public:
    static void OnInit();
    static void OnDestroy();
    static GuideRecordPtr SaveRecord();
    static void ApplyRecord(GuideRecordPtr record);

    static void EnterNewScene(int32_t nSceneId);
    static void FinishGuideTips();
    static void FinishForce();
    static void CheckFinishGuide(int32_t nCardId) { CheckFinishGuide(nCardId, 0); }
    static void CheckFinishGuide(int32_t nCardId, int32_t param);

    static const std::vector<int32_t>& CurFinishGuideList() { return s_FinishGuideList; }
    static const std::vector<const GuideInfo*>& AllGuideList() { return s_AllGuideList; }
    static const std::vector<int32_t>& SceneList() { return s_SceneList; }
    static bool IsGuideTips() { return s_IsGuideTips; }
    static const GuideInfo* CurFroceInfo() { return s_CurFroceInfo; }
    static int32_t CurFinishId() { return s_CurFinishId; }

    // Observer of the completion reports, for the rules that follow them (and for tests).
    static inline std::function<void(int32_t, int32_t)> s_OnCheckFinish;

private:
    static void CheckForceGuide();

    static std::vector<int32_t> s_FinishGuideList;
    static int32_t s_CurFinishId;
    static std::vector<const GuideInfo*> s_AllGuideList;
    static std::vector<int32_t> s_SceneList;
    static bool s_IsGuideTips;
    static GuideRecordPtr s_GuideRecord;
    static const GuideInfo* s_CurFroceInfo;
};
