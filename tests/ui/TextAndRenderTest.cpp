/*
 * Tests text layout, links, pictures and a window, from the layout's numbers up to the pixels
 * drawn. The text tests read the runs from Layout() directly, while the drawing tests put objects
 * on a stage, save a PNG through Screenshot, load it again and sample its pixels. A shot of 2208 x
 * 1242 shows one stage unit as one pixel, so stage coordinates can be sampled as they are; smaller
 * shots have to be scaled by hand. Pictures and packages are written under EW_BUILD_DIR and
 * removed at the end of each test, which a failed ASSERT does not reach.
 */
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "UiTestSupport.h"
#include "ui/Button.h"
#include "ui/Fonts.h"
#include "ui/List.h"
#include "ui/Renderer.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "ui/Window.h"

using namespace ui;

class TextAndRenderTest : public UiTest {};

TEST_F(TextAndRenderTest, TextWrapsMeasuresAndSizesItself) {
    auto t = Make<TextField>();
    t->SetFontSize(30);
    t->SetSize(300, 40);
    t->SetText("short");
    float oneLine = t->TextHeight();
    EXPECT_GT(oneLine, 25);
    EXPECT_EQ(t->Layout().lines, 1);

    t->SetText("a much longer description that cannot possibly fit on one line of three hundred pixels");
    EXPECT_GE(t->Layout().lines, 3);
    // No auto size is set yet, so the field keeps its height of 40 while the text runs on below
    // it.
    EXPECT_GT(t->TextHeight(), t->Height()) << "the measured height tells a screen the text overflows";
    // Half a unit of slack over the width of 300 allows for rounding.
    for (const auto& run : t->Layout().runs) EXPECT_LE(run.x + run.w, 300.5f) << run.text;

    t->SetText("one\ntwo");
    EXPECT_EQ(t->Layout().lines, 2);

    t->SetAutoSize(AutoSize::Both);
    t->SetText("grows");
    // With both sides free the field takes the text's width, rounded up to a whole unit so that
    // the text still fits.
    EXPECT_FLOAT_EQ(t->Width(), std::ceil(t->TextWidth()));
    t->SetAutoSize(AutoSize::Height);
    // The width of 200 stays and makes the text wrap; the height of 10 is a wrong value on
    // purpose, which the measured height must replace.
    t->SetSize(200, 10);
    t->SetText("several words in a narrow field");
    EXPECT_FLOAT_EQ(t->Height(), std::ceil(t->TextHeight()));

    // A centred name too long for its field shrinks into it, from edge to edge.
    t->SetAutoSize(AutoSize::Shrink);
    t->SetSingleLine(true);
    t->SetAlign(HAlign::Center);
    t->SetSize(184, 78);
    t->SetText("Capsized canoe on the gravel");
    // Stops the test if nothing was shrunk, since the edge checks below would then prove nothing
    // about shrinking.
    ASSERT_LT(t->LayoutScale(), 1);
    for (const auto& run : t->Layout().runs) {
        // Runs are laid out at full size, so their edges must be scaled and then moved by the
        // origin to get their place in the field. With a scale of 0.5 and an origin of 0, a run
        // that ends at 368 is drawn up to 184, the field's right edge.
        EXPECT_GE(t->LayoutOrigin().x + run.x * t->LayoutScale(), -0.5f) << run.text;
        EXPECT_LE(t->LayoutOrigin().x + (run.x + run.w) * t->LayoutScale(), 184.5f) << run.text;
    }
    // Back to several lines from the left for the next text; the shrinking stays on.
    t->SetSingleLine(false);
    t->SetAlign(HAlign::Left);

    // Chinese and emoji take their own faces; with no Chinese font the text still lays out.
    t->SetText("火把 🔥 torch");
    bool emoji = false;
    // Looks for the emoji face alone, as the face of the Chinese characters depends on the fonts
    // of the machine.
    for (const auto& run : t->Layout().runs) emoji = emoji || run.face == Face::Emoji;
    EXPECT_TRUE(emoji);
}

