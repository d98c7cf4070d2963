#pragma once

#include <cstdint>
#include <memory>

class UIPlaneInfo;
namespace ui {
class Object;
}

// The guide's pointers on cards, from the pooled "TipsCom" decoration.
namespace UI_GuideTips {

// Whether the current forced step points at this card: it starts from it and no finished step
// waits to be shown. A row card also needs the step to belong to the current scene.
bool ForceStepPointsAt(int32_t cardId, bool inRow);
// A forced-step pointer put into `parent` at `index` (-1: on top), its "show" part playing.
std::shared_ptr<UIPlaneInfo> TakeForcePointer(ui::Object* parent, int index = -1);
// The guide card's pointer: "show" while a step is open, "end" while a finished one waits.
std::shared_ptr<UIPlaneInfo> TakeGuideCardPointer(ui::Object* parent, int index = -1);
// Back to the pool (and out of its parent); the handle is cleared.
void Release(std::shared_ptr<UIPlaneInfo>& pointer);

}  // namespace UI_GuideTips
