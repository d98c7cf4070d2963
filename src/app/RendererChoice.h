#pragma once

#include <string>
#include <string_view>

// Which of SDL's renderers draws the game's window. Where the only OpenGL is a software one
// (a machine or a virtual display without a graphics device), SDL's own software renderer
// draws the same picture with a fraction of the processor and memory: it is chosen there. The
// player overrides the choice with EMBERWILD_RENDERER=software, =accelerated or =auto.
enum class RendererKind { Software, Accelerated };

struct RendererChoice {
    RendererKind kind = RendererKind::Accelerated;
    std::string reason;   // said in the developer log
    std::string warning;  // a setting the game does not understand (then: auto)
};

constexpr const char* kRendererVariable = "EMBERWILD_RENDERER";

// `setting`: the variable's value (null when unset); `graphicsDevice`: whether the machine has
// a device a hardware OpenGL could run on.
RendererChoice ChooseRenderer(const char* setting, bool graphicsDevice);
// Linux: a render node of the kernel's graphics drivers or a vendor driver's device; the
// environment forcing Mesa's software path says no. Elsewhere (a phone): yes.
bool HasGraphicsDevice();
// The OpenGL renderer's own name says it draws on the processor (llvmpipe, softpipe, ...).
bool IsSoftwareGl(std::string_view glRendererName);
