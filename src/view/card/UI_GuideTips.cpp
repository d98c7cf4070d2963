/*
 * Lends pooled pointer decorations to card faces and decides whether the forced guide step
 * concerns a card. A caller takes a pointer, keeps the handle and gives it back through Release.
 * The handle can be null, or hold no object, when the pool has nothing to give.
 */
#include "view/card/UI_GuideTips.h"

#include <algorithm>
#include <string>

#include "common/GameValue.h"
#include "data/guide/GuideInfo.h"
#include "logic/guide/GuideLogic.h"
#include "logic/scene/SceneLogic.h"
#include "ui/Component.h"
#include "ui/Transition.h"
#include "view/UIManager.h"
#include "view/UIPkgNames.h"

namespace UI_GuideTips {

namespace {

std::shared_ptr<UIPlaneInfo> Take(ui::Object* parent, int index) {
    UIManager* pool = UIManager::Instance();
    if (!pool || !parent) return nullptr;
    auto plane = pool->GetSourceByName(UIPkgNames::PKG_GAMING, std::string(GameValue::GUIDE_TIPS_SIGN));
    if (!plane || !plane->ObjPlane) return plane;
    ui::Object* obj = plane->ObjPlane.get();
    obj->RemoveFromParent();
    obj->SetScale(1, 1);
    obj->SetTouchable(false);
    // Checked after the object has left its old parent, so the child count is right even if that
    // was this same parent. Any index out of range means on top.
    if (index < 0 || index > parent->NumChildren()) index = parent->NumChildren();
    parent->AddChildAt(plane->ObjPlane, index);
    obj->SetVisible(true);
    return plane;
}

void Show(const std::shared_ptr<UIPlaneInfo>& plane, bool finished) {
    auto* com = plane ? dynamic_cast<ui::Component*>(plane->ObjPlane.get()) : nullptr;
    if (!com) return;
    if (ui::Object* end = com->GetChild("end")) end->SetVisible(finished);
    if (ui::Object* show = com->GetChild("show")) show->SetVisible(!finished);
    // Both animations are stopped first, so only the one chosen below runs on a reused decoration.
    for (const char* name : {"show", "wancheng"})
        if (ui::Transition* t = com->GetTransition(name); t && t->Playing()) t->Stop(true, false);
    if (ui::Transition* t = com->GetTransition(finished ? "wancheng" : "show")) t->Play({}, -1);
}

}  // namespace

bool ForceStepPointsAt(int32_t cardId, bool inRow) {
    const GuideInfo* step = GuideLogic::CurFroceInfo();
    if (!step || GuideLogic::CurFinishId() != 0) return false;
    if (std::find(step->OrigialList.begin(), step->OrigialList.end(), cardId) == step->OrigialList.end())
        return false;
    // Cards outside a row skip the scene check.
    return !inRow || step->SceneId == SceneLogic::CurSceneId();
}

std::shared_ptr<UIPlaneInfo> TakeForcePointer(ui::Object* parent, int index) {
    auto plane = Take(parent, index);
    Show(plane, false);
    return plane;
}

std::shared_ptr<UIPlaneInfo> TakeGuideCardPointer(ui::Object* parent, int index) {
    auto plane = Take(parent, index);
    Show(plane, GuideLogic::CurFinishId() != 0);
    return plane;
}

void Release(std::shared_ptr<UIPlaneInfo>& pointer) {
    if (!pointer) return;
    // Animations are stopped before the object returns to the pool, so none keeps playing on an
    // unused decoration.
    if (auto* com = dynamic_cast<ui::Component*>(pointer->ObjPlane.get()))
        for (const auto& t : com->Transitions())
            if (t->Playing()) t->Stop(true, false);
    if (pointer->ObjPlane) pointer->ObjPlane->RemoveFromParent();
    if (UIManager* pool = UIManager::Instance()) pool->RemoveSource(pointer);
    pointer.reset();
}

}  // namespace UI_GuideTips
