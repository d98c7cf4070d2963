#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "view/UIBase.h"
#include "view/WindowEx.h"

class RestInfo;
namespace ui {
class Controller;
class List;
class RichTextField;
}  // namespace ui

// One way to rest in the rest window: its name and how long it takes (a rest until first light
// says how long that is from now).
class UI_Rest_Item : public UIBase {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void RefreshItem(const RestInfo* info);
    const RestInfo* CurRestInfo() const { return m_Info; }

private:
    ui::Object* m_Describe = nullptr;
    ui::Object* m_Effects = nullptr;          // "effects": what the whole rest gives the body
    ui::Controller* m_EffectsCtrl = nullptr;  // "effects": page 1 when there is something to show
    const RestInfo* m_Info = nullptr;
};

// The rest window: the rests of the rest table that are offered, each spent a quarter hour at a
// time with its gains added after every quarter hour.
class UI_Rest_Window : public WindowEx {
public:
    // Rests with the row: the window hides and the time passes.
    void ChooseRest(const RestInfo* info);
    // The rows offered now, in table order: a rest until an hour only while it is dark (it
    // would sleep the day away otherwise).
    static std::vector<const RestInfo*> OfferedRests();
    // How long a row rests when chosen now.
    static int32_t MinutesNow(const RestInfo& info);

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;

private:
    void OnClickLink(const std::string& data);

    ui::List* m_List = nullptr;
    ui::RichTextField* m_Tips = nullptr;
    ui::Object* m_AdAnchor = nullptr;
    std::vector<const RestInfo*> m_RestList;
    std::vector<std::shared_ptr<UI_Rest_Item>> m_Items;
};