// Chinese: set in the CJK face throughout (its digits and Latin letters too), broken between
// characters but never before a comma or a full stop, nor after an opening quote.
TEST_F(TextAndRenderTest, ChineseTextIsSetInOneFaceAndBrokenAsChineseBreaks) {
    if (!Fonts::Available(Face::Cjk)) GTEST_SKIP() << "no CJK font on this machine";
    // A switch shared by all text, not a setting of this field, so it is turned off again at the
    // end. The checks in between are EXPECTs, which carry on after a failure and so do not skip
    // that line.
    Fonts::SetCjkText(true);
    auto t = Make<TextField>();
    t->SetFontSize(30);
    t->SetText("第 3 天，Day");
    for (const auto& run : t->Layout().runs) EXPECT_EQ(run.face, Face::Cjk) << run.text;
    // Every width, so that each line end falls everywhere it can.
    const std::string text = "河水带走了独木舟，大地漠然无情。“守住火。”先找水，再生火，然后上路。";
    // Widths run from 60 to 697 in steps of 7, 92 in all. The step is far smaller than a 30-unit
    // character, so the line ends creep through the text.
    for (float width = 60; width < 700; width += 7) {
        t->SetSize(width, 400);
        t->SetText(text);
        float lastY = -1;
        std::string previous;
        for (const auto& run : t->Layout().runs) {
            // A new y means a new line has begun. The start value of -1 keeps the first run out of
            // the check, as no line comes before it.
            if (run.y != lastY && lastY >= 0) {
                // rfind with position 0 looks at the very start of the text and nowhere else, so a
                // result of 0 means that the run begins with the mark.
                EXPECT_NE(run.text.rfind("，", 0), 0u) << width << ": a line starts with a comma";
                EXPECT_NE(run.text.rfind("。", 0), 0u) << width << ": a line starts with a full stop";
                EXPECT_FALSE(previous.ends_with("“")) << width << ": a line ends on an opening quote";
            }
            // Cleared after the checks above, which still need the finished line. Runs of one line
            // are joined, so at the next change of y this holds the whole line before it.
            if (run.y != lastY) previous.clear();
            previous += run.text;
            lastY = run.y;
        }
    }
    Fonts::SetCjkText(false);
}

TEST_F(TextAndRenderTest, RichTextLinksReportTheirData) {
    struct Case {
        std::string markup;
        std::string plain;
        std::vector<std::string> links;
    };
    // Both ways of writing a link are read, in square brackets and as an HTML anchor. An entity
    // becomes its character, a tag left open still takes effect without showing, and brackets that
    // are no tag, such as [1], stay in the text.
    for (const auto& c :
         {Case{"plain text", "plain text", {}},
          Case{"see [url=card=12]the tent[/url] and [url=blueprint=3]this[/url]",
               "see the tent and this",
               {"card=12", "blueprint=3"}},
          Case{"<a href=\"card=7\">axe</a> &amp; [color=#ff0000]red[/color]", "axe & red", {"card=7"}},
          Case{"unclosed [b]bold and [1] kept", "unclosed bold and [1] kept", {}}}) {
        std::vector<std::string> links;
        auto spans = RichTextField::Parse(c.markup, {0, 0, 0, 255}, {0, 0, 255, 255}, &links);
        std::string plain;
        // The spans joined in order must give the text a player reads, with the markup gone.
        for (const auto& s : spans) plain += s.text;
        EXPECT_EQ(plain, c.plain) << c.markup;
        EXPECT_EQ(links, c.links) << c.markup;
    }

    auto rt = Make<RichTextField>();
    rt->SetFontSize(40);
    rt->SetSize(1200, 60);
    rt->SetText("Read about the [url=card=12]tent[/url] here");
    stage->Root()->AddChild(rt);
    std::string data;
    int clicks = 0;
    // Two handlers on one field: a tap on the link has to reach both, a tap beside it the second
    // alone.
    rt->OnClickLink([&](EventContext& ctx) { data = ctx.data; });
    rt->OnClick([&](EventContext&) { ++clicks; });
    const TextRun* linkRun = nullptr;
    // Runs outside a link carry a negative link number.
    for (const auto& r : rt->Layout().runs)
        if (r.link >= 0) linkRun = &r;
    ASSERT_NE(linkRun, nullptr);
    // The field was given no position, so it sits at the stage's origin and the run's own
    // coordinates serve as stage coordinates.
    driver->TapAt({linkRun->x + linkRun->w / 2, linkRun->y + linkRun->h / 2});
    EXPECT_EQ(data, "card=12");
    // Emptied so that the data of the first tap cannot pass for that of the second, which lands on
    // the plain words before the link.
    data.clear();
    driver->TapAt({5, 20});
    EXPECT_EQ(data, "");
    // Two taps, two clicks: the tap on the link counted as a click on the field as well.
    EXPECT_EQ(clicks, 2);
}

