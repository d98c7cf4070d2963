#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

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
    // The same bubble for something that is no attribute (the weight carried, the light).
    void ShowTextBeside(std::string title, std::string content, ui::Rect touched);
    // Fades out through "Hide", then goes.
    void HideBubble();

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHide() override;

private:
    void PlaceBeside(ui::Rect touched);

    std::shared_ptr<AttributeData> m_Attribute;
    std::string m_TextTitle;
    std::string m_TextContent;
    ui::Vec2 m_Position;
    ui::Object* m_Title = nullptr;
    ui::Object* m_Content = nullptr;
    ui::Transition* m_Hide = nullptr;
};

// Makes `o` explain itself in the bubble the way the need bars do: while it is touched, or while
// the pointer rests on it. `text` gives the title and the text at that moment.
void ExplainInBubble(ui::Object* o, std::function<std::pair<std::string, std::string>()> text);
