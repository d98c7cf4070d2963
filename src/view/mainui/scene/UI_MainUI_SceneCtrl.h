#pragma once

#include <functional>
#include <memory>

#include "view/mainui/UI_MainUI_BaseCtrl.h"

class UI_MainScene_Item;

// The scene row: the card of the place itself at its head, then the place's fixed features.
class UI_MainUI_SceneCtrl : public UI_MainUI_BaseCtrl {
public:
    UI_MainUI_SceneCtrl() : UI_MainUI_BaseCtrl(TagType::Scene) {}
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void OnShown() override;
    void OnHide() override;

    // The head card's callbacks: its click, its operate button, its hand-mode marking.
    void OnInitEvent(std::function<void(UI_MainScene_Item*)> click,
                     std::function<void(UI_MainScene_Item*)> operate,
                     std::function<void(UI_MainScene_Item*)> checkOperate);
    // A new place: the head card and every view are drawn anew.
    void RefreshItem(const SceneDataPtr& scene);
    void RefreshItem();

    UI_MainScene_Item* MainSceneItem() const { return m_MainSceneItem.get(); }
    const SceneDataPtr& CurScene() const { return m_CurScene; }

protected:
    std::shared_ptr<UI_MainUI_CardItem> CreateCardItem(ui::Object* item) override;

private:
    std::shared_ptr<UI_MainScene_Item> m_MainSceneItem;
    SceneDataPtr m_CurScene;
};
