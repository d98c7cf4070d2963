/*
 * Tracks which guide quests are open and finished, which scenes have been visited, and which quest
 * is currently forced on the player. CheckFinishGuide moves a matching quest from the open list to
 * the finished ids, and CheckForceGuide then picks the forced quest again for the current scene.
 * List order matters, since both take the first match. Open quests are pointers into the static
 * tables, so the save holds their ids and ApplyRecord looks them up again.
 */
#include "logic/guide/GuideLogic.h"

#include <algorithm>

#include "common/Messenger.h"
#include "common/MessengerEventDef.h"
#include "common/UIWindows.h"
#include "data/StaticData.h"
#include "logic/scene/SceneLogic.h"

std::vector<int32_t> GuideLogic::s_FinishGuideList;
int32_t GuideLogic::s_CurFinishId = 0;
std::vector<const GuideInfo*> GuideLogic::s_AllGuideList;
std::vector<int32_t> GuideLogic::s_SceneList;
bool GuideLogic::s_IsGuideTips = false;
GuideRecordPtr GuideLogic::s_GuideRecord;
const GuideInfo* GuideLogic::s_CurFroceInfo = nullptr;

void GuideLogic::OnInit() {
    s_FinishGuideList.clear();
    s_SceneList.clear();
    s_CurFinishId = 0;
    s_IsGuideTips = false;
    s_CurFroceInfo = nullptr;
    s_AllGuideList = StaticData::GuideMgr().GetAllGuide();
    // Sorting by id sets the order in which quests are matched; the stable sort keeps table order
    // for equal ids.
    std::stable_sort(s_AllGuideList.begin(), s_AllGuideList.end(),
                     [](const GuideInfo* a, const GuideInfo* b) { return a->Id < b->Id; });
    s_GuideRecord = std::make_shared<GuideRecord>();
}

void GuideLogic::OnDestroy() {
    s_FinishGuideList.clear();
    s_AllGuideList.clear();
    s_SceneList.clear();
    s_CurFinishId = 0;
    s_GuideRecord.reset();
    s_CurFroceInfo = nullptr;
    s_IsGuideTips = false;
}

GuideRecordPtr GuideLogic::SaveRecord() {
    if (!s_GuideRecord) s_GuideRecord = std::make_shared<GuideRecord>();
    s_GuideRecord->m_FinishList = s_FinishGuideList;
    s_GuideRecord->m_CurFinishId = s_CurFinishId;
    // The record object is reused between saves, so the old ids must go before the open ones are
    // added.
    s_GuideRecord->m_UnFinishList.clear();
    for (const GuideInfo* info : s_AllGuideList) s_GuideRecord->m_UnFinishList.push_back(info->Id);
    s_GuideRecord->m_SceneList = s_SceneList;
    s_GuideRecord->m_IsGuideTips = s_IsGuideTips;
    return s_GuideRecord;
}

// Appends to the lists, so they must be empty, as OnDestroy leaves them; after OnInit the open
// quests would be doubled.
void GuideLogic::ApplyRecord(GuideRecordPtr record) {
    s_GuideRecord = record ? std::move(record) : std::make_shared<GuideRecord>();
    s_FinishGuideList.insert(s_FinishGuideList.end(), s_GuideRecord->m_FinishList.begin(),
                             s_GuideRecord->m_FinishList.end());
    s_SceneList.insert(s_SceneList.end(), s_GuideRecord->m_SceneList.begin(),
                       s_GuideRecord->m_SceneList.end());
    s_CurFinishId = s_GuideRecord->m_CurFinishId;
    s_IsGuideTips = s_GuideRecord->m_IsGuideTips;
    // The saved working order stands; quests the table no longer has are skipped.
    for (int32_t id : s_GuideRecord->m_UnFinishList)
        if (const GuideInfo* info = StaticData::GuideMgr().GetGuideInfo(id)) s_AllGuideList.push_back(info);
    // The forced quest is not saved but worked out here, which needs the open list filled and the
    // current scene already restored.
    CheckForceGuide();
}

void GuideLogic::EnterNewScene(int32_t nSceneId) {
    // A scene seen before returns early, so the tips flag is raised on the first visit and not on
    // later ones.
    if (std::find(s_SceneList.begin(), s_SceneList.end(), nSceneId) != s_SceneList.end()) return;
    s_SceneList.push_back(nSceneId);
    s_IsGuideTips = true;
}

void GuideLogic::FinishGuideTips() {
    // A repeated call stops here and sends no second broadcast.
    if (!s_IsGuideTips) return;
    s_IsGuideTips = false;
    s_CurFinishId = 0;
    CheckForceGuide();
    Messenger<>::Broadcast(MessengerEventDef::GUIDE_FINISH_TIPS, MessengerMode::DONT_REQUIRE_LISTENER);
}

// Clears the current choice but leaves the quest open, so a later CheckForceGuide can pick it
// again.
void GuideLogic::FinishForce() {
    s_CurFroceInfo = nullptr;
}

void GuideLogic::CheckFinishGuide(int32_t nCardId, int32_t param) {
    // The observer hears of each check, including those that match no quest.
    if (s_OnCheckFinish) s_OnCheckFinish(nCardId, param);
    auto found = std::find_if(s_AllGuideList.begin(), s_AllGuideList.end(), [&](const GuideInfo* info) {
        return info->TargetId == nCardId && info->Param == param;
    });
    if (found == s_AllGuideList.end()) return;
    // The pointer is taken out before erase invalidates the iterator; the table entry it points to
    // is still needed for FinishTips.
    const GuideInfo* info = *found;
    s_CurFinishId = info->Id;
    s_FinishGuideList.push_back(info->Id);
    s_AllGuideList.erase(found);
    // Runs after the erase so that the quest just finished cannot be chosen as the forced one.
    CheckForceGuide();
    s_IsGuideTips = true;
    UIWindows::ShowFadeTips(info->FinishTips);
}

void GuideLogic::CheckForceGuide() {
    const int32_t sceneId = SceneLogic::CurSceneId();
    auto found = std::find_if(s_AllGuideList.begin(), s_AllGuideList.end(), [&](const GuideInfo* info) {
        return info->IsForceTips && info->SceneId == sceneId;
    });
    s_CurFroceInfo = found == s_AllGuideList.end() ? nullptr : *found;
}
