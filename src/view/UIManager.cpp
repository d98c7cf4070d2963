/*
 * Pools package objects under their package and component names. GetSourceByName moves a matching
 * entry from the free list to the using list, or creates one, and RemoveSource moves it back and
 * hides it with its controller still attached. The destructor disposes the objects of both lists.
 */
#include "view/UIManager.h"

#include <algorithm>

#include "common/Log.h"
#include "ui/Package.h"

UIManager* UIManager::s_Instance = nullptr;

void UIPlaneInfo::OnHide() {
    if (ObjPlane) ObjPlane->SetVisible(false);
    if (UIBase) UIBase->OnHide();
}

void UIPlaneInfo::OnDestroy() {
    if (ObjPlane) ObjPlane->Dispose();
}

UIManager::UIManager() {
    s_Instance = this;
}

UIManager::~UIManager() {
    for (auto& plane : m_FreePlaneList) plane->OnDestroy();
    for (auto& plane : m_UsingList) plane->OnDestroy();
    if (s_Instance == this) s_Instance = nullptr;
}

std::shared_ptr<UIPlaneInfo> UIManager::GetSourceByName(const std::string& packageName,
                                                        const std::string& sourceName) {
    auto free = std::find_if(m_FreePlaneList.begin(), m_FreePlaneList.end(), [&](const auto& p) {
        return p->PackageName == packageName && p->SourceName == sourceName;
    });
    std::shared_ptr<UIPlaneInfo> plane;
    if (free != m_FreePlaneList.end()) {
        plane = *free;
        m_FreePlaneList.erase(free);
        // A reused decoration is handed out hidden, so the taker has to show it.
        plane->ObjPlane->SetVisible(false);
    } else {
        auto object = ui::Packages::CreateObject(packageName, sourceName);
        // Nothing has entered a list yet, so a failed creation leaves the pool unchanged.
        if (!object) return nullptr;
        plane = std::make_shared<UIPlaneInfo>();
        plane->PackageName = packageName;
        plane->SourceName = sourceName;
        plane->ObjPlane = std::move(object);
    }
    m_UsingList.push_back(plane);
    return plane;
}

void UIManager::RemoveSource(const std::shared_ptr<UIPlaneInfo>& plane) {
    auto it = std::find(m_UsingList.begin(), m_UsingList.end(), plane);
    // Also catches a second return of the same entry, which would otherwise put it in the free
    // list twice.
    if (it == m_UsingList.end()) {
        Log::Error("UIManager RemoveSource, the decoration is not in use: " +
                   std::to_string(plane && plane->ObjPlane ? plane->ObjPlane->Id() : 0));
        return;
    }
    m_UsingList.erase(it);
    m_FreePlaneList.push_back(plane);
    plane->OnHide();
}
