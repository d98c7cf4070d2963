#pragma once

#include <memory>

#include "ui/Window.h"

class AttributeData;
namespace ui {
class Transition;
}

// The bubble that explains one of the player's attributes where it was touched.
class UI_AttributeTips_Window : public ui::Window {
public:
    void ShowAttribute(std::shared_ptr<AttributeData> attribute, ui::Vec2 position);
    // Beside what was touched (a bar's rectangle on the stage): on its right where the stage has
    // room for the bubble, else on its left, and never past the stage's top or bottom.
    void ShowAttributeBeside(std::shared_ptr<AttributeData> attribute, ui::Rect touched);
    // Fades out through "Hide", then goes.
    void HideBubble();

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;

private:
    std::shared_ptr<AttributeData> m_Attribute;
    ui::Vec2 m_Position;
    ui::Object* m_Title = nullptr;
    ui::Object* m_Content = nullptr;
    ui::Transition* m_Hide = nullptr;
};
