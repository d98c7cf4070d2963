#include "StepPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/MainCoroutine.h"
#include "common/SingleCoroutine.h"
#include "ui/List.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"
#include "ui/Tween.h"
#include "ui/Window.h"

namespace {

std::string NameOf(const ui::Object* o) {
    if (const auto* w = dynamic_cast<const ui::Window*>(o); w && w->ContentPane())
        return w->ContentPane()->Name();
    return o->Name();
}

ui::Object* Inside(ui::Object* o) {
    if (auto* w = dynamic_cast<ui::Window*>(o); w && w->ContentPane()) return w->ContentPane();
    return o;
}

// The parts of a path: names split at "/", a [card name] kept whole.
std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    std::string cur;
    int depth = 0;
    for (char c : path) {
        if (c == '[') ++depth;
        if (c == ']' && depth > 0) --depth;
        if (c == '/' && depth == 0) {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

bool IsIndex(const std::string& part) {
    return !part.empty() && part.size() < 9 &&
           std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The item object of a list item, brought into view the way a player would scroll to it.
ui::Object* ShowItem(ui::List& list, int index) {
    list.EnsureLayout();
    int child = list.ItemIndexToChildIndex(index);
    if (child < 0 || !list.IsChildFullyInView(list.GetChildAt(child))) {
        list.ScrollToView(index);
        list.EnsureLayout();
        child = list.ItemIndexToChildIndex(index);
    }
    return child >= 0 ? list.GetChildAt(child) : nullptr;
}

std::string FormatSeconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(seconds));
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

std::string SimStep::Line() const {
    switch (kind) {
        case Kind::Tap:
            return "tap " + path;
        case Kind::Hold:
            return "hold " + path + " " + FormatSeconds(seconds);
        case Kind::Drag:
            return "drag " + path + " " + to + " " + FormatSeconds(seconds);
        case Kind::Settle:
            return "settle";
    }
    return "settle";
}

int StepPlayer::FramesFor(float seconds) {
    return std::max(0, static_cast<int>(std::ceil(seconds / kFrameTime - 1e-4f)));
}

bool StepPlayer::Fail(std::string message) {
    m_Error = m_Step.Line() + ": " + std::move(message);
    return true;
}

ui::Object* StepPlayer::Resolve(std::string_view path, std::string* error) const {
    const std::vector<std::string> parts = SplitPath(path);
    auto fail = [&](std::string why) -> ui::Object* {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (parts.empty()) return fail("an empty path");
    ui::Object* cur = nullptr;
    for (const auto& c : m_Stage.Root()->Children()) {
        if (c.get() == m_Stage.ModalLayer()) continue;
        if (NameOf(c.get()) == parts[0] && (!cur || (!cur->OnStage() && c->OnStage()))) cur = c.get();
    }
    if (!cur) return fail("no view or window " + parts[0] + " on the stage");
    std::string where = parts[0];
    for (size_t i = 1; i < parts.size(); ++i) {
        ui::Object* inside = Inside(cur);
        ui::Object* next = inside->GetChild(parts[i]);
        if (auto* list = dynamic_cast<ui::List*>(inside); list && !next && IsIndex(parts[i])) {
            const int index = std::stoi(parts[i]);
            if (index >= list->NumItems())
                return fail(where + " holds " + std::to_string(list->NumItems()) + " items, not item " +
                            parts[i]);
            next = ShowItem(*list, index);
        }
        if (!next) return fail("no " + parts[i] + " in " + where);
        cur = next;
        where += "/" + parts[i];
    }
    return cur;
}

ui::Object* StepPlayer::Touchable(std::string_view path, std::string* error) const {
    ui::Object* found = Resolve(path, error);
    if (!found) return nullptr;
    auto fail = [&](std::string why) -> ui::Object* {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!found->OnStage()) return fail(std::string(path) + " is not on the screen");
    if (!m_Stage.TouchEnabled()) return fail("the game takes no touches now");
    if (!m_Driver.IsHittable(found))
        return fail("a finger on " + std::string(path) + " would land on something else");
    return found;
}

std::string StepPlayer::Busy() const {
    if (!m_Stage.TouchEnabled()) return "the game takes no touches (a loading cover is up)";
    if (!SingleCoroutine::UsingList().empty() ||
        (MainCoroutine::Instance() && MainCoroutine::Instance()->RunningCount() > 0))
        return "the game is still loading or starting something";
    for (const auto& c : m_Stage.Root()->Children()) {
        const auto* w = dynamic_cast<const ui::Window*>(c.get());
        if (!w || !w->IsShowing()) continue;
        if (ui::Tweens().IsTweening(w) || (w->ContentPane() && ui::Tweens().IsTweening(w->ContentPane())))
            return "the window " + NameOf(w) + " is still opening, closing or moving";
    }
    return {};
}

void StepPlayer::Begin(const SimStep& step) {
    m_Step = step;
    m_Error.clear();
    m_Phase = 0;
    m_Frames = 0;
    m_Quiet = 0;
}

bool StepPlayer::Frame() {
    std::string error;
    switch (m_Step.kind) {
        case SimStep::Kind::Tap: {
            ui::Object* target = Touchable(m_Step.path, &error);
            if (!target) return Fail(error);
            m_Driver.Tap(target);
            return true;
        }
        case SimStep::Kind::Hold: {
            if (m_Phase == 0) {
                ui::Object* target = Touchable(m_Step.path, &error);
                if (!target) return Fail(error);
                m_Driver.Press(target);
                m_Frames = FramesFor(m_Step.seconds);
                m_Phase = 1;
            } else {
                --m_Frames;
            }
            if (m_Frames > 0) return false;
            m_Driver.Release();
            return true;
        }
        case SimStep::Kind::Drag:
            switch (m_Phase) {
                case 0: {
                    ui::Object* from = Touchable(m_Step.path, &error);
                    if (!from) return Fail(error);
                    m_From = m_Driver.CenterOf(from);
                    m_Driver.PressAt(m_From);
                    m_Frames = FramesFor(m_Step.seconds);
                    m_Phase = 1;
                    return false;
                }
                case 1: {
                    if (--m_Frames > 0) return false;
                    ui::Object* to = Resolve(m_Step.to, &error);
                    if (!to || !to->OnStage()) {
                        m_Driver.Release();
                        return Fail(to ? m_Step.to + " is not on the screen" : error);
                    }
                    m_To = m_Driver.CenterOf(to);
                    m_Frames = 0;
                    m_Phase = 2;
                    [[fallthrough]];
                }
                case 2: {
                    ++m_Frames;
                    const float t = static_cast<float>(m_Frames) / static_cast<float>(kDragMoveFrames);
                    m_Driver.MoveTo(m_From + (m_To - m_From) * t);
                    if (m_Frames >= kDragMoveFrames) m_Phase = 3;
                    return false;
                }
                default:
                    m_Driver.ReleaseAt(m_To);
                    return true;
            }
        case SimStep::Kind::Settle: {
            const std::string busy = Busy();
            m_Quiet = busy.empty() ? m_Quiet + 1 : 0;
            if (m_Quiet >= kQuietFrames) return true;
            if (++m_Frames > kSettleFrames) return Fail("the game did not settle: " + busy);
            return false;
        }
    }
    return true;
}
