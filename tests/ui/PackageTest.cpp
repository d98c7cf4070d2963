#include <map>

#include "UiTestSupport.h"
#include "common/Log.h"
#include "ui/Button.h"
#include "ui/List.h"
#include "ui/PackageRegistry.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

using namespace ui;

class PackageTest : public UiTest {
protected:
    static std::string Repeat(const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    }
    // A package of one component file, for the error cases.
    static std::map<std::string, std::string> OneComponent(const std::string& body,
                                                           const std::string& extraPackage = "") {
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
    auto* comp = dynamic_cast<Component*>(panel.get());
    ASSERT_NE(comp, nullptr);
    EXPECT_NE(comp->GetChild<List>("list"), nullptr);
    EXPECT_NE(comp->GetChild<Button>("left"), nullptr);
    EXPECT_NE(comp->GetController("page"), nullptr);
    // Children of a group are found from the component, and by path.
    EXPECT_NE(comp->GetChild<ProgressBar>("blood"), nullptr);
    EXPECT_EQ(comp->FindByPath("status/blood"), comp->GetChild("blood"));
    EXPECT_EQ(comp->GetChild<Button>("restBtn")->Title(), "Rest ⛺");

    auto win = pkg->Create<Component>("ShowcaseWindow");
    ASSERT_NE(win, nullptr);
    EXPECT_NE(win->GetTransition("show"), nullptr);
    EXPECT_NE(win->GetChild("closeBtn"), nullptr);
    EXPECT_EQ(win->GetChild<Loader>("icon")->Picture(), pkg->GetPicture("moon"));

    // A package goes away from the registry by name; objects made from it keep their pictures
    // and find no package any more.
    auto* icon = win->GetChild<Loader>("icon");
    Packages::RemovePackage("showcase");
    EXPECT_EQ(Packages::GetByName("showcase"), nullptr);
    ASSERT_NE(icon->Picture(), nullptr);
    EXPECT_EQ(icon->Picture()->name, "moon");
    EXPECT_EQ(icon->OwnerPackage(), nullptr);
    icon->SetUrl("apple");
    EXPECT_EQ(icon->Picture(), nullptr);
    LogCapture log;
    EXPECT_EQ(Packages::CreateObject("showcase", "Panel"), nullptr);
    EXPECT_FALSE(log.Lines().empty());
}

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
    std::string hugeCount = data.substr(0, 8) + std::string("\xff\xff\xff\x7f", 4) + data.substr(12);
    for (const auto& c : {Case{"empty", ""}, Case{"wrong magic", "NOTAPKG1" + data.substr(8)},
                          Case{"truncated", data.substr(0, data.size() / 2)}, Case{"huge count", hugeCount},
                          Case{"trailing bytes", data + "xx"}}) {
        std::string err;
        EXPECT_EQ(Packages::AddPackageFromBytes(c.data, &err), nullptr) << c.name;
        EXPECT_FALSE(err.empty()) << c.name;
    }
    // A refused bundle leaves the loaded package as it was.
    EXPECT_NE(Packages::GetByName("showcase"), nullptr);

    // The build packs the showcase beside the game's other assets.
    Packages::RemoveAll();
    ASSERT_NE(Packages::AddPackage(std::string(EW_ASSETS_DIR) + "/Res_Android/UIs/showcase.ui", &error),
              nullptr)
        << error;
    EXPECT_NE(Packages::CreateObject("showcase", "Panel"), nullptr);
    EXPECT_EQ(Packages::AddPackage(std::string(EW_ASSETS_DIR) + "/Res_Android/UIs/missing.ui", &error),
              nullptr);
    EXPECT_NE(error.find("missing.ui"), std::string::npos);
}

TEST_F(PackageTest, LayoutErrorsNameFileLineAndWhatIsWrong) {
    struct Case {
        std::string what;
        std::map<std::string, std::string> files;
        std::string expected;
    };
    std::vector<Case> cases = {
        {"broken XML", OneComponent("<component name=\"C\">\n  <graph name=\"a\"\n</component>\n"),
         "C.xml:3:"},
        {"unknown attribute",
         OneComponent("<component name=\"C\">\n  <graph name=\"a\" sise=\"1,2\"/>\n</component>\n"),
         "C.xml:2: unknown attribute 'sise' on <graph>"},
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
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Package::Load(c.files, &error), nullptr) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": got \"" << error << "\"";
    }
}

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
    LogCapture log;
    ASSERT_NE(LoadShowcase(), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    // A second package of the same name replaces the first; its components see its pictures.
    auto files = OneComponent(
        "<component name=\"C\" size=\"300,300\">\n  <loader name=\"icon\" size=\"100,100\" url=\"apple\"/>\n"
        "  <list name=\"rows\" size=\"300,300\" item=\"C\" virtual=\"true\"/>\n</component>\n");
    files["package.xml"] =
        "<package name=\"showcase\">\n  <picture name=\"apple\" emoji=\"🍏\"/>\n  <component "
        "file=\"C.xml\"/>\n</package>\n";
    std::string error;
    ASSERT_NE(Packages::AddPackageFromBytes(bundle::Write(files), &error), nullptr) << error;
    auto c = Packages::CreateObject("showcase", "C");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetChild<Loader>("icon")->Picture()->emoji, "🍏");
    EXPECT_EQ(Packages::CreateObject("showcase", "Panel"), nullptr) << "the old package is gone";

    // A list whose items are its own component makes items only when asked to.
    auto* rows = c->GetChild<List>("rows");
    rows->SetNumItems(2);
    EXPECT_EQ(rows->NumItems(), 2);
    EXPECT_EQ(rows->NumChildren(), 1) << "one 300-high item fits the 300-high list";
}

TEST_F(PackageTest, TheLoadersRegistryAddsOnlyThePackageItWasAskedFor) {
    std::map<std::string, std::string> files;
    std::string error;
    ASSERT_TRUE(bundle::CollectSources(std::string(EW_SOURCE_DIR) + "/content/ui/showcase", &files, &error));
    std::string bytes = bundle::Write(files);
    ToolkitPackageRegistry registry;
    LogCapture log;
    EXPECT_FALSE(registry.AddPackage("package_game", bytes, "UIs/package_game.ui"));
    EXPECT_TRUE(log.Contains("ui package UIs/package_game.ui holds the package showcase, not package_game"));
    EXPECT_FALSE(registry.HasPackage("showcase"));
    EXPECT_FALSE(registry.AddPackage("showcase", "garbage", "UIs/showcase.ui"));
    EXPECT_TRUE(registry.AddPackage("showcase", bytes, "UIs/showcase.ui"));
    EXPECT_TRUE(registry.HasPackage("showcase"));
    registry.RemovePackage("showcase");
    EXPECT_FALSE(registry.HasPackage("showcase"));
}
