#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Object.h"
#include "view/UIBase.h"

// One pooled decoration (a card face, a pointer, a progress mark) and the controller that stays
// with it between uses.
class UIPlaneInfo {
public:
    std::string PackageName;
    std::string SourceName;
    std::shared_ptr<ui::Object> ObjPlane;
    std::shared_ptr<::UIBase> UIBase;

    // Attaches only when nothing is attached yet.
    void SetUIBase(std::shared_ptr<::UIBase> ui) {
        if (!UIBase) UIBase = std::move(ui);
    }
    void ClearUIBase() { UIBase.reset(); }
    void OnHide();
    void OnDestroy();
};

// The pool of small decorations made from a package. Taken ones are in the using list; given
// back ones wait, hidden, in the free list for the next taker of the same component.
class UIManager {
public:
    UIManager();
    ~UIManager();
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;
    static UIManager* Instance() { return s_Instance; }

    // A free decoration of that component, or a new one; nothing when the package lacks it.
    std::shared_ptr<UIPlaneInfo> GetSourceByName(const std::string& packageName,
                                                 const std::string& sourceName);
    void RemoveSource(const std::shared_ptr<UIPlaneInfo>& plane);

    const std::vector<std::shared_ptr<UIPlaneInfo>>& FreeList() const { return m_FreePlaneList; }
    const std::vector<std::shared_ptr<UIPlaneInfo>>& UsingList() const { return m_UsingList; }

private:
    std::vector<std::shared_ptr<UIPlaneInfo>> m_FreePlaneList;
    std::vector<std::shared_ptr<UIPlaneInfo>> m_UsingList;
    static UIManager* s_Instance;
};
