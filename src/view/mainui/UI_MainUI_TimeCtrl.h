#pragma once

#include <memory>

#include "view/UIBase.h"

// The day and the clock.
class UI_MainUI_TimeCtrl : public UIBase {
public:
    void OnCreate(std::shared_ptr<ui::Object> root) override;
    void OnShown() override;
    void RefreshItem();
    // "07" for 7: the clock always shows two digits.
    static std::string TwoDigits(int32_t value);

private:
    ui::Object* m_Daily = nullptr;
    ui::Object* m_Time = nullptr;
};