TEST_F(TextAndRenderTest, ScreenshotShowsTheStageScaledIntoTheWindow) {
    auto bg = Make<Graph>();
    bg->SetShape(Graph::Shape::Rect);
    bg->SetSize(2208, 1242);
    bg->SetFillColor({200, 40, 40, 255});
    stage->Root()->AddChild(bg);
    auto box = Make<Graph>();
    box->SetShape(Graph::Shape::Rect);
    // The box covers the upper right quarter: x from 1104 to 2208, y from 0 to 621.
    box->SetPosition(1104, 0);
    box->SetSize(1104, 621);
    box->SetFillColor({40, 40, 200, 255});
    stage->Root()->AddChild(box);

    std::string path = std::string(EW_BUILD_DIR) + "/ui_screenshot_test.png";
    std::string error;
    // A window twice as high as the stage's aspect wants: bars above and below.
    ASSERT_TRUE(driver->Screenshot(path, 552, 621, &error)) << error;
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    // RGBA32 lays the bytes out as red, green, blue, alpha whatever the machine's byte order, so
    // px can read them one by one. Rows are stepped by pitch, as they may be padded.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    auto px = [&](int x, int y) {
        auto* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(rgba->w, 552);
    // The stage is 552 x 310.5 in the middle: red at the lower left, blue at the upper right.
    EXPECT_EQ(px(50, 400).r, 200);
    EXPECT_EQ(px(500, 200).b, 200);
    EXPECT_LT(px(276, 20).r, 40) << "the bar above the stage";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    std::filesystem::remove(path);

    // The folder does not exist: the call must report failure and say why in the error text.
    EXPECT_FALSE(driver->Screenshot(std::string(EW_BUILD_DIR) + "/no/such/dir/x.png", 100, 60, &error));
    EXPECT_FALSE(error.empty());
}

// A picture with see-through corners (the desktop icon): what the stage leaves undrawn stays
// clear on a clear background, and gets the border colour otherwise.
TEST_F(TextAndRenderTest, AScreenshotOnAClearBackgroundLeavesTheUndrawnClear) {
    // A stage of its own, as large as the shot, so one unit is one pixel. It goes to
    // Renderer::Screenshot directly, since the driver belongs to the fixture's stage.
    Stage tile({100, 100});
    auto plate = Make<Graph>();
    plate->SetShape(Graph::Shape::Rect);
    plate->SetSize(100, 100);
    plate->SetCorner(30);
    plate->SetFillColor({240, 160, 74, 255});
    tile.Root()->AddChild(plate);
    const std::string path = std::string(EW_BUILD_DIR) + "/ui_clear_screenshot_test.png";
    for (bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "clear" : "border");
        std::string error;
        // With no background colour given, the renderer falls back on its border colour, which is
        // opaque.
        ASSERT_TRUE(Renderer::Screenshot(tile, path, 100, 100, &error,
                                         clear ? std::optional<Color>(Color{0, 0, 0, 0}) : std::nullopt))
            << error;
        SDL_Surface* s = IMG_Load(path.c_str());
        ASSERT_NE(s, nullptr);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        auto px = [&](int x, int y) {
            auto* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            return Color{p[0], p[1], p[2], p[3]};
        };
        // The corner's circle has its centre at 30, 30 and a radius of 30. Pixel 1, 1 lies about
        // 41 away from that centre, so the plate does not cover it.
        EXPECT_EQ(px(1, 1).a, clear ? 0 : 255) << "outside the rounded corner";
        EXPECT_EQ(px(50, 50).a, 255);
        EXPECT_EQ(px(50, 50).r, 240);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(s);
    }
    std::filesystem::remove(path);
}

TEST_F(TextAndRenderTest, AShrunkCaptionIsDrawnInsideItsField) {
    auto bg = Make<Graph>();
    bg->SetShape(Graph::Shape::Rect);
    bg->SetSize(2208, 1242);
    bg->SetFillColor({255, 255, 255, 255});
    stage->Root()->AddChild(bg);
    auto t = Make<TextField>();
    t->SetFontSize(44);
    t->SetColor({0, 0, 0, 255});
    t->SetSingleLine(true);
    t->SetAutoSize(AutoSize::Shrink);
    t->SetAlign(HAlign::Center);
    t->SetPosition(800, 600);
    t->SetSize(400, 60);
    t->SetText("A caption far too long for the button it sits on");
    stage->Root()->AddChild(t);

    std::string path = std::string(EW_BUILD_DIR) + "/ui_shrink_test.png";
    std::string error;
    ASSERT_TRUE(driver->Screenshot(path, 2208, 1242, &error)) << error;
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    // Counts dark pixels in a band around the field, which spans x 800 to 1200. Ink from 792 to
    // 1207 counts as inside, 8 pixels of slack on the left and about as many on the right. Pixels
    // lighter than 128 are skipped, so the faint edges of letters do not count.
    int inside = 0, outside = 0;
    for (int y = 560; y < 700; ++y)
        for (int x = 600; x < 1400; ++x) {
            auto* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            if (p[0] > 128) continue;
            (x >= 792 && x < 1208 ? inside : outside) += 1;  // hinting may add a pixel or two
        }
    // Without this an empty picture would pass, as it has no ink outside either.
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0) << "ink beyond the field: the text was drawn at its unshrunk size";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    std::filesystem::remove(path);
}

