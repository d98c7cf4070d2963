/*
 * Picks a renderer from the player's setting, or from the graphics device answer the caller passes
 * in when the setting names neither renderer. The device probe reads only the environment and
 * device files, so it can run before any OpenGL context exists.
 */
#include "app/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

RendererChoice ChooseRenderer(const char* setting, bool graphicsDevice) {
    RendererChoice choice;
    const std::string value = setting ? Lower(setting) : std::string();
    if (value == "software") {
        choice.kind = RendererKind::Software;
        choice.reason = std::string(kRendererVariable) + "=software";
        return choice;
    }
    if (value == "accelerated") {
        choice.kind = RendererKind::Accelerated;
        choice.reason = std::string(kRendererVariable) + "=accelerated";
        return choice;
    }
    // A non-empty value also means setting is not null, so appending it is safe; "Vulkan" warns,
    // then falls through to auto.
    if (!value.empty() && value != "auto")
        choice.warning = std::string(kRendererVariable) + "=" + setting +
                         " is not a renderer (software, accelerated or auto): the game chooses";
    choice.kind = graphicsDevice ? RendererKind::Accelerated : RendererKind::Software;
    choice.reason = graphicsDevice ? "a graphics device is there"
                                   : "no graphics device: OpenGL would run on the processor";
    return choice;
}

bool HasGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::string(soft) != "0")
        return false;
    std::error_code ec;
    // With ec, a missing /dev/dri gives an empty loop instead of an exception. The prefix test
    // accepts renderD128 but not card0.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return std::filesystem::exists("/dev/nvidiactl", ec);
#else
    return true;
#endif
}

bool IsSoftwareGl(std::string_view glRendererName) {
    const std::string name = Lower(glRendererName);
    // Matched as substrings, since drivers add details: "llvmpipe (LLVM 15)" counts.
    for (const char* soft : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}
