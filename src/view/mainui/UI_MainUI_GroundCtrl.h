#pragma once

#include <memory>

#include "view/mainui/UI_MainUI_BaseCtrl.h"

// The ground row: the loose stacks lying in the current place.
class UI_MainUI_GroundCtrl : public UI_MainUI_BaseCtrl {
public:
    UI_MainUI_GroundCtrl() : UI_MainUI_BaseCtrl(TagType::Ground) {}
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void OnHide() override;

    void RefreshItem(const SceneDataPtr& scene);
    void RefreshItem();

protected:
    std::shared_ptr<UI_MainUI_CardItem> CreateCardItem(ui::Object* item) override;

private:
    SceneDataPtr m_CurScene;
};
