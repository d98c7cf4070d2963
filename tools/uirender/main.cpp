// uirender PACKAGE COMPONENT OUT.png [--size WxH] [--page CONTROLLER=PAGE]... [--fill-lists N]
//          [--play TRANSITION] [--window] [--over WINDOW_COMPONENT] [--alone]
// Draws one component of a UI package (a bundle file or a source folder) to a PNG through the
// software renderer, so a layout can be looked at without starting the game. The component
// "@pictures" is a sheet of every picture of the package, each on a card-sized tile. With
// --alone the component is drawn by itself, filling the picture, clear where it draws nothing
// (the game's desktop icon is made this way).
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/List.h"
#include "ui/Package.h"
#include "ui/Renderer.h"
#include "ui/Stage.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "ui/Window.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: uirender PACKAGE COMPONENT OUT.png [--size WxH] [--page CONTROLLER=PAGE]...\n"
                 "                [--fill-lists N] [--play TRANSITION] [--window] [--over WINDOW_COMPONENT]\n"
                 "                [--alone]\n"
                 "       COMPONENT @pictures draws every picture of the package on a card-sized tile\n");
    return 2;
}

std::string Title(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

// Fills every list of the tree with items showing the package's pictures, for a look at a row.
void FillLists(ui::Object* o, int count, const ui::Package& pkg) {
    if (auto* list = dynamic_cast<ui::List*>(o)) {
        auto pictures = pkg.PictureNames();
        list->itemRenderer = [pictures](int index, ui::Object* item) {
            if (pictures.empty()) return;
            const std::string& p = pictures[static_cast<size_t>(index) % pictures.size()];
            if (ui::Object* icon = item->GetChild("icon")) icon->SetIcon(p);
            if (ui::Object* name = item->GetChild("name")) name->SetText(Title(p));
            if (auto* comp = dynamic_cast<ui::Component*>(item)) {
                if (ui::Controller* c = comp->GetControllerAt(0)) c->SetSelectedIndex(index % c->PageCount());
                if (ui::Object* numNode = comp->GetChild("numNode")) numNode->SetVisible(index % 3 == 1);
                if (ui::Object* num = comp->GetChild("num")) num->SetText(std::to_string(index % 4 + 2));
            }
        };
        list->SetNumItems(count);
        return;
    }
    for (const auto& c : o->Children()) FillLists(c.get(), count, pkg);
}

// What the command line asks for.
struct RenderOptions {
    std::string source, component, out;
    int width = 2208, height = 1242;
    bool sizeGiven = false;
    int fillLists = 0;
    bool asWindow = false;
    bool alone = false;  // the component by itself, on a clear picture of its own shape
    std::vector<std::pair<std::string, std::string>> pages;  // controller, page
    std::vector<std::string> plays;
    std::string over;
};

// Reads the command line; returns the exit code when it cannot be followed.
std::optional<int> ParseArgs(int argc, char** argv, RenderOptions& o) {
    if (argc < 4) return Usage();
    o.source = argv[1];
    o.component = argv[2];
    o.out = argv[3];
    for (int i = 4; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--size") {
            const char* v = next();
            if (!v || std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0 ||
                o.width > 8192 || o.height > 8192) {
                std::fprintf(stderr, "uirender: --size needs WxH between 1 and 8192\n");
                return 2;
            }
            o.sizeGiven = true;
        } else if (a == "--page") {
            const char* v = next();
            std::string s = v ? v : "";
            size_t eq = s.find('=');
            if (eq == std::string::npos) {
                std::fprintf(stderr, "uirender: --page needs CONTROLLER=PAGE\n");
                return 2;
            }
            o.pages.emplace_back(s.substr(0, eq), s.substr(eq + 1));
        } else if (a == "--fill-lists") {
            const char* v = next();
            char* end = nullptr;
            long n = v ? std::strtol(v, &end, 10) : -1;
            if (!v || *end || n < 0 || n > 10000) {
                std::fprintf(stderr, "uirender: --fill-lists needs a count between 0 and 10000\n");
                return 2;
            }
            o.fillLists = static_cast<int>(n);
        } else if (a == "--play") {
            const char* v = next();
            if (!v) return Usage();
            o.plays.emplace_back(v);
        } else if (a == "--over") {
            const char* v = next();
            if (!v) return Usage();
            o.over = v;
        } else if (a == "--window") {
            o.asWindow = true;
        } else if (a == "--alone") {
            o.alone = true;
        } else {
            std::fprintf(stderr, "uirender: unknown option %s\n", a.c_str());
            return Usage();
        }
    }
    return std::nullopt;
}

