#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/card/TempData.h"
#include "logic/blueprint/BluePrintData.h"
#include "view/UIBase.h"

class BluePrintInfo;
class UI_BluePrint_ChangeMaterialCard;
class UI_BluePrint_MaterialItem;
class UI_BluePrint_Window;
class UI_Card_Item;
namespace ui {
class Controller;
class List;
class ProgressBar;
}  // namespace ui

// The open idea of the ideas page. Its page follows where the player stands with the idea: not
// known (what unlocks it), to study, being studied or paused (with pause and the speed-up), or
// ready to make (the material lines, how many, and the button that makes them through the
// spend-time window, one item per making time).
class UI_BluePrint_StudyCtrl : public UIBase {
public:
    // The opacity of a count button that cannot be used.
    static constexpr float m_nUnMakeAlpha = 0.5f;

    explicit UI_BluePrint_StudyCtrl(UI_BluePrint_Window* window) : m_Window(window) {}
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void OnHide() override;

    // Shows a blueprint (none empties the panel).
    void RefreshItem(const BluePrintDataPtr& data);
    const BluePrintDataPtr& CurData() const { return m_CurData; }

    int32_t MakeNum() const { return m_nMakeNum; }
    int32_t MakeMax() const { return m_nMakeMax; }
    const std::vector<std::shared_ptr<UI_BluePrint_MaterialItem>>& MaterialItems() const {
        return m_Materials;
    }
    // Sends the products of the items made so far to the world (once), as one request; a making
    // under way goes on, and delivers what it makes after this at its end.
    void DeliverMade();
    // The chooser of a material's alternatives, which lies over the page while open.
    bool ChooserOpen() const;
    void CloseChooser();

private:
    void RefreshPage();
    void SetDescribe(const std::string& text);
    void RefreshProgress();
    std::string PauseText() const;
    void BuildMaterials();
    void RefreshMakeMax();
    void ChangeNum(int32_t delta);
    void RefreshNum();

    void OnStudyClick();
    void OnStudy();
    void OnPause();
    void OnAdSpeed();
    void OnMake();
    bool MakeStartEvent();
    void MakeFinishEvent();
    void OnLinkClick(const std::string& link);

    void OpenChooser(UI_BluePrint_MaterialItem* line);

    UI_BluePrint_Window* m_Window;
    BluePrintDataPtr m_CurData;
    const BluePrintInfo* m_CurInfo = nullptr;
    int m_ShownPage = -1;
    int32_t m_nMakeNum = 0;
    int32_t m_nMakeMax = 0;
    int32_t m_nTempMakeIndex = 0;
    std::optional<TempData> m_MakeSucData;
    // The blueprint being made (the panel may be refilled while the spend-time window runs).
    BluePrintDataPtr m_MakingData;

    ui::Controller* m_StudyCtrl = nullptr;
    ui::Controller* m_AdCtrl = nullptr;
    ui::Controller* m_AssistCtrl = nullptr;
    std::string m_AdTitle;  // the halving button's caption before its mark
    std::shared_ptr<UI_Card_Item> m_BlueItem;
    ui::Object* m_Name = nullptr;
    ui::Component* m_Describe = nullptr;
    ui::Object* m_DescribeText = nullptr;
    ui::Object* m_Sign = nullptr;
    ui::Object* m_StudyBtn = nullptr;
    ui::ProgressBar* m_Progress = nullptr;
    ui::List* m_MaterialList = nullptr;
    ui::Object* m_Reduce = nullptr;
    ui::Object* m_Add = nullptr;
    ui::Object* m_Num = nullptr;
    ui::Object* m_Pause = nullptr;
    ui::Object* m_PauseTips = nullptr;
    ui::Object* m_AdBtn = nullptr;
    ui::Object* m_ChangeNode = nullptr;
    ui::List* m_ChangeList = nullptr;
    std::vector<std::shared_ptr<UI_BluePrint_MaterialItem>> m_Materials;
    std::map<ui::Object*, std::shared_ptr<UI_BluePrint_MaterialItem>> m_MaterialViews;
    std::map<ui::Object*, std::shared_ptr<UI_BluePrint_ChangeMaterialCard>> m_ChangeViews;
};
