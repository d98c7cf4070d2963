/*
 * Checks UI packages from layout source to live objects: XML is collected or written inline,
 * packed into bytes or passed on as a map of file names to contents, loaded, and the objects made
 * from it are inspected by child name. The good paths go through the registry behind Packages,
 * which the tests reach by static calls, so a package must be added before anything can be created
 * by its name. The error paths feed deliberately broken sources and compare the message, including
 * the file and line it points to. Tests on real content use the showcase package, while those on
 * single rules build a tiny package of their own.
 */
#include <map>

#include "UiTestSupport.h"
#include "common/Log.h"
#include "ui/Button.h"
#include "ui/List.h"
#include "ui/PackageRegistry.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

using namespace ui;

// Adds only helpers for building sources as text. Both are static and keep no state, so each test
// owns and may edit the map it gets.
class PackageTest : public UiTest {
protected:
    // Joins n copies of s, or gives an empty string when n is zero or less. It is used to build
    // layouts that exceed the loader's limits without spelling them out.
    static std::string Repeat(const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    }
    // A package of one component file, for the error cases.
    static std::map<std::string, std::string> OneComponent(const std::string& body,
                                                           const std::string& extraPackage = "") {
        // The body becomes C.xml unchanged, so line numbers in errors count from the body's first
        // line: a fault after its first \n is reported as C.xml:2. The component in the body
        // should be called C where a test creates it by that name. The extra text lands inside the
        // package element, ahead of the entry for C.xml, and is where further component files get
        // declared; their contents must be added to the returned map by the caller.
        return {{"package.xml", "<package name=\"t\">\n  <picture name=\"apple\" emoji=\"🍎\"/>\n" +
                                    extraPackage + "  <component file=\"C.xml\"/>\n</package>\n"},
                {"C.xml", body}};
    }
};

TEST_F(PackageTest, ShowcaseComponentsAreCreatedByNameWithTheirParts) {
    Package* pkg = LoadShowcase();
    ASSERT_NE(pkg, nullptr);
    EXPECT_EQ(Packages::GetByName("showcase"), pkg);

    auto panel = Packages::CreateObject("showcase", "Panel");
    ASSERT_NE(panel, nullptr);
    // CreateObject hands back a plain Object, so the cast is what proves that Panel is a
    // component. The raw pointer is only a view; panel stays the owner.
    auto* comp = dynamic_cast<Component*>(panel.get());
    ASSERT_NE(comp, nullptr);
    EXPECT_NE(comp->GetChild<List>("list"), nullptr);
    EXPECT_NE(comp->GetChild<Button>("left"), nullptr);
    EXPECT_NE(comp->GetController("page"), nullptr);
    // Children of a group are found from the component, and by path.
    EXPECT_NE(comp->GetChild<ProgressBar>("blood"), nullptr);
    // Both lookups must give the very same object, not just two of the same name: the path goes
    // through the group, the plain name skips it.
    EXPECT_EQ(comp->FindByPath("status/blood"), comp->GetChild("blood"));
    EXPECT_EQ(comp->GetChild<Button>("restBtn")->Title(), "Rest ⛺");

    auto win = pkg->Create<Component>("ShowcaseWindow");
    ASSERT_NE(win, nullptr);
    EXPECT_NE(win->GetTransition("show"), nullptr);
    EXPECT_NE(win->GetChild("closeBtn"), nullptr);
    // Compares pointers, so the loader has to show the package's own moon picture and not a copy
    // of it.
    EXPECT_EQ(win->GetChild<Loader>("icon")->Picture(), pkg->GetPicture("moon"));

    // A package goes away from the registry by name; objects made from it keep their pictures
    // and find no package any more.
    auto* icon = win->GetChild<Loader>("icon");
    // From here on the test works through icon, which win keeps alive, and no longer through pkg.
    Packages::RemovePackage("showcase");
    EXPECT_EQ(Packages::GetByName("showcase"), nullptr);
    ASSERT_NE(icon->Picture(), nullptr);
    EXPECT_EQ(icon->Picture()->name, "moon");
    EXPECT_EQ(icon->OwnerPackage(), nullptr);
    // A url is a name to be looked up in the owning package. With no owner left the lookup finds
    // nothing, and the loader drops the moon it was still showing instead of keeping it.
    icon->SetUrl("apple");
    EXPECT_EQ(icon->Picture(), nullptr);
    // Capturing starts only now, so a line logged by the steps above cannot stand in for the one
    // expected from CreateObject.
    LogCapture log;
    EXPECT_EQ(Packages::CreateObject("showcase", "Panel"), nullptr);
    EXPECT_FALSE(log.Lines().empty());
}

