/*
 * Checks how a renderer is picked from a setting and a device flag, and how a software OpenGL is
 * recognised by its name. Both are passed in as plain values, so the results do not depend on the
 * machine that runs the tests.
 */
#include <gtest/gtest.h>

#include "app/RendererChoice.h"

TEST(RendererChoiceTest, TheSettingWinsElseTheMachineDecides) {
    struct Case {
        const char* setting;
        bool device;
        RendererKind kind;
        bool warns;
    };
    // Unset, empty and "auto" leave the choice to the device flag without a warning. "vulkan" is
    // no known setting, so it warns and still yields a usable renderer.
    const Case cases[] = {
        {nullptr, true, RendererKind::Accelerated, false},
        {nullptr, false, RendererKind::Software, false},
        {"auto", false, RendererKind::Software, false},
        {"software", true, RendererKind::Software, false},
        {"Accelerated", false, RendererKind::Accelerated, false},
        {"vulkan", true, RendererKind::Accelerated, true},
        {"", false, RendererKind::Software, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(unset)");
        const RendererChoice choice = ChooseRenderer(c.setting, c.device);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(!choice.warning.empty(), c.warns) << choice.warning;
        EXPECT_FALSE(choice.reason.empty());
    }
}

TEST(RendererChoiceTest, SoftwareOpenGlIsKnownByItsName) {
    EXPECT_TRUE(IsSoftwareGl("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(IsSoftwareGl("Software Rasterizer"));
    EXPECT_TRUE(IsSoftwareGl("softpipe"));
    EXPECT_FALSE(IsSoftwareGl("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(IsSoftwareGl("Adreno (TM) 640"));
    EXPECT_FALSE(IsSoftwareGl(""));
}