TEST_F(TextAndRenderTest, ShowcaseWindowRendersWithItsShowTransition) {
    ASSERT_NE(LoadShowcase(), nullptr);
    auto panel = Packages::CreateObject("showcase", "Panel");
    stage->Root()->AddChild(panel);
    auto* list = panel->GetChild<List>("list");
    list->itemRenderer = [](int i, Object* item) {
        item->GetChild("icon")->SetIcon(i % 2 ? "torch" : "apple");
    };
    list->SetNumItems(12);

    // A window whose opening ends with its transition: DoShowAnimation plays "show" and passes
    // OnShown on as the callback, so the counter goes up when the animation is over, not when Show
    // is called.
    class ShowcaseWindow : public Window {
    protected:
        void OnInit() override {
            SetContentPane(
                std::dynamic_pointer_cast<Component>(Packages::CreateObject("showcase", "ShowcaseWindow")));
            Center(true);
            SetModal(true);
        }
        void DoShowAnimation() override {
            // The callback holds a bare this, so the window has to outlive the transition. Here
            // win keeps it until the end of the test.
            ContentPane()->GetTransition("show")->Play([this] { OnShown(); });
        }
        void OnShown() override { ++shown; }

    public:
        int shown = 0;
    };
    auto win = Make<ShowcaseWindow>();
    win->Show();
    EXPECT_EQ(win->shown, 0);
    // The transition moves on with the driver's frames, not with real time, so nothing was shown
    // before this call, and 0.3 seconds are enough to finish it.
    driver->AdvanceSeconds(0.3f);
    EXPECT_EQ(win->shown, 1);
    // The animation must leave the content at full size.
    EXPECT_EQ(win->ContentPane()->Scale(), (Vec2{1, 1}));
    // A window 960 wide, centred on the stage, starts at x 624.
    EXPECT_FLOAT_EQ(win->X(), (2208 - 960) / 2);

    // The driver finds objects by their path of names, through windows to their content.
    panel->SetName("Panel");
    // The object is a direct child of the panel, yet the path that goes through "status" must lead
    // to it as well.
    EXPECT_EQ(driver->Find("Panel/status/blood"), panel->GetChild("blood"));
    EXPECT_EQ(driver->Find("ShowcaseWindow/okBtn"), win->ContentPane()->GetChild("okBtn"));
    EXPECT_EQ(driver->Find("Panel/nothing"), nullptr);
    EXPECT_TRUE(driver->IsHittable(driver->Find("ShowcaseWindow/okBtn")));
    EXPECT_FALSE(driver->IsHittable(driver->Find("Panel/restBtn"))) << "under the modal window";
    int held = 0;
    driver->Find("ShowcaseWindow/okBtn")->OnTouchEnd([&](EventContext&) { ++held; });
    // The count includes the frames already run, so the hold is measured as a difference: 0.5
    // seconds at 60 frames a second are 30 frames.
    uint64_t frames = stage->FrameCount();
    driver->Hold(driver->Find("ShowcaseWindow/okBtn"), 0.5f);
    EXPECT_EQ(stage->FrameCount() - frames, 30u);
    // A long hold is still one touch, with one end.
    EXPECT_EQ(held, 1);

    std::string path = std::string(EW_BUILD_DIR) + "/ui_showcase_test.png";
    std::string error;
    ASSERT_TRUE(driver->Screenshot(path, 1104, 621, &error)) << error;
    // A PNG of one flat colour packs down to very little, so the file's size alone tells a filled
    // picture from a blank one.
    EXPECT_GT(std::filesystem::file_size(path), 20000u) << "a picture with text and emoji, not a blank frame";
    std::filesystem::remove(path);
    driver->Tap(win->CloseButton());
    EXPECT_FALSE(win->IsShowing());
}