// A bundle file or a source folder.
ui::Package* LoadPackage(const std::string& source) {
    std::string error;
    ui::Package* pkg = std::filesystem::is_directory(source)
                           ? ui::Packages::AddPackageFromDirectory(source, &error)
                           : ui::Packages::AddPackage(source, &error);
    if (!pkg) std::fprintf(stderr, "uirender: %s\n", error.c_str());
    return pkg;
}

constexpr const char* kPictureSheet = "@pictures";

// Every picture of the package on a tile the size of a card's picture, its name below: how an
// author checks that a new picture reads at a glance, beside the others.
std::shared_ptr<ui::Component> PictureSheet(ui::Package& pkg, ui::Vec2 stageSize) {
    constexpr float kGap = 10, kMargin = 16;
    const auto names = pkg.PictureNames();
    // Tiles the size of a card's picture, smaller only as far as the whole package needs to fit.
    float scale = 1, kTileW = 176, kTileH = 232;
    int columns = 1;
    for (; scale > 0.3f; scale -= 0.05f) {
        kTileW = 176 * scale;
        kTileH = 232 * scale;
        columns = std::max(1, static_cast<int>((stageSize.x - 2 * kMargin + kGap) / (kTileW + kGap)));
        const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
        if (2 * kMargin + static_cast<float>(rows) * (kTileH + kGap) <= stageSize.y) break;
    }
    auto sheet = ui::Make<ui::Component>();
    sheet->SetSize(stageSize.x, stageSize.y);
    auto add = [&](std::shared_ptr<ui::Object> o, float x, float y, float w, float h) {
        o->SetPosition(x, y);
        o->SetSize(w, h);
        sheet->AddChild(std::move(o));
    };
    auto bg = ui::Make<ui::Graph>();
    bg->SetShape(ui::Graph::Shape::Rect);
    bg->SetFillColor({29, 43, 48, 255});
    add(bg, 0, 0, sheet->Width(), sheet->Height());
    for (size_t i = 0; i < names.size(); ++i) {
        const float x = kMargin + static_cast<float>(i % static_cast<size_t>(columns)) * (kTileW + kGap);
        const float y = kMargin + static_cast<float>(i / static_cast<size_t>(columns)) * (kTileH + kGap);
        auto paper = ui::Make<ui::Graph>();
        paper->SetShape(ui::Graph::Shape::Rect);
        paper->SetCorner(18);
        paper->SetFillColor({245, 235, 214, 255});
        paper->SetLine(4, {58, 46, 36, 255});
        add(paper, x, y, kTileW, kTileH);
        auto ground = ui::Make<ui::Graph>();
        ground->SetShape(ui::Graph::Shape::Rect);
        ground->SetCorner(12);
        ground->SetFillColor({59, 82, 73, 255});
        add(ground, x + 10 * scale, y + 10 * scale, kTileW - 20 * scale, kTileW - 24 * scale);
        auto picture = ui::Make<ui::Loader>();
        picture->SetFill(ui::Loader::Fill::Scale);
        picture->SetUrl(ui::Packages::ItemUrl(pkg.Name(), names[i]));
        add(picture, x + 22 * scale, y + 18 * scale, kTileW - 44 * scale, kTileW - 44 * scale);
        auto name = ui::Make<ui::TextField>();
        name->SetFontSize(22 * scale);
        name->SetBold(true);
        name->SetColor({58, 46, 36, 255});
        name->SetAlign(ui::HAlign::Center);
        name->SetVerticalAlign(ui::VAlign::Middle);
        name->SetSingleLine(true);
        name->SetAutoSize(ui::AutoSize::Shrink);
        name->SetText(names[i]);
        add(name, x + 6 * scale, y + kTileW - 10 * scale, kTileW - 12 * scale, kTileH - kTileW + 4 * scale);
    }
    return sheet;
}

std::shared_ptr<ui::Component> CreateComponent(ui::Package& pkg, const std::string& name) {
    auto obj = std::dynamic_pointer_cast<ui::Component>(pkg.CreateObject(name));
    if (!obj)
        std::fprintf(stderr, "uirender: package %s has no component %s\n", pkg.Name().c_str(), name.c_str());
    return obj;
}

