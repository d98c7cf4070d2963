// uirender PACKAGE COMPONENT OUT.png [--size WxH] [--page CONTROLLER=PAGE]... [--fill-lists N]
//          [--play TRANSITION] [--window] [--over WINDOW_COMPONENT]
// Draws one component of a UI package (a bundle file or a source folder) to a PNG through the
// software renderer, so a layout can be looked at without starting the game.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/Button.h"
#include "ui/List.h"
#include "ui/Package.h"
#include "ui/Renderer.h"
#include "ui/Stage.h"
#include "ui/Widgets.h"
#include "ui/Window.h"

namespace {

int Usage() {
    std::fprintf(
        stderr,
        "usage: uirender PACKAGE COMPONENT OUT.png [--size WxH] [--page CONTROLLER=PAGE]...\n"
        "                [--fill-lists N] [--play TRANSITION] [--window] [--over WINDOW_COMPONENT]\n");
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    std::string source = argv[1], component = argv[2], out = argv[3];
    int w = 2208, h = 1242, fill = 0;
    bool asWindow = false;
    std::vector<std::pair<std::string, std::string>> pages;
    std::vector<std::string> plays;
    std::string over;
    for (int i = 4; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--size") {
            const char* v = next();
            if (!v || std::sscanf(v, "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 8192 || h > 8192) {
                std::fprintf(stderr, "uirender: --size needs WxH between 1 and 8192\n");
                return 2;
            }
        } else if (a == "--page") {
            const char* v = next();
            std::string s = v ? v : "";
            size_t eq = s.find('=');
            if (eq == std::string::npos) {
                std::fprintf(stderr, "uirender: --page needs CONTROLLER=PAGE\n");
                return 2;
            }
            pages.emplace_back(s.substr(0, eq), s.substr(eq + 1));
        } else if (a == "--fill-lists") {
            const char* v = next();
            char* end = nullptr;
            long n = v ? std::strtol(v, &end, 10) : -1;
            if (!v || *end || n < 0 || n > 10000) {
                std::fprintf(stderr, "uirender: --fill-lists needs a count between 0 and 10000\n");
                return 2;
            }
            fill = static_cast<int>(n);
        } else if (a == "--play") {
            const char* v = next();
            if (!v) return Usage();
            plays.emplace_back(v);
        } else if (a == "--over") {
            const char* v = next();
            if (!v) return Usage();
            over = v;
        } else if (a == "--window") {
            asWindow = true;
        } else {
            std::fprintf(stderr, "uirender: unknown option %s\n", a.c_str());
            return Usage();
        }
    }

    setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_Init(SDL_INIT_VIDEO);
    ui::Stage stage;
    std::string error;
    ui::Package* pkg = std::filesystem::is_directory(source)
                           ? ui::Packages::AddPackageFromDirectory(source, &error)
                           : ui::Packages::AddPackage(source, &error);
    if (!pkg) {
        std::fprintf(stderr, "uirender: %s\n", error.c_str());
        return 1;
    }
    auto obj = std::dynamic_pointer_cast<ui::Component>(pkg->CreateObject(component));
    if (!obj) {
        std::fprintf(stderr, "uirender: package %s has no component %s\n", pkg->Name().c_str(),
                     component.c_str());
        return 1;
    }
    for (const auto& [ctrl, page] : pages) {
        ui::Controller* c = obj->GetController(ctrl);
        if (!c) {
            std::fprintf(stderr, "uirender: %s has no controller %s\n", component.c_str(), ctrl.c_str());
            return 1;
        }
        c->SetSelectedPage(page);
    }
    if (fill > 0) FillLists(obj.get(), fill, *pkg);

    // A component smaller than the stage is shown as a window over a dimmed backdrop.
    bool small = obj->Width() < stage.DesignSize().x || obj->Height() < stage.DesignSize().y;
    std::shared_ptr<ui::Window> window;
    if (asWindow || small) {
        auto backdrop = ui::Make<ui::Graph>();
        backdrop->SetShape(ui::Graph::Shape::Rect);
        backdrop->SetSize(stage.DesignSize());
        backdrop->SetFillColor({92, 122, 96, 255});
        backdrop->SetFillColor2({56, 74, 60, 255});
        stage.Root()->AddChild(backdrop);
        window = ui::Make<ui::Window>();
        window->SetContentPane(obj);
        window->SetModal(asWindow);
        window->Center(true);
        window->Show();
    } else {
        stage.Root()->AddChild(obj);
    }
    // Another component shown over this one as a modal window.
    std::shared_ptr<ui::Window> overWindow;
    if (!over.empty()) {
        auto pane = std::dynamic_pointer_cast<ui::Component>(pkg->CreateObject(over));
        if (!pane) {
            std::fprintf(stderr, "uirender: package %s has no component %s\n", pkg->Name().c_str(),
                         over.c_str());
            return 1;
        }
        overWindow = ui::Make<ui::Window>();
        overWindow->SetContentPane(pane);
        overWindow->SetModal(true);
        overWindow->Center(true);
        overWindow->Show();
        if (ui::Transition* show = pane->GetTransition("show")) show->Play();
    }
    stage.SetTimeScale(ui::Stage::kInstant);
    for (const auto& t : plays) {
        ui::Transition* tr = obj->GetTransition(t);
        if (!tr) {
            std::fprintf(stderr, "uirender: %s has no transition %s\n", component.c_str(), t.c_str());
            return 1;
        }
        tr->Play();
    }
    stage.Update(1.0f / 60);

    if (!ui::Renderer::Screenshot(stage, out, w, h, &error)) {
        std::fprintf(stderr, "uirender: %s\n", error.c_str());
        return 1;
    }
    std::printf("uirender: wrote %s (%dx%d)\n", out.c_str(), w, h);
    return 0;
}
