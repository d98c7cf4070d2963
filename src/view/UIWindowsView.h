#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "common/GameEnums.h"
#include "logic/scene/WorldTypes.h"
#include "ui/Types.h"
#include "view/WindowDesc.h"

class ActionInfo;
class AttributeData;
class BluePrintInfo;
class CardInfo;
namespace ui {
class Window;
}

// The one way every window opens: each window is made once, on first use, from its row of the
// window table, given its arguments and shown. It also stands behind the facade the rules call
// (UIWindows in common), installed by Init.
class UIWindowsView {
public:
    static void Init();
    static void OnUpdate();

    // The window a class controls, made from its description on first use; nothing (logged) for
    // a class the table does not describe.
    template <typename T>
    static T* Get() {
        return static_cast<T*>(GetByType(typeid(T)));
    }
    // The same, but never made: nothing until it was first shown.
    template <typename T>
    static T* Find() {
        return static_cast<T*>(FindByType(typeid(T)));
    }
    static ui::Window* Get(std::string_view name);
    static ui::Window* Find(std::string_view name);
    static const WindowDesc* DescOf(std::string_view name);
    // The row a made window was made from; nothing for a window the table did not make.
    static const WindowDesc* DescOf(const ui::Window* window);
    static bool IsShowing(std::string_view name);
    static void Hide(std::string_view name);

    // Typed calls, one per way a window is opened.
    static void ShowFadeTips(const std::string& text, std::function<void()> closeEvent = nullptr);
    // Hears every fading tip as it shows (the screen read aloud).
    static void SetTipHeard(std::function<void(const std::string&)> heard);
    static void ShowCommonWindow(const std::string& content, std::function<void()> closeEvent = nullptr,
                                 const std::string& confirm = {});
    static void ShowAttributeWindow(std::shared_ptr<AttributeData> attribute, ui::Vec2 position);
    // The same bubble beside a touched rectangle of the stage, on whichever side has room.
    static void ShowAttributeWindowBeside(std::shared_ptr<AttributeData> attribute, ui::Rect touched);
    static void ShowTextBubbleBeside(std::string title, std::string content, ui::Rect touched);
    static void HideAttributeWindow();
    static void ShowLoginWindow();
    static void ShowHomeWindow();
    static void ShowLoseWindow();
    static void ShowContinueWindow();
    static void ShowModsWindow();
    static void ShowStartDailgueWindow(std::function<void()> callback);
    static void ShowEndDailgueWindow(std::function<void()> callback);
    static void ShowSettingWindow();

    // The game's windows.
    // Spend-time: `count` units of `minutes`; `complete` runs once per unit (and once more when a
    // run is cut short); `start`, when given, is asked before each unit and false ends the run.
    static void ShowSpendTimeWindow(int32_t minutes, int32_t count, std::function<void()> complete,
                                    bool needRefresh);
    static void ShowSpendTimeWindow(int32_t minutes, int32_t count, std::function<bool()> start,
                                    std::function<void()> complete, bool needRefresh);
    static void ShowRestWindow();
    // Card detail: the action form (the chosen row, or nullptr when closed without a choice), the
    // "next" form (an arriving card the player acknowledges) and the card-info form.
    static void ShowCardDetailWindow(const CardBasePtr& card,
                                     std::function<void(const ActionInfo*)> clickEvent, TagType tag,
                                     int64_t funcId);
    static void ShowCardDetailWindow(const CardBasePtr& card, std::function<void()> nextEvent, TagType tag);
    static void ShowCardDetailWindow(const CardInfo* info);
    static void HideCardDetailWindow();
    static void ShowAddCardsWindow(const TempList& list, std::function<void()> complete);
    static void ShowSearchWindow(const TempList& list, std::function<void(const TempList&)> callback);
    // The chosen offer, or none when the player declined.
    static void ShowAirdropWindow(const CardBasePtr& card, std::function<void(const TempList*)> callback);
    static void ShowBluePrintWindow(const BluePrintInfo* info);
    static void ShowBluePrintStopWindow(const std::string& content, std::function<void()> sucEvent);
    static void ShowGuideWindow();

    // Hides, disposes and forgets every window made from the package.
    static void DestroyWindow(const std::string& pkgName);
    // Forgets every window (at quit and between tests).
    static void DestroyAll();

private:
    static ui::Window* GetByType(std::type_index type);
    static ui::Window* FindByType(std::type_index type);
    static ui::Window* Make(const WindowDesc& desc);
    static void Destroy(const std::string& name);

    // The windows made so far, by their table name.
    static std::map<std::string, std::shared_ptr<ui::Window>, std::less<>> s_Windows;
};