bool SelectPages(ui::Component& obj, const RenderOptions& o) {
    for (const auto& [ctrl, page] : o.pages) {
        ui::Controller* c = obj.GetController(ctrl);
        if (!c) {
            std::fprintf(stderr, "uirender: %s has no controller %s\n", o.component.c_str(), ctrl.c_str());
            return false;
        }
        c->SetSelectedPage(page);
    }
    return true;
}

// A component smaller than the stage is shown as a window over a dimmed backdrop; a full-size one
// on the stage itself.
std::shared_ptr<ui::Window> PutOnStage(ui::Stage& stage, const std::shared_ptr<ui::Component>& obj,
                                       bool asWindow) {
    bool small = obj->Width() < stage.DesignSize().x || obj->Height() < stage.DesignSize().y;
    if (!asWindow && !small) {
        stage.Root()->AddChild(obj);
        return nullptr;
    }
    auto backdrop = ui::Make<ui::Graph>();
    backdrop->SetShape(ui::Graph::Shape::Rect);
    backdrop->SetSize(stage.DesignSize());
    backdrop->SetFillColor({92, 122, 96, 255});
    backdrop->SetFillColor2({56, 74, 60, 255});
    stage.Root()->AddChild(backdrop);
    auto window = ui::Make<ui::Window>();
    window->SetContentPane(obj);
    window->SetModal(asWindow);
    window->Center(true);
    window->Show();
    return window;
}

// Another component shown over the first as a modal window, its show transition played.
std::shared_ptr<ui::Window> ShowOver(ui::Package& pkg, const std::string& name) {
    auto pane = CreateComponent(pkg, name);
    if (!pane) return nullptr;
    auto window = ui::Make<ui::Window>();
    window->SetContentPane(pane);
    window->SetModal(true);
    window->Center(true);
    window->Show();
    if (ui::Transition* show = pane->GetTransition("show")) show->Play();
    return window;
}

bool PlayTransitions(ui::Component& obj, const RenderOptions& o) {
    for (const auto& t : o.plays) {
        ui::Transition* tr = obj.GetTransition(t);
        if (!tr) {
            std::fprintf(stderr, "uirender: %s has no transition %s\n", o.component.c_str(), t.c_str());
            return false;
        }
        tr->Play();
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    RenderOptions o;
    if (std::optional<int> refused = ParseArgs(argc, argv, o)) return *refused;

    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    ui::Stage stage;
    ui::Package* pkg = LoadPackage(o.source);
    if (!pkg) return 1;
    auto obj = o.component == kPictureSheet ? PictureSheet(*pkg, stage.DesignSize())
                                            : CreateComponent(*pkg, o.component);
    if (!obj || !SelectPages(*obj, o)) return 1;
    if (o.fillLists > 0) FillLists(obj.get(), o.fillLists, *pkg);
    // Alone, the component is the whole stage: the picture has its shape, scaled to the size asked.
    std::optional<ui::Stage> aloneStage;
    if (o.alone) {
        if (o.asWindow || !o.over.empty()) {
            std::fprintf(stderr,
                         "uirender: --alone draws the component by itself, without --window or --over\n");
            return 2;
        }
        aloneStage.emplace(obj->Size());
        aloneStage->Root()->AddChild(obj);
        if (!o.sizeGiven) {
            o.width = std::max(1, static_cast<int>(obj->Width()));
            o.height = std::max(1, static_cast<int>(obj->Height()));
        }
    }
    ui::Stage& shown = aloneStage ? *aloneStage : stage;
    std::shared_ptr<ui::Window> window = o.alone ? nullptr : PutOnStage(stage, obj, o.asWindow);
    std::shared_ptr<ui::Window> overWindow;
    if (!o.over.empty() && !(overWindow = ShowOver(*pkg, o.over))) return 1;
    shown.SetTimeScale(ui::Stage::kInstant);
    if (!PlayTransitions(*obj, o)) return 1;
    shown.Update(1.0f / 60);

    std::string error;
    const std::optional<ui::Color> background =
        o.alone ? std::optional<ui::Color>(ui::Color{0, 0, 0, 0}) : std::nullopt;
    if (!ui::Renderer::Screenshot(shown, o.out, o.width, o.height, &error, background)) {
        std::fprintf(stderr, "uirender: %s\n", error.c_str());
        return 1;
    }
    std::printf("uirender: wrote %s (%dx%d)\n", o.out.c_str(), o.width, o.height);
    return 0;
}