// Packs the showcase sources in memory, loads them back, then damages that same good bundle in one
// way at a time, so each refusal is down to the one change made.
TEST_F(PackageTest, BundleRoundTripsAndDamageIsRefused) {
    std::map<std::string, std::string> files;
    std::string error;
    ASSERT_TRUE(bundle::CollectSources(std::string(EW_SOURCE_DIR) + "/content/ui/showcase", &files, &error))
        << error;
    EXPECT_TRUE(files.count("package.xml"));
    EXPECT_TRUE(files.count("Panel.xml"));
    std::string data = bundle::Write(files);

    ASSERT_NE(Packages::AddPackageFromBytes(data, &error), nullptr) << error;
    EXPECT_NE(Packages::CreateObject("showcase", "CardItem"), nullptr);

    LogCapture log;
    struct Case {
        std::string name;
        std::string data;
    };
    // Overwrites bytes 8 to 11 and keeps everything else, including the total length. Read as a
    // little-endian number the four bytes are 0x7fffffff, or 2147483647, far more entries than the
    // data could hold, so the reader has to check the count against what is there and not trust
    // it.
    std::string hugeCount = data.substr(0, 8) + std::string("\xff\xff\xff\x7f", 4) + data.substr(12);
    // The replacement magic is eight characters long, the same as what it replaces, so nothing
    // after it shifts. The trailing bytes follow a complete bundle: a reader that merely stopped
    // after the last entry would accept them.
    for (const auto& c : {Case{"empty", ""}, Case{"wrong magic", "NOTAPKG1" + data.substr(8)},
                          Case{"truncated", data.substr(0, data.size() / 2)}, Case{"huge count", hugeCount},
                          Case{"trailing bytes", data + "xx"}}) {
        // A fresh string for each case, so a message left by the case before cannot hide a refusal
        // that gives no reason.
        std::string err;
        EXPECT_EQ(Packages::AddPackageFromBytes(c.data, &err), nullptr) << c.name;
        EXPECT_FALSE(err.empty()) << c.name;
    }
    // A refused bundle leaves the loaded package as it was.
    EXPECT_NE(Packages::GetByName("showcase"), nullptr);

    // The build packs the showcase beside the game's other assets.
    Packages::RemoveAll();
    // The registry was emptied just before, so the Panel created below can only come from the
    // packed file and not from the bundle loaded earlier in this test.
    ASSERT_NE(Packages::AddPackage(std::string(EW_ASSETS_DIR) + "/Res_Android/UIs/showcase.ui", &error),
              nullptr)
        << error;
    EXPECT_NE(Packages::CreateObject("showcase", "Panel"), nullptr);
    EXPECT_EQ(Packages::AddPackage(std::string(EW_ASSETS_DIR) + "/Res_Android/UIs/missing.ui", &error),
              nullptr);
    // The message has to carry the file name, since that is what tells a caller which package
    // could not be opened.
    EXPECT_NE(error.find("missing.ui"), std::string::npos);
}

