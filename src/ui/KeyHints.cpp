/*
 * Labels stage objects with small key badges drawn from a pool that grows and is reused. Show
 * gives the hint at index i the badge at index i, attaches it to the stage root and places it
 * beside its object. Positions are computed only in Show, so it has to be called again when an
 * object moves.
 */
#include "ui/KeyHints.h"

#include <algorithm>

#include "ui/Component.h"
#include "ui/Stage.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace ui {

namespace {

constexpr float kPad = 12;
constexpr float kGap = 8;

// Show finds the children by the names "bg" and "key" and casts the latter to TextField, so names
// and types must stay in step.
std::shared_ptr<Component> MakeBadge() {
    auto badge = std::make_shared<Component>();
    badge->SetName("KeyHint");
    badge->SetTouchable(false);
    auto back = std::make_shared<Graph>();
    back->SetName("bg");
    back->SetShape(Graph::Shape::Rect);
    back->SetFillColor({38, 30, 24, 235});
    back->SetLine(3, {255, 206, 72, 255});
    back->SetCorner(10);
    back->SetTouchable(false);
    badge->AddChild(back);
    auto text = std::make_shared<TextField>();
    text->SetName("key");
    text->SetFontSize(KeyHints::kFontSize);
    text->SetBold(true);
    text->SetColor({255, 246, 228, 255});
    text->SetAlign(HAlign::Center);
    text->SetVerticalAlign(VAlign::Middle);
    text->SetSingleLine(true);
    text->SetTouchable(false);
    badge->AddChild(text);
    return badge;
}

}  // namespace

KeyHints::KeyHints(Stage& stage) : m_Stage(stage) {}

// Badges hang under the stage root and would stay on screen after this object is gone.
KeyHints::~KeyHints() {
    for (auto& badge : m_Badges)
        if (badge->Parent()) badge->RemoveFromParent();
}

void KeyHints::Show(const std::vector<std::pair<Object*, std::string>>& hints) {
    while (m_Badges.size() < hints.size()) m_Badges.push_back(MakeBadge());
    Object* root = m_Stage.Root();
    for (size_t i = 0; i < m_Badges.size(); ++i) {
        auto& badge = m_Badges[i];
        if (i >= hints.size() || !hints[i].first) {
            badge->SetVisible(false);
            continue;
        }
        // Re-adding in index order leaves the badges as the root's last children.
        if (badge->Parent() != root || root->GetChildIndex(badge.get()) != root->NumChildren() - 1) {
            if (badge->Parent()) badge->RemoveFromParent();
            root->AddChild(badge);
        }
        auto* text = static_cast<TextField*>(badge->GetChild("key"));
        text->SetText(hints[i].second);
        // The text must be set first, as its width decides: 30 wide gives 54, or kHeight if
        // larger.
        const float width = std::max(kHeight, text->TextWidth() + 2 * kPad);
        badge->SetSize(width, kHeight);
        badge->GetChild("bg")->SetSize(width, kHeight);
        text->SetSize(width, kHeight);
        const Rect r = hints[i].first->GlobalRect();
        float x = r.x - width - kGap;
        // No room on the left, so the badge goes just inside the object's left edge.
        if (x < 0) x = r.x + kGap;
        badge->SetPosition(x, r.y + (r.h - kHeight) / 2);
        badge->SetVisible(true);
    }
}

std::vector<Object*> KeyHints::Shown() const {
    std::vector<Object*> shown;
    for (const auto& badge : m_Badges)
        if (badge->Parent() && badge->Visible()) shown.push_back(badge.get());
    return shown;
}

}  // namespace ui
