#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Types.h"

namespace ui {

class Object;
class Component;

// A picture of a package: an image file, or a colour emoji (with an optional smaller badge emoji
// in the lower right corner and an optional tint). An emoji picture may instead be drawn from
// layers: several emoji, each placed, sized, turned and tinted within the picture's square, so a
// thing no single emoji shows (a bow drill, a spear) can still be drawn.
struct PictureLayer {
    std::string emoji;
    Rect box{0, 0, 1, 1};        // within the picture, as fractions of its side
    float rotate = 0;            // degrees, clockwise, about the box's centre
    bool flip = false;           // mirrored left to right
    bool stretch = false;        // filling its box, its own aspect given up (a log drawn out into a pole)
    std::optional<Color> tint;   // multiplied in: darkens or colours
    std::optional<Color> paint;  // painted over, keeping the glyph's light and shade
};

struct PictureItem {
    enum class Source { File, Emoji };
    uint64_t id = 0;  // unique for the run: a reloaded package's pictures are new ones
    std::string name;
    std::string package;
    Source source = Source::Emoji;
    std::string file;   // path inside the package (File)
    std::string bytes;  // the file's contents (File)
    std::string emoji;  // Emoji
    std::string badge;
    std::optional<Color> tint;
    Vec2 size{128, 128};               // natural size in design pixels
    std::vector<PictureLayer> layers;  // Emoji: drawn in order, in place of `emoji`
};

// One element of a layout file, as read.
struct LayoutNode {
    std::string tag;
    std::string file;
    int line = 0;
    std::vector<std::pair<std::string, std::string>> attrs;
    std::vector<LayoutNode> children;

    const std::string* Attr(std::string_view key) const;
};

// A package: the named components, pictures and fonts read from one folder of layout sources or
// from the bundle the packer made of it.
class Package {
public:
    const std::string& Name() const { return m_Name; }
    const PictureItem* GetPicture(std::string_view name) const;
    std::shared_ptr<const PictureItem> PicturePtr(std::string_view name) const;
    bool HasComponent(std::string_view name) const { return m_Components.count(std::string(name)) > 0; }
    std::vector<std::string> ComponentNames() const;
    std::vector<std::string> PictureNames() const;
    // The face a font name of this package stands for ("sans", "bold", "cjk").
    std::string FontFace(std::string_view fontName) const;
    // A new object tree of the component; nothing (and a log line) when there is none.
    std::shared_ptr<Object> CreateObject(std::string_view name);
    template <typename T>
    std::shared_ptr<T> Create(std::string_view name) {
        return std::dynamic_pointer_cast<T>(CreateObject(name));
    }

    // Reads a package from its files (path inside the package -> contents). The error names the
    // file, the line and what is wrong.
    static std::unique_ptr<Package> Load(const std::map<std::string, std::string>& files, std::string* error);
    // Puts the texts of another language in place of the captions they have keys for (see
    // common/CaptionKeys.h); objects made afterwards show them.
    void TranslateCaptions(const std::map<std::string, std::string, std::less<>>& texts);
    // A picture of a mod, drawn from an emoji (and a badge, a tint) like the package's own.
    bool AddEmojiPicture(const std::string& name, const std::string& emoji, const std::string& badge,
                         const std::string& tint, std::string* error);

private:
    friend class PackageBuilder;
    std::string m_Name;
    std::map<std::string, std::shared_ptr<PictureItem>, std::less<>> m_Pictures;
    std::map<std::string, LayoutNode, std::less<>> m_Components;
    std::map<std::string, std::string, std::less<>> m_Fonts;
};

// The registry of loaded packages.
class Packages {
public:
    // From a bundle file made by the packer; nothing (and the error) when it cannot be read.
    static Package* AddPackage(const std::string& bundlePath, std::string* error = nullptr);
    static Package* AddPackageFromBytes(std::string_view bundle, std::string* error = nullptr,
                                        std::string_view origin = "bundle");
    // Straight from a folder of layout sources (development and tests).
    static Package* AddPackageFromDirectory(const std::string& dir, std::string* error = nullptr);
    // The captions of the language the game speaks, for every package loaded now and later
    // (empty: the layouts' own English).
    static void SetCaptions(std::map<std::string, std::string, std::less<>> texts);
    static Package* GetByName(std::string_view name);
    static void RemovePackage(std::string_view name);
    static void RemoveAll();
    static std::vector<std::string> Names();
    static std::shared_ptr<Object> CreateObject(std::string_view package, std::string_view component);
    // "ui://package/name" or a plain name looked up in `owner` first, then in every package.
    static std::shared_ptr<Object> CreateObject(std::string_view url, Package* owner);
    static const PictureItem* FindPicture(std::string_view url, const Package* owner);
    // "ui://package/item".
    static std::string ItemUrl(std::string_view package, std::string_view item);
    // The same, kept alive by whoever holds it (a loader showing it).
    static std::shared_ptr<const PictureItem> FindPicturePtr(std::string_view url, const Package* owner);
};

// The bundle: one file holding every file of a package.
namespace bundle {
std::string Write(const std::map<std::string, std::string>& files);
// False (and the error) for a truncated or damaged bundle.
bool Read(std::string_view data, std::map<std::string, std::string>* files, std::string* error);
// Every file of a source folder that the package needs: package.xml, the component files it
// names and the picture files.
bool CollectSources(const std::string& dir, std::map<std::string, std::string>* files, std::string* error);
}  // namespace bundle

}  // namespace ui