// Each case is a whole small package with one thing wrong in it. Loading must give no package and
// a message that holds the expected text.
TEST_F(PackageTest, LayoutErrorsNameFileLineAndWhatIsWrong) {
    struct Case {
        // Only labels the case in the test output.
        std::string what;
        // File name to content, in the form Package::Load takes.
        std::map<std::string, std::string> files;
        // A part of the message, not all of it: some cases fix the position and the wording,
        // others just one of the two.
        std::string expected;
    };
    std::vector<Case> cases = {
        {"broken XML", OneComponent("<component name=\"C\">\n  <graph name=\"a\"\n</component>\n"),
         "C.xml:3:"},
        {"unknown attribute",
         OneComponent("<component name=\"C\">\n  <graph name=\"a\" sise=\"1,2\"/>\n</component>\n"),
         "C.xml:2: unknown attribute 'sise' on <graph>"},
        {"attribute given twice",
         OneComponent(
             "<component name=\"C\">\n  <text name=\"t\" leading=\"-2\" leading=\"0\"/>\n</component>\n"),
         "C.xml:2: attribute 'leading' given twice on <text>"},
        {"bad number",
         OneComponent("<component name=\"C\">\n\n  <text name=\"t\" fontSize=\"big\"/>\n</component>\n"),
         "C.xml:3: fontSize=\"big\" is not a number"},
        {"missing picture",
         OneComponent("<component name=\"C\">\n  <loader name=\"l\" url=\"pear\"/>\n</component>\n"),
         "C.xml:2: no picture 'pear'"},
        {"missing component",
         OneComponent("<component name=\"C\">\n  <component name=\"x\" src=\"Nope\"/>\n</component>\n"),
         "C.xml:2: no component 'Nope'"},
        {"self inclusion",
         OneComponent("<component name=\"C\">\n  <component name=\"x\" src=\"C\"/>\n</component>\n"),
         "includes itself"},
        {"gear on a missing page",
         OneComponent(
             "<component name=\"C\">\n  <controller name=\"c1\" pages=\"a,b\"/>\n  <graph name=\"g\">\n"
             "    <gear controller=\"c1\" kind=\"display\" pages=\"a,z\"/>\n  </graph>\n</component>\n"),
         "C.xml:4: controller 'c1' has no page 'z'"},
        {"transition without target",
         OneComponent(
             "<component name=\"C\">\n  <transition name=\"show\">\n"
             "    <item type=\"alpha\" target=\"ghost\" to=\"1\"/>\n  </transition>\n</component>\n"),
         "C.xml:2: transition 'show' names no child 'ghost'"},
        {"unknown element", OneComponent("<component name=\"C\">\n  <sprite name=\"s\"/>\n</component>\n"),
         "C.xml:2: unknown element <sprite>"},
        {"nesting too deep",
         OneComponent("<component name=\"C\">" + Repeat("<group>", 100) + Repeat("</group>", 100) +
                      "</component>"),
         "nested deeper than 64"},
        {"instances multiplying",
         {{"package.xml",
           "<package name=\"t\"><component file=\"A.xml\"/><component file=\"B.xml\"/>"
           "<component file=\"C.xml\"/></package>"},
          {"A.xml", "<component name=\"A\">" + Repeat("<graph/>", 200) + "</component>"},
          {"B.xml", "<component name=\"B\">" + Repeat("<component src=\"A\"/>", 200) + "</component>"},
          {"C.xml", "<component name=\"C\">" + Repeat("<component src=\"B\"/>", 200) + "</component>"}},
         "makes more than 20000 objects"},
        {"missing component file",
         {{"package.xml", "<package name=\"t\">\n  <component file=\"Gone.xml\"/>\n</package>"}},
         "package.xml:2: component file 'Gone.xml' is missing"},
        {"picture file not PNG",
         {{"package.xml", "<package name=\"t\">\n  <picture name=\"p\" file=\"p.png\"/>\n</package>"},
          {"p.png", "GIF89a"}},
         "package.xml:2: picture file 'p.png' is not a PNG image"},
        {"layer out of its picture",
         {{"package.xml",
           "<package name=\"t\">\n  <picture name=\"p\">\n    <layer emoji=\"🪵\" xy=\"500,0\"/>\n  "
           "</picture>\n</package>"}},
         "package.xml:3: xy=\"500,0\" is not a place"},
        {"layer without an emoji",
         {{"package.xml",
           "<package name=\"t\">\n  <picture name=\"p\"><layer size=\"50,50\"/></picture>\n</package>"}},
         "package.xml:2: <layer> needs an emoji"},
        {"layers and an emoji of its own",
         {{"package.xml",
           "<package name=\"t\">\n  <picture name=\"p\" emoji=\"🍎\"><layer "
           "emoji=\"🪵\"/></picture>\n</package>"}},
         "a <picture> of layers has no emoji of its own"},
        {"layer paint not a colour",
         {{"package.xml",
           "<package name=\"t\">\n  <picture name=\"p\"><layer emoji=\"🪵\" "
           "paint=\"copper\"/></picture>\n</package>"}},
         "paint=\"copper\" is not a colour"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Load takes the sources directly, without a bundle between, so a failure here concerns
        // the layout and not the packing.
        EXPECT_EQ(Package::Load(c.files, &error), nullptr) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": got \"" << error << "\"";
    }
}

// Looks at a button as placed inside Panel, where it is 90 wide. Its background must have followed
// the width and its title the height. The numbers are the showcase's own, so changing that
// button's size in Panel means changing them here.
TEST_F(PackageTest, ResizedInstancesStretchTheirFollowingChildren) {
    ASSERT_NE(LoadShowcase(), nullptr);
    auto panel = Packages::CreateObject("showcase", "Panel");
    auto* left = panel->GetChild<Button>("left");
    ASSERT_NE(left, nullptr);
    EXPECT_FLOAT_EQ(left->Width(), 90);
    EXPECT_FLOAT_EQ(left->GetChild("bg")->Width(), 90);
    EXPECT_FLOAT_EQ(left->GetChild("title")->Height(), 96);
}

TEST_F(PackageTest, LoadingChecksQuietlyAndAReloadUsesItsOwnItems) {
    // Made before the load, so that it hears everything the load and its checks log.
    LogCapture log;
    ASSERT_NE(LoadShowcase(), nullptr);
    // The streamed text is evaluated only when the check fails, which is when there is at least
    // one line, so front() is never called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    // A second package of the same name replaces the first; its components see its pictures.
    auto files = OneComponent(
        "<component name=\"C\" size=\"300,300\">\n  <loader name=\"icon\" size=\"100,100\" url=\"apple\"/>\n"
        "  <list name=\"rows\" size=\"300,300\" item=\"C\" virtual=\"true\"/>\n</component>\n");
    // Overwrites the helper's package.xml and keeps its C.xml. The name must be showcase to
    // collide with the loaded package, and the apple is a green one here so the check below can
    // tell whose picture was used.
    files["package.xml"] =
        "<package name=\"showcase\">\n  <picture name=\"apple\" emoji=\"🍏\"/>\n  <component "
        "file=\"C.xml\"/>\n</package>\n";
    std::string error;
    ASSERT_NE(Packages::AddPackageFromBytes(bundle::Write(files), &error), nullptr) << error;
    auto c = Packages::CreateObject("showcase", "C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetChild<Loader>("icon")->Picture()->emoji, "🍏");
    // Panel exists only in the first package, so finding it would mean that the two had been
    // merged.
    EXPECT_EQ(Packages::CreateObject("showcase", "Panel"), nullptr) << "the old package is gone";

    // A list whose items are its own component makes items only when asked to.
    auto* rows = c->GetChild<List>("rows");
    // C holds the list rows, and the items of rows are again C. Making items together with the
    // list would never end. Here one C is made for the view, and its own rows list has no items
    // yet, so it stops there. NumItems counts the two asked for, NumChildren the one object that
    // exists.
    rows->SetNumItems(2);
    EXPECT_EQ(rows->NumItems(), 2);
    EXPECT_EQ(rows->NumChildren(), 1) << "one 300-high item fits the 300-high list";
}

// The name the caller asks for must match the name inside the bytes, whatever the file is called.
TEST_F(PackageTest, TheLoadersRegistryAddsOnlyThePackageItWasAskedFor) {
    std::map<std::string, std::string> files;
    std::string error;
    ASSERT_TRUE(bundle::CollectSources(std::string(EW_SOURCE_DIR) + "/content/ui/showcase", &files, &error));
    std::string bytes = bundle::Write(files);
    ToolkitPackageRegistry registry;
    LogCapture log;
    // These are good bytes, the same that are accepted further down; only the name asked for is
    // wrong.
    EXPECT_FALSE(registry.AddPackage("package_game", bytes, "UIs/package_game.ui"));
    EXPECT_TRUE(log.Contains("ui package UIs/package_game.ui holds the package showcase, not package_game"));
    // A refused package must not slip in under its real name either.
    EXPECT_FALSE(registry.HasPackage("showcase"));
    EXPECT_FALSE(registry.AddPackage("showcase", "garbage", "UIs/showcase.ui"));
    EXPECT_TRUE(registry.AddPackage("showcase", bytes, "UIs/showcase.ui"));
    EXPECT_TRUE(registry.HasPackage("showcase"));
    // Removal has to show in HasPackage at once, through the same registry object.
    registry.RemovePackage("showcase");
    EXPECT_FALSE(registry.HasPackage("showcase"));
}

// Every attribute that takes one of a few names: each name reaches the object, and any other
// value is refused with the list of names.
TEST_F(PackageTest, NamedAttributeValuesAreReadAndOthersRefusedWithTheirChoices) {
    // Each element's name is the handle for a check below, and t1 to t4 are numbered because a
    // loop builds their names. The graph called plain has neither shape nor colour, while filled
    // has a colour and no shape: the pair shows the default and its one exception.
    auto files = OneComponent(
        "<component name=\"C\" size=\"100,100\">\n"
        "  <controller name=\"c1\" pages=\"a,b\"/>\n"
        "  <graph name=\"none\" shape=\"none\"/><graph name=\"plain\"/><graph name=\"filled\" "
        "color=\"#ff0000\"/>\n"
        "  <graph name=\"rect\" shape=\"rect\"/><graph name=\"ellipse\" shape=\"ellipse\"/>\n"
        "  <image name=\"fillNone\" fill=\"none\"/><image name=\"fillH\" fill=\"horizontal\"/>\n"
        "  <image name=\"fillV\" fill=\"vertical\"/>\n"
        "  <loader name=\"ldNone\" fill=\"none\"/><loader name=\"ldScale\" fill=\"scale\"/>\n"
        "  <loader name=\"ldFree\" fill=\"free\"/>\n"
        "  <list name=\"column\" layout=\"column\"/><list name=\"row\" layout=\"row\" "
        "selection=\"single\"/>\n"
        "  <list name=\"flow\" layout=\"flow\" selection=\"none\"/>\n"
        "  <text name=\"t1\" align=\"left\" valign=\"top\" autoSize=\"none\"/>\n"
        "  <text name=\"t2\" align=\"center\" valign=\"middle\" autoSize=\"both\"/>\n"
        "  <text name=\"t3\" align=\"right\" valign=\"bottom\" autoSize=\"height\"/>\n"
        "  <text name=\"t4\" autoSize=\"shrink\"/>\n"
        "  <transition name=\"show\">\n"
        "    <item type=\"xy\" to=\"1,2\"/><item type=\"size\" to=\"1,2\"/><item type=\"scale\" "
        "to=\"1,2\"/>\n"
        "    <item type=\"alpha\" to=\"1\"/><item type=\"visible\" to=\"true\"/><item type=\"pivot\" "
        "to=\"1,2\"/>\n"
        "  </transition>\n"
        "</component>\n");
    std::string error;
    Package* pkg = Packages::AddPackageFromBytes(bundle::Write(files), &error);
    ASSERT_NE(pkg, nullptr) << error;
    auto c = pkg->Create<Component>("C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetChild<Graph>("none")->GetShape(), Graph::Shape::None);
    EXPECT_EQ(c->GetChild<Graph>("plain")->GetShape(), Graph::Shape::None);
    EXPECT_EQ(c->GetChild<Graph>("filled")->GetShape(), Graph::Shape::Rect) << "a colour alone draws a rect";
    EXPECT_EQ(c->GetChild<Graph>("rect")->GetShape(), Graph::Shape::Rect);
    EXPECT_EQ(c->GetChild<Graph>("ellipse")->GetShape(), Graph::Shape::Ellipse);
    EXPECT_EQ(c->GetChild<Image>("fillNone")->GetFillMethod(), FillMethod::None);
    EXPECT_EQ(c->GetChild<Image>("fillH")->GetFillMethod(), FillMethod::Horizontal);
    EXPECT_EQ(c->GetChild<Image>("fillV")->GetFillMethod(), FillMethod::Vertical);
    EXPECT_EQ(c->GetChild<Loader>("ldNone")->GetFill(), Loader::Fill::None);
    EXPECT_EQ(c->GetChild<Loader>("ldScale")->GetFill(), Loader::Fill::Scale);
    // The word in the layout and the enum's name differ here: free means ScaleFree, and flow below
    // means FlowH.
    EXPECT_EQ(c->GetChild<Loader>("ldFree")->GetFill(), Loader::Fill::ScaleFree);
    EXPECT_EQ(c->GetChild<List>("column")->GetLayout(), List::Layout::Column);
    EXPECT_EQ(c->GetChild<List>("row")->GetLayout(), List::Layout::Row);
    EXPECT_EQ(c->GetChild<List>("flow")->GetLayout(), List::Layout::FlowH);
    EXPECT_EQ(c->GetChild<List>("row")->GetSelection(), List::Selection::Single);
    EXPECT_EQ(c->GetChild<List>("flow")->GetSelection(), List::Selection::None);
    // The order follows t1, t2 and t3 in the layout above, with a fourth entry only for the sizes,
    // so a change to one side needs the same change to the other.
    const HAlign aligns[] = {HAlign::Left, HAlign::Center, HAlign::Right};
    const VAlign valigns[] = {VAlign::Top, VAlign::Middle, VAlign::Bottom};
    const AutoSize sizes[] = {AutoSize::None, AutoSize::Both, AutoSize::Height, AutoSize::Shrink};
    for (int i = 0; i < 4; ++i) {
        auto* t = c->GetChild<TextField>("t" + std::to_string(i + 1));
        // The fourth field sets only autoSize, and the two align arrays have three entries, so
        // index 3 must not reach them.
        if (i < 3) {
            EXPECT_EQ(t->Align(), aligns[i]) << i;
            EXPECT_EQ(t->VerticalAlign(), valigns[i]) << i;
        }
        EXPECT_EQ(t->GetAutoSize(), sizes[i]) << i;
    }
    // A reference into the transition, which c keeps alive. Items are compared by position, so the
    // order in the layout is part of what is checked.
    const auto& items = c->GetTransition("show")->Items();
    const TransitionProp props[] = {TransitionProp::XY,    TransitionProp::Size,    TransitionProp::Scale,
                                    TransitionProp::Alpha, TransitionProp::Visible, TransitionProp::Pivot};
    // Stops the test on a wrong count, because the loop below reads items 0 to 5 without looking
    // at the size.
    ASSERT_EQ(items.size(), 6u);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(items[i].prop, props[i]) << i;

    // The kind of component comes from extends in B.xml and P.xml, while mode and titleType are
    // set on each instance in C. The three buttons and four bars thus share two definitions, and a
    // value that leaked into the definition would show up in its neighbours.
    auto buttons = OneComponent(
        "<component name=\"C\">\n"
        "  <component name=\"common\" src=\"B\" mode=\"common\"/><component name=\"check\" src=\"B\" "
        "mode=\"check\"/>\n"
        "  <component name=\"radio\" src=\"B\" mode=\"radio\"/>\n"
        "  <component name=\"p1\" src=\"P\" titleType=\"percent\"/><component name=\"p2\" src=\"P\" "
        "titleType=\"valueAndMax\"/>\n"
        "  <component name=\"p3\" src=\"P\" titleType=\"value\"/><component name=\"p4\" src=\"P\" "
        "titleType=\"max\"/>\n"
        "</component>\n",
        "  <component file=\"B.xml\"/>\n  <component file=\"P.xml\"/>\n");
    // Bare components without children: being a button or a progress bar depends on extends alone.
    buttons["B.xml"] = "<component name=\"B\" extends=\"button\"/>\n";
    buttons["P.xml"] = "<component name=\"P\" extends=\"progress\"/>\n";
    Package* pkg2 = Packages::AddPackageFromBytes(bundle::Write(buttons), &error);
    ASSERT_NE(pkg2, nullptr) << error;
    auto b = pkg2->Create<Component>("C");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetChild<Button>("common")->GetMode(), Button::Mode::Common);
    EXPECT_EQ(b->GetChild<Button>("check")->GetMode(), Button::Mode::Check);
    EXPECT_EQ(b->GetChild<Button>("radio")->GetMode(), Button::Mode::Radio);
    EXPECT_EQ(b->GetChild<ProgressBar>("p1")->GetTitleType(), ProgressBar::TitleType::Percent);
    EXPECT_EQ(b->GetChild<ProgressBar>("p2")->GetTitleType(), ProgressBar::TitleType::ValueAndMax);
    EXPECT_EQ(b->GetChild<ProgressBar>("p3")->GetTitleType(), ProgressBar::TitleType::Value);
    EXPECT_EQ(b->GetChild<ProgressBar>("p4")->GetTitleType(), ProgressBar::TitleType::Max);

    // One element to place in a component, and the message it must cause, without the position
    // that the loop puts in front.
    struct Case {
        std::string element;
        std::string expected;
    };
    // Each element has a single fault and must stay on one line, since all are expected at the
    // same line number. In the relation case width is accepted and only top is named, so the list
    // is checked entry by entry. The title case needs E, a plain component, because B and P would
    // accept a title.
    const std::vector<Case> refused = {
        {"<graph shape=\"star\"/>", "shape=\"star\" is not none, rect or ellipse"},
        {"<image fill=\"radial\"/>", "fill=\"radial\" is not none, horizontal or vertical"},
        {"<loader fill=\"tile\"/>", "fill=\"tile\" is not none, scale or free"},
        {"<list layout=\"grid\"/>", "layout=\"grid\" is not column, row or flow"},
        {"<list selection=\"many\"/>", "selection=\"many\" is not none or single"},
        {"<text align=\"justify\"/>", "align=\"justify\" is not left, center or right"},
        {"<text valign=\"baseline\"/>", "valign=\"baseline\" is not top, middle or bottom"},
        {"<text autoSize=\"grow\"/>", "autoSize=\"grow\" is not none, both, height, shrink or fit"},
        {"<component src=\"B\" mode=\"toggle\"/>", "mode=\"toggle\" is not common, check or radio"},
        {"<component src=\"P\" titleType=\"fraction\"/>",
         "titleType=\"fraction\" is not percent, valueAndMax, value or max"},
        {"<graph><gear controller=\"c1\" kind=\"spin\"/></graph>",
         "kind=\"spin\" is not display, xy, size, look, text, icon or color"},
        {"<transition name=\"t\"><item type=\"rotation\" to=\"1\"/></transition>",
         "type=\"rotation\" is not xy, size, scale, alpha, visible or pivot"},
        {"<graph relation=\"width,top\"/>",
         "relation=\"width,top\" names 'top'; use width, height, size, right, bottom, centerX, centerY"},
        {"<graph><gear controller=\"c1\" kind=\"xy\" speed=\"1\"/></graph>",
         "unknown attribute 'speed' on <gear>"},
        {"<transition name=\"t\" loop=\"1\"/>", "unknown attribute 'loop' on <transition>"},
        {"<transition name=\"t\"><item type=\"xy\" to=\"1,2\" delay=\"1\"/></transition>",
         "unknown attribute 'delay' on <item>"},
        {"<controller name=\"c2\" pages=\"a\" kind=\"x\"/>", "unknown attribute 'kind' on <controller>"},
        {"<component src=\"E\" title=\"y\"/>", "attribute 'title' needs a button or progress bar component"},
    };
    for (const auto& r : refused) {
        auto bad = OneComponent("<component name=\"C\">\n  <controller name=\"c1\" pages=\"a,b\"/>\n  " +
                                    r.element + "\n</component>\n",
                                "  <component file=\"B.xml\"/>\n  <component file=\"P.xml\"/>\n"
                                "  <component file=\"E.xml\"/>\n");
        // All three are supplied for every case, used or not, because the package lists them and a
        // listed file without content is an error of its own.
        bad["B.xml"] = buttons["B.xml"];
        bad["P.xml"] = buttons["P.xml"];
        bad["E.xml"] = "<component name=\"E\"/>\n";
        EXPECT_EQ(Package::Load(bad, &error), nullptr) << r.element;
        // The whole message is compared, so the wording and the list of choices are fixed exactly.
        // The string is shared by all cases, but no two expect the same text, so a message left
        // from the case before would fail.
        EXPECT_EQ(error, "C.xml:3: " + r.expected) << r.element;
    }
    for (const auto& [root, expected] : std::vector<std::pair<std::string, std::string>>{
             {"<component name=\"C\" extends=\"slider\"/>",
              "extends=\"slider\" is not none, button or progress"},
             {"<component name=\"C\" sise=\"1,2\" extends=\"slider\"/>",
              "unknown attribute 'sise' on <component>"},
         }) {
        EXPECT_EQ(Package::Load(OneComponent(root + "\n"), &error), nullptr) << root;
        EXPECT_EQ(error, "C.xml:1: " + expected) << root;
    }
}
