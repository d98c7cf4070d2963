#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "view/UIBase.h"
#include "view/WindowEx.h"

class GuideInfo;
class UI_Card_BaseItem;
namespace ui {
class Controller;
class List;
class Transition;
}  // namespace ui

// A small card of a journal entry: an item card's face, or a place by its picture and name.
// A card id the card table lacks shows nothing.
class UI_Guide_CardItem : public UIBase {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void RefreshItem(int32_t cardId);

private:
    ui::Controller* m_CardType = nullptr;
    ui::Object* m_SceneIcon = nullptr;
    ui::Object* m_SceneName = nullptr;
    std::shared_ptr<UI_Card_BaseItem> m_Face;
};

// One step of the guide: its title, the cards it starts from, the card it asks for, its hint
// and the stamp once it is done.
class UI_Guide_Item : public UIBase {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void RefreshItem(const GuideInfo* info);
    const GuideInfo* CurInfo() const { return m_Info; }

    void StopTransitions();
    void PlayShow();
    void PlayFinish();

private:
    const GuideInfo* m_Info = nullptr;
    ui::Object* m_Title = nullptr;
    ui::Object* m_Tips = nullptr;
    ui::Object* m_FinishSign = nullptr;
    ui::Object* m_Arrow = nullptr;
    ui::List* m_StartList = nullptr;
    float m_StartListRight = 0;
    ui::Transition* m_Show = nullptr;
    ui::Transition* m_Finish = nullptr;
    std::shared_ptr<UI_Guide_CardItem> m_Target;
    std::map<ui::Object*, std::shared_ptr<UI_Guide_CardItem>> m_StartCards;
};

// The field journal: the guide's steps place by place, opened from the journal card. It opens
// on the place of a step just done (that step first, stamped as it opens), else on the current
// place, and acknowledges what was new.
class UI_Guide_Window : public WindowEx {
public:
    int32_t ShownSceneId() const { return m_SceneId; }
    // The step items in view, by their list object.
    const std::map<ui::Object*, std::shared_ptr<UI_Guide_Item>>& Items() const { return m_Items; }

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;

private:
    void ShowScene(int32_t sceneId);
    void OnTabClicked(ui::Object* tab);
    void RenderStep(int index, ui::Object* item);
    void PlayAnimations();

    ui::Object* m_Title = nullptr;
    ui::List* m_List = nullptr;
    ui::Object* m_Empty = nullptr;  // "empty": the note for a place without entries
    ui::List* m_TabList = nullptr;
    ui::Object* m_BannerAnchor = nullptr;
    std::vector<int32_t> m_SceneIds;
    std::vector<const GuideInfo*> m_Steps;
    int32_t m_SceneId = 0;
    std::map<ui::Object*, std::shared_ptr<UI_Guide_Item>> m_Items;
};
