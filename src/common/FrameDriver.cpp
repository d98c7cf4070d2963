/*
 * Numbers each frame, then steps the pooled routines before the main host, if one exists.
 */
#include "common/FrameDriver.h"

#include "common/MainCoroutine.h"
#include "common/SingleCoroutine.h"

uint64_t FrameDriver::s_nFrame = 0;

void FrameDriver::Tick() {
    ++s_nFrame;
    SingleCoroutine::TickAll(s_nFrame);
    if (MainCoroutine* host = MainCoroutine::Instance()) host->Tick(s_nFrame);
}