TEST_F(TextAndRenderTest, PicturesFromFilesDrawWithTheirFillAmount) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(EW_BUILD_DIR) / "ui_picture_test";
    fs::create_directories(dir);
    // A picture whose left half is red and right half blue.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 20, 20}, right{20, 0, 20, 20};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 220, 30, 30, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 30, 30, 220, 255));
    ASSERT_EQ(IMG_SavePNG(s, (dir / "flag.png").c_str()), 0);
    SDL_FreeSurface(s);
    // The stream is a temporary, closed and written out at the end of the statement. The files are
    // therefore complete when the package is read below.
    std::ofstream(dir / "package.xml") << "<package name=\"pics\"><picture name=\"flag\" file=\"flag.png\"/>"
                                          "<component file=\"C.xml\"/></package>";
    std::ofstream(dir / "C.xml") << "<component name=\"C\" size=\"2208,1242\">"
                                    "<graph size=\"2208,1242\" color=\"#00ff00\"/>"
                                    "<image name=\"full\" xy=\"0,0\" size=\"400,200\" picture=\"flag\"/>"
                                    "<image name=\"half\" xy=\"0,400\" size=\"400,200\" picture=\"flag\" "
                                    "fill=\"horizontal\" amount=\"0.5\"/>"
                                    "</component>";
    std::string error;
    ASSERT_NE(Packages::AddPackageFromDirectory(dir.string(), &error), nullptr) << error;
    auto c = Packages::CreateObject("pics", "C");
    ASSERT_NE(c, nullptr);
    // The picture reports its own 40 x 20 pixels, not the 400 x 200 box it is stretched into.
    EXPECT_EQ(c->GetChild<Image>("full")->Picture()->size, (Vec2{40, 20}));
    stage->Root()->AddChild(c);

    std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(driver->Screenshot(path, 2208, 1242, &error)) << error;
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    auto px = [&](int x, int y) {
        auto* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color{p[0], p[1], p[2], p[3]};
    };
    // Both images are 400 wide, so x 100 falls in the red half and x 300 in the blue. In the
    // second one an amount of 0.5 fills x 0 to 200, which leaves the green graph to show at 300.
    // The limit of 180 lies below the painted 220 to leave room for scaling.
    EXPECT_GT(px(100, 100).r, 180);
    EXPECT_GT(px(300, 100).b, 180);
    EXPECT_GT(px(100, 500).r, 180) << "the filled half shows";
    EXPECT_GT(px(300, 500).g, 180) << "the empty half shows what lies under it";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
    fs::remove_all(dir);
}

// A picture of layers: each emoji in its own box, painted or not, the rest of the square clear.
TEST_F(TextAndRenderTest, PicturesOfLayersDrawEachLayerInItsBoxAndPaint) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(EW_BUILD_DIR) / "ui_layers_test";
    fs::create_directories(dir);
    // Two layers with the same red emoji, the second one painted blue. They meet at a corner, so
    // two quarters of the picture stay empty.
    std::ofstream(dir / "package.xml")
        << "<package name=\"layers\"><picture name=\"two\">"
           "<layer emoji=\"🟥\" xy=\"0,0\" size=\"50,50\" stretch=\"true\"/>"
           "<layer emoji=\"🟥\" xy=\"50,50\" size=\"50,50\" stretch=\"true\" paint=\"#2040e0\"/>"
           "</picture><component file=\"C.xml\"/></package>";
    std::ofstream(dir / "C.xml") << "<component name=\"C\" size=\"2208,1242\">"
                                    "<graph size=\"2208,1242\" color=\"#00ff00\"/>"
                                    "<loader name=\"pic\" xy=\"0,0\" size=\"800,800\" url=\"two\"/>"
                                    "</component>";
    std::string error;
    // The package has to be loaded before CreateObject can find its component by name.
    ASSERT_NE(Packages::AddPackageFromDirectory(dir.string(), &error), nullptr) << error;
    auto c = Packages::CreateObject("layers", "C");
    ASSERT_NE(c, nullptr);
    stage->Root()->AddChild(c);
    std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(driver->Screenshot(path, 2208, 1242, &error)) << error;
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    auto px = [&](int x, int y) {
        auto* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color{p[0], p[1], p[2], p[3]};
    };
    // The centres of the four quarters of the 800 x 800 loader, each 200 from the nearest edges,
    // far from any blurred border.
    const Color red = px(200, 200), blue = px(600, 600), clearTop = px(600, 200), clearFoot = px(200, 600);
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.b, 100);
    // The emoji is red by itself, so blue here can come from the paint alone: #2040e0 has 224 of
    // blue and 32 of red. The limits of 150 and 100 leave room for the emoji's own shading.
    EXPECT_GT(blue.b, 150) << "the painted layer takes the paint";
    EXPECT_LT(blue.r, 100);
    EXPECT_GT(clearTop.g, 200) << "no layer there: the green under the picture shows";
    EXPECT_GT(clearFoot.g, 200);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
    fs::remove_all(dir);
}
