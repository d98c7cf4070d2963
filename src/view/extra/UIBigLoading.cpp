/*
 * Keeps a single full-screen cover and moves it on and off the stage root. Create must run first,
 * because Show and Hide do nothing without an instance. Show turns the stage's touches off and
 * Hide turns them on again, so a Show has to be followed by a Hide.
 */
#include "view/extra/UIBigLoading.h"

#include "ui/Package.h"
#include "ui/Stage.h"
#include "ui/Widgets.h"
#include "view/UIPkgNames.h"

std::unique_ptr<UIBigLoading> UIBigLoading::s_Instance;

void UIBigLoading::Create() {
    s_Instance = std::make_unique<UIBigLoading>();
    auto root = std::dynamic_pointer_cast<ui::Component>(
        ui::Packages::CreateObject(UIPkgNames::PKG_BOOT, "BigLoading"));
    if (!root) {
        root = std::make_shared<ui::Component>();
        auto bg = std::make_shared<ui::Graph>();
        bg->SetShape(ui::Graph::Shape::Rect);
        bg->SetFillColor({14, 20, 24, 255});
        bg->SetSize(ui::Stage::kDesignWidth, ui::Stage::kDesignHeight);
        root->AddChild(bg);
    }
    root->SetName("BigLoading");
    root->SetSize(ui::Stage::kDesignWidth, ui::Stage::kDesignHeight);
    root->SetOpaque(true);
    root->SetVisible(false);
    s_Instance->m_Root = root;
}

void UIBigLoading::Destroy() {
    // After Show the stage may still hold the root as a child, so it is disposed here rather than
    // merely released.
    if (s_Instance && s_Instance->m_Root) s_Instance->m_Root->Dispose();
    s_Instance.reset();
}

void UIBigLoading::Show() {
    if (!s_Instance || !s_Instance->m_Root) return;
    ui::Stage* stage = ui::Stage::Current();
    if (stage) {
        stage->SetTouchEnabled(false);
        // A repeated Show finds the cover already under the stage root and does not add it again.
        if (s_Instance->m_Root->Parent() != stage->Root()) stage->Root()->AddChild(s_Instance->m_Root);
    }
    s_Instance->m_Root->SetVisible(true);
    // The Playing check lets a repeated Show leave a running spin alone instead of restarting it.
    if (auto* spin = s_Instance->m_Root->GetTransition("loop"); spin && !spin->Playing()) spin->Play({}, -1);
    KeepOnTop();
}

void UIBigLoading::Hide() {
    if (!s_Instance || !s_Instance->m_Root) return;
    if (ui::Stage* stage = ui::Stage::Current()) stage->SetTouchEnabled(true);
    s_Instance->m_Root->SetVisible(false);
    if (auto* spin = s_Instance->m_Root->GetTransition("loop")) spin->Stop(false, false);
    s_Instance->m_Root->RemoveFromParent();
}

bool UIBigLoading::IsShow() {
    return s_Instance && s_Instance->m_Root && s_Instance->m_Root->Visible();
}

void UIBigLoading::KeepOnTop() {
    if (!IsShow()) return;
    ui::Stage* stage = ui::Stage::Current();
    if (!stage) return;
    auto* root = stage->Root();
    // The last child is drawn on top: with five children that is index 4, and the cover is moved
    // there only when another child holds it.
    if (root->NumChildren() > 0 && root->GetChildAt(root->NumChildren() - 1) != s_Instance->m_Root.get())
        root->SetChildIndex(s_Instance->m_Root.get(), root->NumChildren() - 1);
}
