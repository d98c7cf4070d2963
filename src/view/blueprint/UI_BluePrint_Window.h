#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/GameEnums.h"
#include "logic/blueprint/BluePrintData.h"
#include "view/UIBase.h"
#include "view/WindowEx.h"

class BluePrintInfo;
class UI_BluePrint_StudyCtrl;
namespace ui {
class List;
}

// One idea in the list: its name, the picture of what it makes, and a padlock while unknown.
class UI_BluePrint_Item : public UIBase {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void RefreshItem(const BluePrintDataPtr& data);

private:
    ui::Object* m_Lock = nullptr;
    ui::Object* m_Icon = nullptr;
};

// The ideas page: a tab per kind of blueprint, the blueprints of the chosen kind (those known
// first) and the open one. Opened from the main screen's button (on the last kind shown) or
// from a link (on the linked blueprint, whatever its kind).
class UI_BluePrint_Window : public WindowEx {
public:
    // The kind shown, kept while the program runs.
    static inline BluePrintType m_CurBluePrintType = BluePrintType::Survive;

    // Shows the window on a blueprint row, or on the current kind when none; a showing window
    // is hidden first.
    void Open(const BluePrintInfo* info);
    // Switches the showing window to a blueprint row (a link in a description).
    void ShowBluePrintRow(const BluePrintInfo* info);

    const std::vector<BluePrintDataPtr>& InfoList() const { return m_InfoList; }
    UI_BluePrint_StudyCtrl* StudyCtrl() const { return m_Study.get(); }

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;
    // The close button and Escape close the alternatives' chooser first, when it is open.
    void OnCloseClicked() override;

private:
    void ShowType(BluePrintType type, int32_t selectId);
    void ListType(BluePrintType type);
    void SelectIndex(int index);
    void RenderItem(int index, ui::Object* item);

    const BluePrintInfo* m_Target = nullptr;
    std::vector<BluePrintDataPtr> m_InfoList;
    ui::List* m_TypeList = nullptr;
    ui::List* m_BluePrintList = nullptr;
    ui::Object* m_BannerAnchor = nullptr;
    std::shared_ptr<UI_BluePrint_StudyCtrl> m_Study;
    std::map<ui::Object*, std::shared_ptr<UI_BluePrint_Item>> m_Items;
    std::map<ui::Object*, int> m_ItemIndex;
};

// Only one blueprint is studied at a time: the question before another one starts.
class UI_BluePrintStop_Window : public WindowEx {
public:
    void Open(std::string content, std::function<void()> sucEvent);

protected:
    void OnInit() override;
    void OnShown() override;

private:
    std::string m_Content;
    std::function<void()> m_SucEvent;
};
