/*
 * Checks how a screen size and safe insets are read from text, and how the stage is fitted into a
 * window that has such insets. The parsers are tried with good and bad text. The stage is then
 * given insets and a window size, and its two mapping functions are held against the safe area and
 * against each other.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ScreenShape.h"
#include "support/StartState.h"

TEST(ScreenShapeTest, SizesAndInsetsAreReadOrRefusedWithTheReason) {
    std::string error;
    auto size = ParseScreenSize("2400x1080", &error);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 2400);
    EXPECT_EQ(size->height, 1080);
    // Not only broken forms are refused: 100x100 is well formed but out of range.
    for (const char* bad : {"", "2400", "2400x", "x1080", "2400x1080x2", "-2400x1080", "99999999x2",
                            "100x100", "2400 x 1080", "2400x1080px"}) {
        error.clear();
        EXPECT_FALSE(ParseScreenSize(bad, &error)) << bad;
        EXPECT_NE(error.find("EMBERWILD_SCREEN"), std::string::npos) << bad;
    }
    auto insets = ParseSafeInsets("132,0,0,40", &error);
    ASSERT_TRUE(insets);
    EXPECT_EQ(insets->left, 132);
    EXPECT_EQ(insets->bottom, 40);
    // The last two have four whole numbers, so it is their values that are refused.
    for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "a,0,0,0", "0,0,0,3000", "0,-1,0,0"})
        EXPECT_FALSE(ParseSafeInsets(bad, &error)) << bad;
}

TEST(ScreenShapeTest, TheStageFitsInsideTheSafeAreaOfEveryPhoneShape) {
    ResetToStartState();
    struct Case {
        int w, h;
        ui::Stage::SafeInsets insets;
    };
    const Case cases[] = {{2208, 1242, {}},
                          {2400, 1080, {}},
                          {1920, 1080, {}},
                          {1280, 800, {}},
                          {2400, 1080, {132, 0, 0, 0}},
                          {2400, 1080, {0, 0, 132, 60}},
                          {1080, 2400, {0, 100, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " left " +
                     std::to_string(c.insets.left));
        ui::Stage stage;
        stage.SetSafeInsets(c.insets);
        stage.SetWindowSize(c.w, c.h);
        const ui::Vec2 topLeft = stage.StageToWindow({0, 0});
        const ui::Vec2 bottomRight = stage.StageToWindow(stage.DesignSize());
        EXPECT_GE(topLeft.x, c.insets.left - 0.5f);
        EXPECT_GE(topLeft.y, c.insets.top - 0.5f);
        EXPECT_LE(bottomRight.x, static_cast<float>(c.w) - c.insets.right + 0.5f);
        EXPECT_LE(bottomRight.y, static_cast<float>(c.h) - c.insets.bottom + 0.5f);
        // The design's aspect is kept, and it fills one of the safe area's sides.
        const float width = bottomRight.x - topLeft.x, height = bottomRight.y - topLeft.y;
        EXPECT_NEAR(width / height, 2208.0f / 1242.0f, 0.01f);
        const float safeW = static_cast<float>(c.w) - c.insets.left - c.insets.right;
        const float safeH = static_cast<float>(c.h) - c.insets.top - c.insets.bottom;
        // Only one side can be filled unless the shapes match. With 2400x1080 and 132 on the left
        // the safe area is 2268x1080, so the stage becomes 1920x1080 and fills the height.
        EXPECT_TRUE(std::abs(width - safeW) < 1 || std::abs(height - safeH) < 1);
        // A touch in the middle of the window lands where the stage shows that point.
        const ui::Vec2 mid = stage.StageToWindow({1104, 621});
        // 1104, 621 is the middle of the 2208x1242 design. Mapped to the window and back it must
        // return to itself, with insets too.
        const ui::Vec2 back = stage.WindowToStage(mid);
        EXPECT_NEAR(back.x, 1104, 0.01f);
        EXPECT_NEAR(back.y, 621, 0.01f);
    }
    ResetToStartState();
}
