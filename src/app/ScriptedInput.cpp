#include "app/ScriptedInput.h"

#include <ostream>

#include "ui/Object.h"
#include "ui/Stage.h"
#include "ui/TestDriver.h"

namespace {

// Frames a scripted tap waits after the previous one, so that each screen has settled.
constexpr int kTapSpacing = 20;
// Frames a tap waits for its object before the run gives up on it.
constexpr int kTapPatience = 600;

}  // namespace

void TapScript::Frame(ui::TestDriver& driver, ui::Stage& stage, std::ostream& err) {
    if (Done()) return;
    if (++m_Wait < kTapSpacing || !stage.TouchEnabled()) return;
    ui::Object* target = driver.Find(m_Taps[m_Next]);
    if (!target || !target->OnStage() || !driver.IsHittable(target)) {
        if (m_Wait > kTapPatience) {
            err << "emberwild: --tap " << m_Taps[m_Next] << ": nothing to tap there\n";
            m_Failed = true;
            m_Next = m_Taps.size();
        }
        return;
    }
    driver.Tap(target);
    ++m_Next;
    m_Wait = 0;
}

void TapScript::Finish(ui::TestDriver& driver, int frames, std::ostream& err) {
    if (Done()) return;
    const ui::Object* target = driver.Find(m_Taps[m_Next]);
    if (target && target->OnStage())
        err << "emberwild: --tap " << m_Taps[m_Next] << ": not tapped in " << frames
            << " frames (give more --frames)\n";
    else
        err << "emberwild: --tap " << m_Taps[m_Next] << ": nothing to tap there\n";
    m_Failed = true;
    m_Next = m_Taps.size();
}
