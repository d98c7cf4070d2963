/*
 * Turns ui packages, each an XML manifest with layout files and PNG pictures, into live object
 * trees and keeps the registry of loaded packages. Sources arrive as a map from file name to
 * content, read from a bundle or a folder. Package::Load turns that map into layout trees and
 * picture items and builds each component once as a check. Register then puts captions into the
 * layouts and replaces a package of the same name. Later CreateObject calls build a fresh tree
 * from the kept layout through PackageBuilder. The registry, the caption table, the picture id
 * counter and the package being built are process-wide and have no lock, so calls are expected
 * from one thread at a time.
 */
#include "ui/Package.h"

#include "common/CaptionKeys.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>

#include "common/AssetFiles.h"
#include "common/Log.h"
#include "ui/Button.h"
#include "ui/List.h"
#include "ui/Text.h"
#include "ui/TextInput.h"
#include "ui/Widgets.h"
#include "ui/Window.h"

namespace ui {

// Scans the attributes in file order. Null means absent, which callers keep apart from an
// attribute given as an empty string. The pointer leads into this node and lasts only while its
// attributes stay unchanged.
const std::string* LayoutNode::Attr(std::string_view key) const {
    for (const auto& [k, v] : attrs)
        if (k == key) return &v;
    return nullptr;
}

// ------------------------------------------------------------------ reading the XML

namespace {

uint64_t NextPictureId();  // unique for the run, across packages and mods

// Line numbers by offset, from the positions of the line breaks (found once per file).
class Lines {
public:
    // Offsets are pushed in rising order, which the binary search in At depends on.
    explicit Lines(const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') m_Breaks.push_back(i);
    }
    int At(ptrdiff_t offset) const {
        if (offset < 0) return 0;
        auto it = std::lower_bound(m_Breaks.begin(), m_Breaks.end(), static_cast<size_t>(offset));
        return 1 + static_cast<int>(it - m_Breaks.begin());
    }

private:
    std::vector<size_t> m_Breaks;
};

// Layouts nest a few levels; a file nested deeper than this is refused rather than read.
constexpr int kMaxNesting = 64;

// Copies the reader's tree into LayoutNodes, which outlive the XML document. Only elements and
// their attributes are kept; text and comments between them are dropped. On failure the output is
// left partly filled, so the caller must discard it.
bool Convert(const pugi::xml_node& n, const std::string& file, const Lines& lines, int depth, LayoutNode* out,
             std::string* error) {
    out->tag = n.name();
    out->file = file;
    out->line = lines.At(n.offset_debug());
    // Tested after the line is known, so that the error can name it, and before going deeper, so
    // that the recursion stays bounded. The root has depth 0, so depths 0 to 64 pass and 65 is
    // refused.
    if (depth > kMaxNesting) {
        *error = file + ":" + std::to_string(out->line) + ": elements nested deeper than " +
                 std::to_string(kMaxNesting);
        return false;
    }
    for (auto a : n.attributes()) {
        // The XML reader keeps both of a doubled attribute; the layout would silently use one.
        for (const auto& [k, v] : out->attrs)
            if (k == a.name()) {
                *error = file + ":" + std::to_string(out->line) + ": attribute '" + k + "' given twice on <" +
                         out->tag + ">";
                return false;
            }
        out->attrs.emplace_back(a.name(), a.value());
    }
    for (auto c : n.children())
        if (c.type() == pugi::node_element) {
            // The child is created in place and filled through a pointer to it. The recursive call
            // adds only to that child's own vectors, so this vector does not grow and the pointer
            // stays valid meanwhile.
            out->children.emplace_back();
            if (!Convert(c, file, lines, depth + 1, &out->children.back(), error)) return false;
        }
    return true;
}

// Parses one file as UTF-8 and converts it. Errors start with "file:line:", where the line comes
// from the byte offset the reader reports. The document lives only in this call, and the result
// holds its own strings.
bool ParseXml(const std::string& file, const std::string& text, LayoutNode* root, std::string* error) {
    pugi::xml_document doc;
    Lines lines(text);
    auto res = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!res) {
        *error = file + ":" + std::to_string(lines.At(res.offset)) + ": " + res.description();
        return false;
    }
    // This is the first element, so an XML declaration or a comment before the root does no harm.
    pugi::xml_node top = doc.document_element();
    if (!top) {
        *error = file + ":1: no root element";
        return false;
    }
    return Convert(top, file, lines, 0, root, error);
}

// The "file:line: " prefix that lets a layout error be found in its source.
std::string Where(const LayoutNode& n) {
    return n.file + ":" + std::to_string(n.line) + ": ";
}

// Width and height of a PNG from its header, so sizes are known without decoding.
std::optional<Vec2> PngSize(const std::string& bytes) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // A PNG starts with an 8-byte signature, then the first chunk's length and type (4 bytes
    // each), then width and height. These are the bytes at 16 to 23, so 24 bytes are needed before
    // anything is read.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), sig, 8) != 0) return std::nullopt;
    // PNG numbers are big-endian: bytes 00 00 01 00 give 256. The cast to unsigned char comes
    // first because a plain char may be signed, and a byte above 0x7F would then fill the upper
    // bits with ones.
    auto be32 = [&](size_t at) {
        return (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
               (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
    };
    uint32_t w = be32(16), h = be32(20);
    // A zero or very large side counts as no size at all, so Load refuses the file rather than
    // laying out with it.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

// ------------------------------------------------------------------ building objects

namespace {
// The package whose components are being built: its own items are found before it is
// registered (while it is checked), and before an older package of the same name.
Package* g_Building = nullptr;

// Marks a package as being built for the length of a scope. It puts back the previous value rather
// than null, so that a build started inside another one leaves the outer mark intact when it ends.
struct Building {
    explicit Building(Package* p) : m_Prev(g_Building) { g_Building = p; }
    ~Building() { g_Building = m_Prev; }
    Package* m_Prev;
};

}  // namespace

// One name an attribute may take, and what it stands for.
template <typename T>
struct Named {
    std::string_view name;
    T value;
};

// Builds one component from its layout tree. Errors do not throw: Fail records the first message
// and sets a flag that stays set, and much of the code goes on with defaults until Children or
// Build looks at the flag. A builder serves one build; each nested instance gets a builder of its
// own that shares the error text and the object count.
class PackageBuilder {
public:
    // Both pointers are borrowed and must outlive the builder.
    PackageBuilder(Package* pkg, std::string* error) : m_Pkg(pkg), m_Error(error) {}

    std::shared_ptr<Object> Build(const LayoutNode& def, int depth);
    bool Failed() const { return m_Failed; }

private:
    // Only the first message is kept, since later ones are often consequences of it. It returns
    // false so that a bool function can report and leave in one statement; void functions cast the
    // result away.
    bool Fail(const LayoutNode& n, const std::string& what) {
        if (!m_Failed && m_Error) *m_Error = Where(n) + what;
        m_Failed = true;
        return false;
    }
    // The attributes of an object element: the common ones and its own.
    bool CheckAttrs(const LayoutNode& n, std::span<const std::string_view> extra);
    // The attributes of any other element: only those allowed.
    bool OnlyAttrs(const LayoutNode& n, std::span<const std::string_view> allowed);
    // An attribute that takes one of a few names: its value, or nothing when it is absent or
    // (with the error "key="v" is not a, b or c") names none of them.
    template <typename T, size_t N>
    std::optional<T> Choice(const LayoutNode& n, std::string_view key, const Named<T> (&names)[N]);
    // This and the next three readers return nothing both for an absent attribute and for a
    // malformed one. Only the malformed one calls Fail, so a caller that must tell the two apart
    // looks at m_Failed.
    std::optional<Vec2> Pair(const LayoutNode& n, std::string_view key);
    std::optional<float> Number(const LayoutNode& n, std::string_view key);
    std::optional<bool> Flag(const LayoutNode& n, std::string_view key);
    std::optional<Color> ColorAttr(const LayoutNode& n, std::string_view key);
    void Common(const LayoutNode& n, Object* o);
    std::shared_ptr<Object> Child(const LayoutNode& n, Component* owner, int depth);
    std::shared_ptr<Object> MakeGraph(const LayoutNode& n, Component* owner, int depth);
    std::shared_ptr<Object> MakeImage(const LayoutNode& n, Component* owner, int depth);
    std::shared_ptr<Object> MakeLoader(const LayoutNode& n, Component* owner, int depth);
    std::shared_ptr<Object> MakeText(const LayoutNode& n, Component* owner, int depth);
    std::shared_ptr<Object> MakeGroup(const LayoutNode& n, Component* owner, int depth);
    std::shared_ptr<Object> MakeInstance(const LayoutNode& n, Component* owner, int depth);
    std::shared_ptr<Object> MakeList(const LayoutNode& n, Component* owner, int depth);
    void Children(const LayoutNode& parentNode, Object* parent, Component* owner, int depth);
    void Gear(const LayoutNode& g, Object* o, Component* owner);
    void TextProps(const LayoutNode& n, TextField* t);
    std::shared_ptr<Object> MakeInput(const LayoutNode& n, Component* owner, int depth);
    void Overrides(const LayoutNode& n, Object* o);
    void TransitionDef(const LayoutNode& n, Component* c);
    std::shared_ptr<Object> Instance(const LayoutNode& n, int depth);

    // The elements a component holds: each with the attributes it takes beside the common ones
    // and the function that builds it.
    struct Element {
        std::string_view tag;
        // A view of one of the constant tables below, which live as long as the program.
        std::span<const std::string_view> attrs;
        // All builders share one signature so that they fit in the table; those that need no owner
        // or depth leave the parameter unnamed.
        std::shared_ptr<Object> (PackageBuilder::*make)(const LayoutNode& n, Component* owner, int depth);
        // Its builder deals with child elements other than gears (a group's objects, a list's
        // refusal of them); any other element holds only gears.
        bool ownChildren = false;
    };
    static const Element* FindElement(std::string_view tag);

    // Plain names in the layout are looked up here. For an instance taken from another package it
    // is that other package, not the one that includes it.
    Package* m_Pkg;
    std::string* m_Error;
    bool m_Failed = false;
    // Objects made by this build and the instances inside it; a layout whose instances multiply
    // past the limit is refused instead of filling the memory.
    int m_OwnCount = 0;
    // Points at this builder's own counter or, in a nested builder, at the outermost one's. A
    // copied builder would still point into the original, so builders are not to be copied.
    int* m_Count = &m_OwnCount;
};

namespace {

// Counted in Child, once for each element in a component, with the elements inside instances
// included; the component roots themselves are not counted. Element number 20001 is refused.
constexpr int kMaxObjects = 20000;

// These are the attributes Common reads. A new one has to be added in both places, or CheckAttrs
// refuses it before Common sees it.
constexpr std::string_view kCommon[] = {"name",    "xy",        "size",   "pivot", "scale",  "alpha",
                                        "visible", "touchable", "grayed", "clip",  "opaque", "relation"};
constexpr std::string_view kGraphAttrs[] = {"shape", "color", "color2", "corner", "line"};
constexpr std::string_view kImageAttrs[] = {"picture", "fill", "origin", "amount", "color"};
constexpr std::string_view kLoaderAttrs[] = {"url", "fill", "color"};
// Shared by <text> and <richtext>, so linkColor passes the check on both; MakeText then refuses it
// on <text>.
constexpr std::string_view kTextAttrs[] = {"text",    "font",     "fontSize",   "color", "align",
                                           "valign",  "autoSize", "singleLine", "bold",  "leading",
                                           "outline", "shadow",   "linkColor"};
// TextProps reads inputs too. Names missing here, such as leading and singleLine, have been
// refused before it runs, so it simply finds them absent.
constexpr std::string_view kInputAttrs[] = {"text",     "font", "fontSize", "color",  "align",    "valign",
                                            "autoSize", "bold", "outline",  "shadow", "maxLength"};
// Instance reads src; Overrides reads the others and refuses them when the instance is neither a
// button nor a progress bar.
constexpr std::string_view kOverrides[] = {"src",     "title", "icon", "selected", "mode",
                                           "enabled", "value", "min",  "max",      "titleType"};
// The root of a component file takes fewer attributes than an instance of it. Title, icon,
// selected and enabled can be given only where the component is used.
constexpr std::string_view kRootAttrs[] = {"name", "size", "extends", "pivot", "opaque",   "clip",
                                           "mode", "min",  "max",     "value", "titleType"};
constexpr std::string_view kControllerAttrs[] = {"name", "pages", "selected"};
constexpr std::string_view kGearAttrs[] = {"controller", "kind", "pages", "tween"};
constexpr std::string_view kTransitionAttrs[] = {"name", "autoPlay", "autoPlayTimes"};
constexpr std::string_view kItemAttrs[] = {"time", "duration", "target", "type", "from", "to", "ease"};
constexpr std::string_view kListAttrs[] = {"item",   "layout",  "lineGap",   "columnGap",
                                           "margin", "virtual", "selection", "scrollStep"};

// In this and the following tables the order of the entries is also the order in which an error
// lists the accepted names.
constexpr Named<Graph::Shape> kShapes[] = {
    {"none", Graph::Shape::None}, {"rect", Graph::Shape::Rect}, {"ellipse", Graph::Shape::Ellipse}};
constexpr Named<FillMethod> kFillMethods[] = {
    {"none", FillMethod::None}, {"horizontal", FillMethod::Horizontal}, {"vertical", FillMethod::Vertical}};
constexpr Named<Loader::Fill> kLoaderFills[] = {
    {"none", Loader::Fill::None}, {"scale", Loader::Fill::Scale}, {"free", Loader::Fill::ScaleFree}};
constexpr Named<List::Layout> kListLayouts[] = {
    {"column", List::Layout::Column}, {"row", List::Layout::Row}, {"flow", List::Layout::FlowH}};
constexpr Named<List::Selection> kSelections[] = {{"none", List::Selection::None},
                                                  {"single", List::Selection::Single}};
constexpr Named<HAlign> kAligns[] = {
    {"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}};
constexpr Named<VAlign> kVAligns[] = {
    {"top", VAlign::Top}, {"middle", VAlign::Middle}, {"bottom", VAlign::Bottom}};
constexpr Named<AutoSize> kAutoSizes[] = {{"none", AutoSize::None},
                                          {"both", AutoSize::Both},
                                          {"height", AutoSize::Height},
                                          {"shrink", AutoSize::Shrink},
                                          {"fit", AutoSize::Fit}};
constexpr Named<Button::Mode> kButtonModes[] = {
    {"common", Button::Mode::Common}, {"check", Button::Mode::Check}, {"radio", Button::Mode::Radio}};
constexpr Named<ProgressBar::TitleType> kTitleTypes[] = {{"percent", ProgressBar::TitleType::Percent},
                                                         {"valueAndMax", ProgressBar::TitleType::ValueAndMax},
                                                         {"value", ProgressBar::TitleType::Value},
                                                         {"max", ProgressBar::TitleType::Max}};
constexpr Named<TransitionProp> kTransitionProps[] = {
    {"xy", TransitionProp::XY},       {"size", TransitionProp::Size},       {"scale", TransitionProp::Scale},
    {"alpha", TransitionProp::Alpha}, {"visible", TransitionProp::Visible}, {"pivot", TransitionProp::Pivot}};

enum class GearKind { Display, XY, Size, Look, Text, Icon, Color };
constexpr Named<GearKind> kGearKinds[] = {{"display", GearKind::Display}, {"xy", GearKind::XY},
                                          {"size", GearKind::Size},       {"look", GearKind::Look},
                                          {"text", GearKind::Text},       {"icon", GearKind::Icon},
                                          {"color", GearKind::Color}};

// The classes that extends= can choose for a component's root object. An absent extends= also
// gives None.
enum class ComponentBase { None, Button, Progress };
constexpr Named<ComponentBase> kComponentBases[] = {
    {"none", ComponentBase::None}, {"button", ComponentBase::Button}, {"progress", ComponentBase::Progress}};

// "a, b or c": the names an error offers instead of a wrong one.
template <typename T, size_t N>
std::string NameList(const Named<T> (&names)[N]) {
    // For the three names none, rect and ellipse this gives "none, rect or ellipse".
    std::string list;
    for (size_t i = 0; i < N; ++i) {
        // The word goes before the last name only, where i + 1 equals N; with a single name no
        // separator is written.
        if (i > 0) list += i + 1 == N ? " or " : ", ";
        list += names[i].name;
    }
    return list;
}

}  // namespace

// The table sits inside a member function because it takes the addresses of private builders. Null
// means the tag is no object element; Children has already passed over controller, transition and
// gear before it gets here.
const PackageBuilder::Element* PackageBuilder::FindElement(std::string_view tag) {
    static const Element kElements[] = {
        {"graph", kGraphAttrs, &PackageBuilder::MakeGraph},
        {"image", kImageAttrs, &PackageBuilder::MakeImage},
        {"loader", kLoaderAttrs, &PackageBuilder::MakeLoader},
        {"text", kTextAttrs, &PackageBuilder::MakeText},
        {"richtext", kTextAttrs, &PackageBuilder::MakeText},
        {"input", kInputAttrs, &PackageBuilder::MakeInput},
        {"group", {}, &PackageBuilder::MakeGroup, true},
        {"component", kOverrides, &PackageBuilder::MakeInstance},
        {"list", kListAttrs, &PackageBuilder::MakeList, true},
    };
    for (const Element& e : kElements)
        if (e.tag == tag) return &e;
    return nullptr;
}

template <typename T, size_t N>
std::optional<T> PackageBuilder::Choice(const LayoutNode& n, std::string_view key,
                                        const Named<T> (&names)[N]) {
    // The comparison is exact, including case. shape="circle" records the error shape="circle" is
    // not none, rect or ellipse, and yields nothing.
    const std::string* v = n.Attr(key);
    if (!v) return std::nullopt;
    for (const Named<T>& named : names)
        if (named.name == *v) return named.value;
    Fail(n, std::string(key) + "=\"" + *v + "\" is not " + NameList(names));
    return std::nullopt;
}

// An unknown attribute is an error and not ignored, so a misspelt name cannot quietly leave a
// default in place. Child calls this before the builder runs, so the builders need not look for
// stray names themselves.
bool PackageBuilder::CheckAttrs(const LayoutNode& n, std::span<const std::string_view> extra) {
    for (const auto& [k, v] : n.attrs) {
        bool ok = std::find(std::begin(kCommon), std::end(kCommon), k) != std::end(kCommon) ||
                  std::find(extra.begin(), extra.end(), k) != extra.end();
        if (!ok) return Fail(n, "unknown attribute '" + k + "' on <" + n.tag + ">");
    }
    return true;
}

bool PackageBuilder::OnlyAttrs(const LayoutNode& n, std::span<const std::string_view> allowed) {
    for (const auto& [k, v] : n.attrs)
        if (std::find(allowed.begin(), allowed.end(), k) == allowed.end())
            return Fail(n, "unknown attribute '" + k + "' on <" + n.tag + ">");
    return true;
}

// The pair is read by text::ParsePair; the message quotes the attribute as it was written.
std::optional<Vec2> PackageBuilder::Pair(const LayoutNode& n, std::string_view key) {
    const std::string* v = n.Attr(key);
    if (!v) return std::nullopt;
    auto p = text::ParsePair(*v);
    if (!p) Fail(n, std::string(key) + "=\"" + *v + "\" is not two numbers \"a,b\"");
    return p;
}

std::optional<float> PackageBuilder::Number(const LayoutNode& n, std::string_view key) {
    const std::string* v = n.Attr(key);
    if (!v) return std::nullopt;
    auto p = text::ParseFloat(*v);
    if (!p) Fail(n, std::string(key) + "=\"" + *v + "\" is not a number");
    return p;
}

// Takes exactly the words true and false, so "1" or "True" is an error. Callers test the optional
// for presence and then its value; testing only the optional would take "false" for yes.
std::optional<bool> PackageBuilder::Flag(const LayoutNode& n, std::string_view key) {
    const std::string* v = n.Attr(key);
    if (!v) return std::nullopt;
    if (*v == "true") return true;
    if (*v == "false") return false;
    Fail(n, std::string(key) + "=\"" + *v + "\" is neither true nor false");
    return std::nullopt;
}

std::optional<Color> PackageBuilder::ColorAttr(const LayoutNode& n, std::string_view key) {
    const std::string* v = n.Attr(key);
    if (!v) return std::nullopt;
    auto c = Color::Parse(*v);
    if (!c) Fail(n, std::string(key) + "=\"" + *v + "\" is not a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return c;
}

// Applies the attributes that every object element may carry. Absent ones leave the object as it
// is, which lets MakeInstance call this on a finished component and change only what the instance
// names. A malformed one is skipped here, but the recorded failure later discards the build.
void PackageBuilder::Common(const LayoutNode& n, Object* o) {
    if (const std::string* name = n.Attr("name")) o->SetName(*name);
    if (auto p = Pair(n, "xy")) o->SetPosition(*p);
    if (auto p = Pair(n, "size")) {
        // Out of this range the size is not applied at all, so the object never sees it.
        if (p->x < 0 || p->y < 0 || p->x > 100000 || p->y > 100000)
            Fail(n, "size out of range");
        else
            o->SetSize(*p);
    }
    if (auto p = Pair(n, "pivot")) o->SetPivot(p->x, p->y);
    if (auto p = Pair(n, "scale")) o->SetScale(*p);
    if (auto a = Number(n, "alpha")) o->SetAlpha(*a);
    if (auto v = Flag(n, "visible")) o->SetVisible(*v);
    if (auto v = Flag(n, "touchable")) o->SetTouchable(*v);
    if (auto v = Flag(n, "grayed")) o->SetGrayed(*v);
    if (auto v = Flag(n, "clip")) o->SetClipping(*v);
    if (auto v = Flag(n, "opaque")) o->SetOpaque(*v);
    // Each name sets its bit and the names add up: "width, right" gives 1 | 4 = 5, and "size" is
    // short for width and height, giving 3. Blanks around a name are trimmed. An unknown name
    // records an error, and the loop goes on to the next one.
    if (const std::string* rel = n.Attr("relation")) {
        uint8_t r = 0;
        std::stringstream ss(*rel);
        std::string part;
        while (std::getline(ss, part, ',')) {
            std::string_view p = text::Trim(part);
            if (p == "width")
                r |= Object::kFollowWidth;
            else if (p == "height")
                r |= Object::kFollowHeight;
            else if (p == "size")
                r |= Object::kFollowWidth | Object::kFollowHeight;
            else if (p == "right")
                r |= Object::kKeepRight;
            else if (p == "bottom")
                r |= Object::kKeepBottom;
            else if (p == "centerX")
                r |= Object::kCenterX;
            else if (p == "centerY")
                r |= Object::kCenterY;
            else
                Fail(n, "relation=\"" + *rel + "\" names '" + std::string(p) +
                            "'; use width, height, size, right, bottom, centerX, centerY");
        }
        o->SetRelations(r);
    }
}

// Shared by text, rich text and input fields. The text itself is set last, so that font, size,
// alignment and wrapping are in place when the field receives it.
void PackageBuilder::TextProps(const LayoutNode& n, TextField* t) {
    if (const std::string* f = n.Attr("font")) t->SetFontName(*f);
    if (auto s = Number(n, "fontSize")) {
        if (*s < 1 || *s > 512)
            Fail(n, "fontSize must lie between 1 and 512");
        else
            t->SetFontSize(*s);
    }
    if (auto c = ColorAttr(n, "color")) t->SetColor(*c);
    if (auto b = Flag(n, "bold")) t->SetBold(*b);
    // Comes after the bold attribute on purpose: a font declared with the bold face is bold even
    // with bold="false". A font the package does not declare has the face "sans" and changes
    // nothing.
    if (const std::string* f = n.Attr("font"); f && m_Pkg->FontFace(*f) == "bold") t->SetBold(true);
    if (auto l = Number(n, "leading")) t->SetLeading(*l);
    if (auto s = Flag(n, "singleLine")) t->SetSingleLine(*s);
    if (auto a = Choice(n, "align", kAligns)) t->SetAlign(*a);
    if (auto a = Choice(n, "valign", kVAligns)) t->SetVerticalAlign(*a);
    if (auto a = Choice(n, "autoSize", kAutoSizes)) t->SetAutoSize(*a);
    // The colour may be left out: "2" is a black outline of size 2, and "2,#ff0000" a red one.
    // Without a comma, substr(0, npos) takes the whole string as the size.
    if (const std::string* o = n.Attr("outline")) {
        size_t comma = o->find(',');
        auto size = text::ParseFloat(o->substr(0, comma));
        auto color = comma == std::string::npos ? std::optional<Color>(Color{0, 0, 0, 255})
                                                : Color::Parse(o->substr(comma + 1));
        if (!size || !color)
            Fail(n, "outline=\"" + *o + "\" is not \"size,#colour\"");
        else
            t->SetOutline(*size, *color);
    }
    // Split at the second comma, since the offset is itself a pair. In "1,2,#000000" the commas
    // are at 1 and 3, so "1,2" is the offset and the text from 4 on is the colour. With fewer than
    // two commas both parts stay empty and the value is refused.
    if (const std::string* s = n.Attr("shadow")) {
        size_t c1 = s->find(',');
        size_t c2 = c1 == std::string::npos ? c1 : s->find(',', c1 + 1);
        auto off = c2 == std::string::npos ? std::nullopt : text::ParsePair(s->substr(0, c2));
        auto color = c2 == std::string::npos ? std::nullopt : Color::Parse(s->substr(c2 + 1));
        if (!off || !color)
            Fail(n, "shadow=\"" + *s + "\" is not \"dx,dy,#colour\"");
        else
            t->SetShadow(*off, *color);
    }
    if (auto* rt = dynamic_cast<RichTextField*>(t))
        if (auto c = ColorAttr(n, "linkColor")) rt->SetLinkColor(*c);
    if (const std::string* s = n.Attr("text")) t->SetText(*s);
}

// Sets what belongs to the kind of component and not to objects in general. It runs for an
// instance in another layout and, at the end of Build, for a component's own root, so an
// instance's values come later and win.
void PackageBuilder::Overrides(const LayoutNode& n, Object* o) {
    if (auto* b = dynamic_cast<Button*>(o)) {
        if (auto m = Choice(n, "mode", kButtonModes)) b->SetMode(*m);
        if (const std::string* t = n.Attr("title")) b->SetTitle(*t);
        if (const std::string* i = n.Attr("icon")) b->SetIcon(*i);
        if (auto s = Flag(n, "selected")) b->SetSelected(*s);
        if (auto e = Flag(n, "enabled")) b->SetEnabled(*e);
    } else if (auto* p = dynamic_cast<ProgressBar*>(o)) {
        // The range goes in before the value, so SetValue runs with the limits the layout asks for
        // and not with the defaults.
        if (auto v = Number(n, "min")) p->SetMin(*v);
        if (auto v = Number(n, "max")) p->SetMax(*v);
        if (auto v = Number(n, "value")) p->SetValue(*v);
        if (auto t = Choice(n, "titleType", kTitleTypes)) p->SetTitleType(*t);
    } else {
        // On any other component these attributes would have no effect, so they are refused. src
        // is not in the list because each instance needs it.
        for (std::string_view k :
             {"title", "icon", "selected", "mode", "enabled", "value", "min", "max", "titleType"})
            if (n.Attr(k))
                Fail(n, "attribute '" + std::string(k) + "' needs a button or progress bar component");
    }
}

// Reads one <gear> into the set this object keeps for the controller. The controller is looked up
// in the component that owns the layout, even for an object inside a group. Build creates the
// controllers before the children, so the lookup can succeed here.
void PackageBuilder::Gear(const LayoutNode& g, Object* o, Component* owner) {
    if (!OnlyAttrs(g, kGearAttrs)) return;
    const std::string* cname = g.Attr("controller");
    const std::string* kind = g.Attr("kind");
    if (!cname || !kind) return (void)Fail(g, "<gear> needs controller and kind");
    Controller* c = owner->GetController(*cname);
    if (!c) return (void)Fail(g, "no controller '" + *cname + "' in this component");
    // Finds a page by name first and only then by number. With pages "a,b,c" the reference "1" is
    // no name and means b, but a page actually called "1" would win. Gives a negative number after
    // recording the error when neither fits.
    auto page = [&](const LayoutNode& at, const std::string& p) -> int {
        int i = c->PageIndex(p);
        if (i < 0) {
            auto n = text::ParseInt(p);
            if (n && *n >= 0 && *n < c->PageCount()) i = *n;
        }
        if (i < 0) Fail(at, "controller '" + *cname + "' has no page '" + p + "'");
        return i;
    };
    GearSet& gs = o->GearFor(c);
    // There is no common way to ask an object for its colour, so the default for pages without a
    // color entry is taken from the two types that have one. For other objects it stays unset.
    if (auto* gr = dynamic_cast<Graph*>(o)) gs.defaultColor = gr->FillColor();
    if (auto* tf = dynamic_cast<TextField*>(o)) gs.defaultColor = tf->TextColor();
    // A negative time counts as 0, which means the change jumps.
    if (auto t = Number(g, "tween")) gs.tweenTime = std::max(0.0f, *t);
    const std::optional<GearKind> gearKind = Choice(g, "kind", kGearKinds);
    if (!gearKind) return;
    // A display gear lists the pages on which the object shows and needs no value per page. With
    // pages="a,c" on a controller of a, b and c the list becomes {0, 2}.
    if (*gearKind == GearKind::Display) {
        const std::string* pages = g.Attr("pages");
        if (!pages) return (void)Fail(g, "a display gear needs pages=\"a,b\"");
        std::vector<int> list;
        std::stringstream ss(*pages);
        std::string item;
        while (std::getline(ss, item, ',')) {
            int i = page(g, std::string(text::Trim(item)));
            if (i < 0) return;
            list.push_back(i);
        }
        // Assigned only after all names were found, so a bad name does not leave half a list.
        gs.displayPages = list;
        return;
    }
    for (const LayoutNode& p : g.children) {
        if (p.tag != "page") return (void)Fail(p, "<gear> holds only <page> elements");
        const std::string* pn = p.Attr("name");
        if (!pn) return (void)Fail(p, "<page> needs a name");
        int i = page(p, *pn);
        if (i < 0) return;
        switch (*gearKind) {
            case GearKind::XY:
            case GearKind::Size: {
                auto v = Pair(p, "value");
                // For a malformed value Pair has already recorded the exact reason, and Fail keeps
                // that first message; this one shows only when value= is absent.
                if (!v) return (void)Fail(p, "<page> of a " + *kind + " gear needs value=\"a,b\"");
                (*gearKind == GearKind::XY ? gs.xy : gs.size)[i] = *v;
                break;
            }
            case GearKind::Look: {
                // Starts from full alpha, not grayed and touchable. An attribute left out on a
                // page takes these values, not those of the object's own element.
                GearLook look;
                if (auto a = Number(p, "alpha")) look.alpha = *a;
                if (auto gr = Flag(p, "grayed")) look.grayed = *gr;
                if (auto t = Flag(p, "touchable")) look.touchable = *t;
                gs.look[i] = look;
                break;
            }
            case GearKind::Text: {
                const std::string* t = p.Attr("text");
                // A page without text= gets an empty string as its entry, which differs from
                // having no entry: only pages without one show the default text.
                gs.text[i] = t ? *t : "";
                break;
            }
            case GearKind::Icon: {
                const std::string* t = p.Attr("icon");
                gs.icon[i] = t ? *t : "";
                break;
            }
            case GearKind::Color: {
                auto col = ColorAttr(p, "color");
                if (!col) return (void)Fail(p, "<page> of a color gear needs color=\"#rrggbb\"");
                gs.color[i] = *col;
                break;
            }
            case GearKind::Display:  // its pages come from pages=, read above
                break;
        }
    }
}

std::shared_ptr<Object> PackageBuilder::Instance(const LayoutNode& n, int depth) {
    const std::string* src = n.Attr("src");
    if (!src) {
        Fail(n, "<" + n.tag + "> needs src=\"component name\"");
        return nullptr;
    }
    std::string name = *src;
    Package* pkg = m_Pkg;
    if (name.rfind("ui://", 0) == 0) {
        std::string rest = name.substr(5);
        size_t slash = rest.find('/');
        pkg = slash == std::string::npos ? nullptr : Packages::GetByName(rest.substr(0, slash));
        name = slash == std::string::npos ? rest : rest.substr(slash + 1);
        if (!pkg) {
            Fail(n, "src=\"" + *src + "\" names a package that is not loaded");
            return nullptr;
        }
    }
    auto it = pkg->m_Components.find(name);
    if (it == pkg->m_Components.end()) {
        Fail(n, "no component '" + name + "' in package " + pkg->Name());
        return nullptr;
    }
    // Depth rises by one for each instance inside another, while groups leave it as it is. A
    // component that contains itself, directly or through others, would recurse without end; this
    // stops it, and a longer honest chain meets the same limit.
    if (depth > 32) {
        Fail(n, "component '" + name + "' includes itself");
        return nullptr;
    }
    // The inner builder works for the component's own package, so the names in its layout are
    // looked up there.
    PackageBuilder inner(pkg, m_Error);
    // Taking over the flag keeps the first error from being overwritten by one inside the
    // instance. The shared counter makes the object limit hold for the whole tree and not for each
    // instance alone.
    inner.m_Failed = m_Failed;
    inner.m_Count = m_Count;
    auto obj = inner.Build(it->second, depth + 1);
    if (inner.Failed()) m_Failed = true;
    return obj;
}

// Builds one element and its gears. The order matters: count, find the element, check its
// attributes, build, then read the gears, so that a gear finds the object with its layout values
// already set.
std::shared_ptr<Object> PackageBuilder::Child(const LayoutNode& n, Component* owner, int depth) {
    // Counted before anything is made, so that layouts whose instances multiply stop early.
    if (++*m_Count > kMaxObjects) {
        Fail(n, "the component makes more than " + std::to_string(kMaxObjects) + " objects");
        return nullptr;
    }
    const Element* element = FindElement(n.tag);
    if (!element) {
        Fail(n, "unknown element <" + n.tag + ">");
        return nullptr;
    }
    if (!CheckAttrs(n, element->attrs)) return nullptr;
    std::shared_ptr<Object> obj = (this->*element->make)(n, owner, depth);
    if (!obj) return nullptr;
    // Groups deal with their children in their own builder, and lists refuse theirs there; any
    // other element with a child that is not a gear is reported here.
    for (const LayoutNode& c : n.children)
        if (c.tag == "gear")
            Gear(c, obj.get(), owner);
        else if (!element->ownChildren)
            Fail(c, "<" + n.tag + "> cannot hold <" + c.tag + ">");
    return obj;
}

std::shared_ptr<Object> PackageBuilder::MakeGraph(const LayoutNode& n, Component*, int) {
    auto g = Make<Graph>();
    // Without a shape, a colour alone draws a rectangle.
    if (auto shape = Choice(n, "shape", kShapes))
        g->SetShape(*shape);
    else if (!n.Attr("shape") && n.Attr("color"))
        g->SetShape(Graph::Shape::Rect);
    if (auto c = ColorAttr(n, "color")) g->SetFillColor(*c);
    if (auto c = ColorAttr(n, "color2")) g->SetFillColor2(*c);
    if (auto r = Number(n, "corner")) g->SetCorner(*r);
    // Unlike a text outline, a line needs both parts; a size without a colour is refused.
    if (const std::string* l = n.Attr("line")) {
        size_t comma = l->find(',');
        auto size = text::ParseFloat(l->substr(0, comma));
        auto color = comma == std::string::npos ? std::nullopt : Color::Parse(l->substr(comma + 1));
        if (!size || !color)
            Fail(n, "line=\"" + *l + "\" is not \"size,#colour\"");
        else
            g->SetLine(*size, *color);
    }
    Common(n, g.get());
    return g;
}

// Common runs last, after the picture has given its size, so that a size in the layout is the one
// that stays.
std::shared_ptr<Object> PackageBuilder::MakeImage(const LayoutNode& n, Component*, int) {
    auto img = Make<Image>();
    if (const std::string* p = n.Attr("picture")) {
        // A shared pointer, so the image can keep its picture when the package is replaced or
        // removed. After the error for an unknown name the item is null and the code goes on; the
        // failure discards the image later.
        auto item = Packages::FindPicturePtr(*p, m_Pkg);
        if (!item) Fail(n, "no picture '" + *p + "'");
        img->SetPicture(item);
        if (item && !n.Attr("size")) img->SetSize(item->size);
    }
    if (auto f = Choice(n, "fill", kFillMethods)) img->SetFillMethod(*f);
    // There are only two origins: any number other than 0 becomes 1.
    if (auto o = Number(n, "origin")) img->SetFillOrigin(*o != 0 ? 1 : 0);
    if (auto a = Number(n, "amount")) img->SetFillAmount(*a);
    if (auto c = ColorAttr(n, "color")) img->SetColor(*c);
    Common(n, img.get());
    return img;
}

std::shared_ptr<Object> PackageBuilder::MakeLoader(const LayoutNode& n, Component*, int) {
    auto l = Make<Loader>();
    // Set before the url, because the loader looks up plain picture names through its owner
    // package.
    l->SetOwnerPackage(m_Pkg);
    if (auto f = Choice(n, "fill", kLoaderFills)) l->SetFill(*f);
    if (auto c = ColorAttr(n, "color")) l->SetColor(*c);
    if (const std::string* u = n.Attr("url")) {
        // An empty url is allowed and means no picture yet. A name that is given is checked now,
        // so that a wrong one is refused when the package loads.
        if (!u->empty() && !Packages::FindPicture(*u, m_Pkg)) Fail(n, "no picture '" + *u + "'");
        l->SetUrl(*u);
    }
    Common(n, l.get());
    return l;
}

// One builder for both text elements; the tag decides the class. Common comes first, so the size
// and position are set before TextProps sets the font and the text.
std::shared_ptr<Object> PackageBuilder::MakeText(const LayoutNode& n, Component*, int) {
    const bool plain = n.tag == "text";
    std::shared_ptr<TextField> t = plain ? Make<TextField>() : Make<RichTextField>();
    if (plain && n.Attr("linkColor")) Fail(n, "linkColor belongs on <richtext>");
    Common(n, t.get());
    TextProps(n, t.get());
    return t;
}

std::shared_ptr<Object> PackageBuilder::MakeInput(const LayoutNode& n, Component*, int) {
    auto t = Make<TextInput>();
    Common(n, t.get());
    TextProps(n, t.get());
    // The layout's text is the prompt of the empty field.
    t->SetPrompt(t->Text());
    // Clamped before the cast, because a negative float has no defined value as a size_t: 0
    // becomes 1, 5000 becomes 1024, and a fraction is cut off.
    if (auto m = Number(n, "maxLength")) t->SetMaxLength(static_cast<size_t>(std::clamp(*m, 1.0f, 1024.0f)));
    return t;
}

// The members become children of the group, but the owner stays the surrounding component, so
// their gears use its controllers. The depth does not grow, as a group includes no other
// component.
std::shared_ptr<Object> PackageBuilder::MakeGroup(const LayoutNode& n, Component* owner, int depth) {
    auto g = Make<Group>();
    Common(n, g.get());
    Children(n, g.get(), owner, depth);
    return g;
}

// The component is built completely first; then the attributes of this element replace what its
// root had set. That is how one component can appear with different names, sizes and titles.
std::shared_ptr<Object> PackageBuilder::MakeInstance(const LayoutNode& n, Component*, int depth) {
    auto obj = Instance(n, depth);
    if (!obj) return nullptr;
    Common(n, obj.get());
    Overrides(n, obj.get());
    return obj;
}

std::shared_ptr<Object> PackageBuilder::MakeList(const LayoutNode& n, Component*, int) {
    auto l = Make<List>();
    l->SetOwnerPackage(m_Pkg);
    if (auto layout = Choice(n, "layout", kListLayouts)) l->SetLayout(*layout);
    // An absent gap is 0.
    l->SetGaps(Number(n, "lineGap").value_or(0), Number(n, "columnGap").value_or(0));
    if (const std::string* m = n.Attr("margin")) {
        float v[4];
        std::stringstream ss(*m);
        std::string part;
        int count = 0;
        // Count doubles as an error mark: 5 means a bad number or too many of them. "1,2,3" ends
        // with 3 and is refused, and in "1,2,3,4,5" the fifth part sets 5. Only a count of exactly
        // 4 goes on, and then all of v has been filled.
        while (std::getline(ss, part, ',') && count < 5) {
            auto f = text::ParseFloat(part);
            if (!f || count >= 4) {
                count = 5;
                break;
            }
            v[count++] = *f;
        }
        if (count != 4)
            Fail(n, "margin=\"" + *m + "\" is not \"left,top,right,bottom\"");
        else
            l->SetMargin(v[0], v[1], v[2], v[3]);
    }
    if (const std::string* item = n.Attr("item")) {
        std::string name = *item;
        if (name.rfind("ui://", 0) != 0 && !m_Pkg->HasComponent(name))
            Fail(n, "no component '" + name + "' for the list's items");
        l->SetDefaultItem(name);
    }
    if (auto sel = Choice(n, "selection", kSelections)) l->SetSelection(*sel);
    if (auto s = Number(n, "scrollStep")) l->GetScrollPane()->SetScrollStep(*s);
    // Comes after the item is set, since a virtual list makes its objects from that component;
    // without one the layout is refused.
    if (auto v = Flag(n, "virtual"); v && *v) {
        if (!n.Attr("item")) Fail(n, "a virtual list needs item=\"component name\"");
        l->SetVirtual();
    }
    Common(n, l.get());
    // Child leaves the children of a list to this builder, so stray ones are refused here. The
    // gears are read by Child once the list is returned.
    for (const LayoutNode& c : n.children)
        if (c.tag != "gear") Fail(c, "a <list> holds only <gear> elements; its items come from item=");
    return l;
}

// Adds the objects in file order. Controllers, transitions and gears are passed over because Build
// and Child read them in steps of their own.
void PackageBuilder::Children(const LayoutNode& parentNode, Object* parent, Component* owner, int depth) {
    for (const LayoutNode& c : parentNode.children) {
        // After the first failure the tree is going to be discarded, so no more objects are made.
        if (m_Failed) return;
        if (c.tag == "controller" || c.tag == "transition" || c.tag == "gear") continue;
        auto obj = Child(c, owner, depth);
        if (obj) parent->AddChild(std::move(obj));
    }
}

// Reads one <transition>. It has to run after the children were added, because ResolveTargets at
// the end looks for them by name.
void PackageBuilder::TransitionDef(const LayoutNode& n, Component* c) {
    if (!OnlyAttrs(n, kTransitionAttrs)) return;
    const std::string* name = n.Attr("name");
    if (!name || name->empty()) return (void)Fail(n, "<transition> needs a name");
    Transition* t = c->AddTransition(*name);
    // autoPlayTimes counts only together with autoPlay="true"; left out, it is -1.
    if (auto a = Flag(n, "autoPlay"); a && *a) {
        auto times = Number(n, "autoPlayTimes").value_or(-1);
        t->SetAutoPlay(true, static_cast<int>(times));
    }
    for (const LayoutNode& i : n.children) {
        if (i.tag != "item") return (void)Fail(i, "<transition> holds only <item> elements");
        if (!OnlyAttrs(i, kItemAttrs)) return;
        TransitionItem item;
        item.line = i.line;
        item.time = Number(i, "time").value_or(0);
        item.duration = Number(i, "duration").value_or(0);
        if (item.time < 0 || item.duration < 0 || item.time > 3600 || item.duration > 3600)
            return (void)Fail(i, "time and duration must lie between 0 and 3600 seconds");
        if (const std::string* target = i.Attr("target")) item.targetName = *target;
        const std::string* type = i.Attr("type");
        if (!type) return (void)Fail(i, "<item> needs type=\"xy|size|scale|alpha|visible|pivot\"");
        const std::optional<TransitionProp> prop = Choice(i, "type", kTransitionProps);
        if (!prop) return;
        item.prop = *prop;
        // Alpha and visible take one value, the other properties two. Both kinds are stored in a
        // Vec2, and a single value sits in x.
        const bool single = item.prop == TransitionProp::Alpha || item.prop == TransitionProp::Visible;
        // Reads from= or to= in the form the property needs: for alpha "0.5" gives {0.5, 0}, for
        // visible "true" gives {1, 0}, and for xy "10,20" gives {10, 20}. Absent gives nothing
        // without an error.
        auto value = [&](std::string_view key) -> std::optional<Vec2> {
            const std::string* v = i.Attr(key);
            if (!v) return std::nullopt;
            if (item.prop == TransitionProp::Visible) {
                if (*v == "true") return Vec2{1, 0};
                if (*v == "false") return Vec2{0, 0};
                Fail(i, std::string(key) + "=\"" + *v + "\" is neither true nor false");
                return std::nullopt;
            }
            if (single) {
                auto f = text::ParseFloat(*v);
                if (!f) Fail(i, std::string(key) + "=\"" + *v + "\" is not a number");
                return f ? std::optional<Vec2>(Vec2{*f, 0}) : std::nullopt;
            }
            auto p = text::ParsePair(*v);
            if (!p) Fail(i, std::string(key) + "=\"" + *v + "\" is not two numbers \"a,b\"");
            return p;
        };
        auto to = value("to");
        // Nothing came back either because to= is absent or because it was malformed. In the
        // second case the reason is already recorded, so only the first needs a message.
        if (!to) return (void)(m_Failed ? false : Fail(i, "<item> needs to=\"...\""));
        item.to = *to;
        // Optional: an item without from= is left with no start value of its own.
        item.from = value("from");
        if (const std::string* e = i.Attr("ease")) {
            auto ease = EaseFromName(*e);
            if (!ease) return (void)Fail(i, "ease=\"" + *e + "\" is not a known ease");
            item.ease = *ease;
        }
        t->AddItem(item);
    }
    std::string missing;
    if (!t->ResolveTargets(&missing)) Fail(n, "transition '" + *name + "' names no child '" + missing + "'");
}

// Builds a component in an order its parts depend on: the controllers, then the children whose
// gears name them, then the transitions that name the children. After that the controllers are
// applied, the component gets its own construction step, the root's overrides are set, and
// transitions marked autoPlay start.
std::shared_ptr<Object> PackageBuilder::Build(const LayoutNode& def, int depth) {
    if (!OnlyAttrs(def, kRootAttrs)) return nullptr;
    std::shared_ptr<Component> c;
    // An absent extends= means a plain component; a wrong name gives nothing and has already
    // recorded its error.
    const std::optional<ComponentBase> base =
        def.Attr("extends") ? Choice(def, "extends", kComponentBases) : ComponentBase::None;
    if (!base) return nullptr;
    switch (*base) {
        case ComponentBase::None:
            c = Make<Component>();
            break;
        case ComponentBase::Button:
            c = Make<Button>();
            break;
        case ComponentBase::Progress:
            c = Make<ProgressBar>();
            break;
    }
    c->SetOwnerPackage(m_Pkg);
    const std::string* name = def.Attr("name");
    c->SetSourceName(name ? *name : "");
    c->SetName(name ? *name : "");
    if (auto s = Pair(def, "size")) c->SetSize(*s);
    if (auto p = Pair(def, "pivot")) c->SetPivot(p->x, p->y);
    if (auto o = Flag(def, "opaque")) c->SetOpaque(*o);
    if (auto cl = Flag(def, "clip")) c->SetClipping(*cl);
    // A pass of its own ahead of the children, so a controller may stand anywhere in the file,
    // even below the objects whose gears use it.
    for (const LayoutNode& n : def.children) {
        if (n.tag != "controller") continue;
        if (!OnlyAttrs(n, kControllerAttrs)) return nullptr;
        const std::string* cn = n.Attr("name");
        const std::string* pages = n.Attr("pages");
        if (!cn || !pages) {
            Fail(n, "<controller> needs name and pages=\"a,b,c\"");
            return nullptr;
        }
        std::vector<std::string> list;
        std::stringstream ss(*pages);
        std::string p;
        while (std::getline(ss, p, ',')) list.emplace_back(text::Trim(p));
        Controller* ctrl = c->AddController(*cn, list);
        if (const std::string* sel = n.Attr("selected")) {
            int i = ctrl->PageIndex(*sel);
            // Not a page name, so it is tried as a number. -2 stands for neither: it has to differ
            // from -1, which is accepted below as no page selected. With three pages, -1 to 2
            // pass, while "3" and "foo" are refused.
            if (i < 0) i = text::ParseInt(*sel).value_or(-2);
            if (i < -1 || i >= ctrl->PageCount()) {
                Fail(n, "selected=\"" + *sel + "\" is no page of controller '" + *cn + "'");
                return nullptr;
            }
            // No child exists yet; ApplyAllControllers below brings the chosen page to the
            // objects.
            ctrl->SetSelectedIndexQuiet(i);
        }
    }
    Children(def, c.get(), c.get(), depth);
    for (const LayoutNode& n : def.children)
        if (n.tag == "transition") TransitionDef(n, c.get());
    // Errors so far may have left objects out or at defaults, so the half-built tree is dropped
    // before controllers and transitions act on it.
    if (m_Failed) return nullptr;
    c->ApplyAllControllers();
    c->ConstructFromPackage();
    Overrides(def, c.get());
    // This comes last, so that a transition starts from the finished state of the component. It
    // also happens in the trial build that Load makes.
    for (const auto& t : c->Transitions())
        if (t->AutoPlay()) t->Play({}, t->AutoPlayTimes());
    return c;
}

// ------------------------------------------------------------------ Package

const PictureItem* Package::GetPicture(std::string_view name) const {
    // The pointer is borrowed from the package; a user that may outlive the package takes
    // PicturePtr instead.
    return PicturePtr(name).get();
}

std::shared_ptr<const PictureItem> Package::PicturePtr(std::string_view name) const {
    auto it = m_Pictures.find(name);
    return it == m_Pictures.end() ? nullptr : it->second;
}

std::vector<std::string> Package::ComponentNames() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : m_Components) out.push_back(k);
    return out;
}

std::vector<std::string> Package::PictureNames() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : m_Pictures) out.push_back(k);
    return out;
}

// A font name the package does not declare is not an error: it falls back to "sans".
std::string Package::FontFace(std::string_view fontName) const {
    auto it = m_Fonts.find(fontName);
    return it == m_Fonts.end() ? "sans" : it->second;
}

// Makes a new, independent object tree on each call. Nothing is thrown on failure: the reason is
// logged and the result is null, so callers must check it.
std::shared_ptr<Object> Package::CreateObject(std::string_view name) {
    auto it = m_Components.find(name);
    if (it == m_Components.end()) {
        Log::Error("package " + m_Name + " has no component " + std::string(name));
        return nullptr;
    }
    std::string error;
    // While this scope lasts, GetByName finds this very package under its name, even when another
    // of that name is registered.
    Building building(this);
    PackageBuilder b(this, &error);
    auto obj = b.Build(it->second, 0);
    if (!obj) Log::Error("package " + m_Name + ": " + error);
    return obj;
}

// Reads the manifest and the files it names and returns a complete package or null with the first
// error. The map is only read: layouts are parsed and picture bytes copied, so the caller may drop
// it afterwards. The package is not registered here.
std::unique_ptr<Package> Package::Load(const std::map<std::string, std::string>& files, std::string* error) {
    std::string dummy;
    // The caller may pass null; pointing to a local string spares each later step the test.
    if (!error) error = &dummy;
    auto it = files.find("package.xml");
    if (it == files.end()) {
        *error = "package.xml: missing";
        return nullptr;
    }
    LayoutNode root;
    if (!ParseXml("package.xml", it->second, &root, error)) return nullptr;
    if (root.tag != "package") {
        *error = Where(root) + "the root element must be <package>";
        return nullptr;
    }
    auto pkg = std::make_unique<Package>();
    const std::string* name = root.Attr("name");
    if (!name || name->empty()) {
        *error = Where(root) + "<package> needs a name";
        return nullptr;
    }
    pkg->m_Name = *name;
    // Returns a null pointer constant, which converts to the empty unique_ptr, so a check can
    // report and leave in one statement.
    auto fail = [&](const LayoutNode& n, const std::string& what) {
        *error = Where(n) + what;
        return nullptr;
    };
    // Components are only parsed in this loop and built after it, so a layout may use pictures,
    // fonts and components that the manifest lists further down.
    for (const LayoutNode& n : root.children) {
        if (n.tag == "font") {
            const std::string* fn = n.Attr("name");
            const std::string* face = n.Attr("face");
            if (!fn || !face) return fail(n, "<font> needs name and face");
            if (*face != "sans" && *face != "bold" && *face != "cjk")
                return fail(n, "face=\"" + *face + "\" is not sans, bold or cjk");
            pkg->m_Fonts[*fn] = *face;
        } else if (n.tag == "picture") {
            PictureItem p;
            p.package = pkg->m_Name;
            // Checked against a list, as in the layouts, so that a misspelt attribute is reported
            // with its line.
            for (const auto& [k, v] : n.attrs)
                if (k != "name" && k != "file" && k != "emoji" && k != "badge" && k != "tint" && k != "size")
                    return fail(n, "unknown attribute '" + k + "' on <picture>");
            const std::string* pn = n.Attr("name");
            if (!pn || pn->empty()) return fail(n, "<picture> needs a name");
            p.name = *pn;
            if (pkg->m_Pictures.count(p.name)) return fail(n, "picture '" + p.name + "' is defined twice");
            const std::string* file = n.Attr("file");
            const std::string* emoji = n.Attr("emoji");
            for (const LayoutNode& l : n.children) {
                if (l.tag != "layer")
                    return fail(l, "<picture> holds only <layer> elements, not <" + l.tag + ">");
                for (const auto& [k, v] : l.attrs)
                    if (k != "emoji" && k != "xy" && k != "size" && k != "rotate" && k != "flip" &&
                        k != "tint" && k != "stretch" && k != "paint")
                        return fail(l, "unknown attribute '" + k + "' on <layer>");
                PictureLayer layer;
                const std::string* le = l.Attr("emoji");
                if (!le || le->empty()) return fail(l, "<layer> needs an emoji");
                layer.emoji = *le;
                // Places are in hundredths of the picture's side: xy="10,20" size="50,50".
                if (const std::string* xy = l.Attr("xy")) {
                    auto v = text::ParsePair(*xy);
                    if (!v || v->x < -100 || v->y < -100 || v->x > 200 || v->y > 200)
                        return fail(l,
                                    "xy=\"" + *xy + "\" is not a place \"x,y\" in hundredths of the picture");
                    // Stored as a fraction of the side: xy="10,20" becomes 0.1 and 0.2. Places
                    // from -100 to 200 are accepted, so a layer may reach past the edge.
                    layer.box.x = v->x / 100;
                    layer.box.y = v->y / 100;
                }
                if (const std::string* sz = l.Attr("size")) {
                    auto v = text::ParsePair(*sz);
                    if (!v || v->x <= 0 || v->y <= 0 || v->x > 300 || v->y > 300)
                        return fail(
                            l, "size=\"" + *sz + "\" is not a size \"w,h\" in hundredths of the picture");
                    // Also a fraction: size="50,50" is half of each side, and up to 300, three
                    // times the side, is allowed. Zero is refused.
                    layer.box.w = v->x / 100;
                    layer.box.h = v->y / 100;
                }
                if (const std::string* r = l.Attr("rotate")) {
                    auto v = text::ParseFloat(*r);
                    if (!v || *v < -360 || *v > 360)
                        return fail(l, "rotate=\"" + *r + "\" is not an angle in degrees");
                    layer.rotate = *v;
                }
                if (const std::string* f = l.Attr("flip")) {
                    if (*f != "true" && *f != "false")
                        return fail(l, "flip=\"" + *f + "\" is not true or false");
                    layer.flip = *f == "true";
                }
                if (const std::string* f = l.Attr("stretch")) {
                    if (*f != "true" && *f != "false")
                        return fail(l, "stretch=\"" + *f + "\" is not true or false");
                    layer.stretch = *f == "true";
                }
                if (const std::string* t = l.Attr("paint")) {
                    layer.paint = Color::Parse(*t);
                    // Color::Parse gives an empty result for a malformed colour, which would look
                    // the same as no paint at all, so it is tested right after the assignment.
                    if (!layer.paint) return fail(l, "paint=\"" + *t + "\" is not a colour \"#rrggbb\"");
                }
                if (const std::string* t = l.Attr("tint")) {
                    layer.tint = Color::Parse(*t);
                    if (!layer.tint) return fail(l, "tint=\"" + *t + "\" is not a colour \"#rrggbb\"");
                }
                p.layers.push_back(std::move(layer));
            }
            if (!p.layers.empty() && file) return fail(n, "a <picture> of layers has no file");
            if (!p.layers.empty() && emoji) return fail(n, "a <picture> of layers has no emoji of its own");
            // True when both are given and when neither is. With the two checks before it, a
            // picture has exactly one source: layers, a file or an emoji.
            if (p.layers.empty() && (file != nullptr) == (emoji != nullptr))
                return fail(n, "<picture> needs either file or emoji");
            if (file) {
                auto f = files.find(*file);
                if (f == files.end()) return fail(n, "picture file '" + *file + "' is missing");
                p.source = PictureItem::Source::File;
                p.file = *file;
                p.bytes = f->second;
                // The size comes from the header alone; the pixels are not decoded here, so this
                // is no proof that the rest of the image is readable.
                auto size = PngSize(p.bytes);
                if (!size) return fail(n, "picture file '" + *file + "' is not a PNG image");
                p.size = *size;
            } else {
                // A picture of layers gets this source as well. Its own emoji is then empty and
                // the layers hold the content, which is why the test for an empty emoji applies
                // only when the attribute is present.
                p.source = PictureItem::Source::Emoji;
                p.emoji = emoji ? *emoji : std::string();
                if (emoji && p.emoji.empty()) return fail(n, "emoji=\"\" is empty");
                if (const std::string* b = n.Attr("badge")) p.badge = *b;
            }
            if (const std::string* t = n.Attr("tint")) {
                p.tint = Color::Parse(*t);
                if (!p.tint) return fail(n, "tint=\"" + *t + "\" is not a colour \"#rrggbb\"");
            }
            // Comes after the file's own size, so a size in the manifest wins over that of the
            // PNG.
            if (const std::string* s = n.Attr("size")) {
                auto sz = text::ParsePair(*s);
                if (!sz || sz->x <= 0 || sz->y <= 0 || sz->x > 4096 || sz->y > 4096)
                    return fail(n, "size=\"" + *s + "\" is not a size \"w,h\"");
                p.size = *sz;
            }
            // Taken after all checks. A package that is loaded again gets new ids, so its pictures
            // are not mistaken for those of the one it replaces.
            p.id = NextPictureId();
            // Copied first because the next line moves p away: the right side of an assignment is
            // evaluated before the left, so p.name would already be empty as the key.
            std::string key = p.name;
            pkg->m_Pictures[key] = std::make_shared<PictureItem>(std::move(p));
        } else if (n.tag == "component") {
            const std::string* file = n.Attr("file");
            if (!file) return fail(n, "<component> in package.xml needs file=\"name.xml\"");
            auto f = files.find(*file);
            if (f == files.end()) return fail(n, "component file '" + *file + "' is missing");
            LayoutNode comp;
            // ParseXml has filled the error with the component file's own name and line, so it is
            // passed on unchanged.
            if (!ParseXml(*file, f->second, &comp, error)) return nullptr;
            if (comp.tag != "component") return fail(comp, "the root element must be <component>");
            const std::string* cn = comp.Attr("name");
            if (!cn || cn->empty()) return fail(comp, "<component> needs a name");
            if (pkg->m_Components.count(*cn)) return fail(comp, "component '" + *cn + "' is defined twice");
            // cn points into comp. That is fine here, because std::move is only a cast and the key
            // is read before the assignment empties comp.
            pkg->m_Components[*cn] = std::move(comp);
        } else {
            return fail(n, "unknown element <" + n.tag + "> in <package>");
        }
    }
    // Build every component once, so that a broken layout is refused here and not later on screen.
    Building building(pkg.get());
    for (const auto& [cn, def] : pkg->m_Components) {
        PackageBuilder b(pkg.get(), error);
        auto obj = b.Build(def, 0);
        if (!obj) return nullptr;
        // The trial object is not kept. Dispose ends it properly, as Build may already have
        // started its autoPlay transitions.
        obj->Dispose();
    }
    return pkg;
}

// ------------------------------------------------------------------ registry

namespace {
// Created on first use. The order is the order of loading, which is also the search order for
// plain names. The packages are held by pointer, so a Package* stays valid when the vector grows
// and ends only when the package is replaced or removed.
std::vector<std::unique_ptr<Package>>& Registry() {
    static std::vector<std::unique_ptr<Package>> packages;
    return packages;
}

// Starts at 1, so 0 is never handed out.
uint64_t NextPictureId() {
    static uint64_t nextId = 1;
    return nextId++;
}

// Kept after SetCaptions so that packages registered later get the same texts.
std::map<std::string, std::string, std::less<>>& Captions() {
    static std::map<std::string, std::string, std::less<>> captions;
    return captions;
}

// Puts the captions in before anything can be created from the package, then makes it findable. A
// package of the same name is destroyed, so raw pointers to it end here, while pictures held
// through shared pointers live on. The new one goes to the end of the search order even when it
// replaces an early one.
Package* Register(std::unique_ptr<Package> pkg) {
    pkg->TranslateCaptions(Captions());
    auto& reg = Registry();
    std::erase_if(reg, [&](const auto& p) { return p->Name() == pkg->Name(); });
    reg.push_back(std::move(pkg));
    return reg.back().get();
}
}  // namespace

// Unpacks a bundle, loads it and registers the result. The registry is touched only at the very
// end, so a broken bundle leaves an older package of the same name in use. origin only labels the
// error, which goes to the log and, if wanted, to the caller.
Package* Packages::AddPackageFromBytes(std::string_view data, std::string* error, std::string_view origin) {
    std::string err;
    std::map<std::string, std::string> files;
    if (!bundle::Read(data, &files, &err)) {
        err = std::string(origin) + ": " + err;
        if (error) *error = err;
        Log::Error("ui package " + err);
        return nullptr;
    }
    auto pkg = Package::Load(files, &err);
    if (!pkg) {
        err = std::string(origin) + ": " + err;
        if (error) *error = err;
        Log::Error("ui package " + err);
        return nullptr;
    }
    return Register(std::move(pkg));
}

Package* Packages::AddPackage(const std::string& path, std::string* error) {
    // 256 shifted left by 20 is 268435456 bytes, or 256 MiB; a larger file is refused.
    constexpr uint64_t kMaxBundleBytes = uint64_t{256} << 20;
    AssetFiles::Read read = AssetFiles::ReadAll(path, kMaxBundleBytes);
    if (read.status != AssetFiles::Status::Ok) {
        std::string err = path + (read.status == AssetFiles::Status::TooLarge ? ": the bundle is too large"
                                                                              : ": cannot open the bundle");
        if (error) *error = err;
        Log::Error("ui package " + err);
        return nullptr;
    }
    return AddPackageFromBytes(std::string(read.bytes.begin(), read.bytes.end()), error, path);
}

Package* Packages::AddPackageFromDirectory(const std::string& dir, std::string* error) {
    std::string err;
    std::map<std::string, std::string> files;
    std::unique_ptr<Package> pkg;
    // Load runs only when the sources were collected. If either step fails, pkg stays null and err
    // holds the reason of that step, so one branch below serves both.
    if (bundle::CollectSources(dir, &files, &err)) pkg = Package::Load(files, &err);
    if (!pkg) {
        // The message starts with a file name, so joining it with a slash gives a full path, as in
        // "dir/package.xml:3: ...".
        err = dir + "/" + err;
        if (error) *error = err;
        Log::Error("ui package " + err);
        return nullptr;
    }
    return Register(std::move(pkg));
}

// Writes the translations into the kept layouts, so they show in objects created from now on and
// not in those already built. The old text is overwritten: a key missing from a later table keeps
// the text it has now.
void Package::TranslateCaptions(const std::map<std::string, std::string, std::less<>>& texts) {
    if (texts.empty()) return;
    for (auto& [name, root] : m_Components)
        captions::ForEachCaption(name, root, [&](const std::string& key, std::string& value, LayoutNode&) {
            auto it = texts.find(key);
            if (it != texts.end()) value = it->second;
        });
}

// Adds a picture without a manifest. An existing name is refused, not replaced. An empty tint
// means none, and the picture enters the package only after all checks passed.
bool Package::AddEmojiPicture(const std::string& name, const std::string& emoji, const std::string& badge,
                              const std::string& tint, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = why;
        return false;
    };
    if (name.empty() || emoji.empty()) return fail("a picture needs a name and an emoji");
    if (m_Pictures.count(name)) return fail("the package already has a picture named " + name);
    PictureItem p;
    p.package = m_Name;
    p.name = name;
    p.source = PictureItem::Source::Emoji;
    p.emoji = emoji;
    p.badge = badge;
    if (!tint.empty()) {
        p.tint = Color::Parse(tint);
        if (!p.tint) return fail("tint=\"" + tint + "\" is not a colour \"#rrggbb\"");
    }
    p.id = NextPictureId();
    m_Pictures[name] = std::make_shared<PictureItem>(std::move(p));
    return true;
}

// Replaces the whole table and applies it to the packages already loaded; later ones receive it in
// Register.
void Packages::SetCaptions(std::map<std::string, std::string, std::less<>> texts) {
    Captions() = std::move(texts);
    for (auto& p : Registry()) p->TranslateCaptions(Captions());
}

// The package being built comes first. This lets a layout refer to its own package by its full
// name before it is registered, and keeps an older package of that name from answering for it.
Package* Packages::GetByName(std::string_view name) {
    if (g_Building && g_Building->Name() == name) return g_Building;
    for (auto& p : Registry())
        if (p->Name() == name) return p.get();
    return nullptr;
}

// Destroys the package; a name that is not loaded changes nothing. Objects made from it remember
// only its name, so they find no package afterwards.
void Packages::RemovePackage(std::string_view name) {
    std::erase_if(Registry(), [&](const auto& p) { return p->Name() == name; });
}

void Packages::RemoveAll() {
    Registry().clear();
}

std::vector<std::string> Packages::Names() {
    std::vector<std::string> out;
    for (auto& p : Registry()) out.push_back(p->Name());
    return out;
}

std::shared_ptr<Object> Packages::CreateObject(std::string_view package, std::string_view component) {
    Package* p = GetByName(package);
    if (!p) {
        Log::Error("ui package " + std::string(package) + " is not loaded");
        return nullptr;
    }
    return p->CreateObject(component);
}

namespace {
bool SplitUrl(std::string_view url, std::string_view* pkg, std::string_view* name) {
    if (url.rfind("ui://", 0) != 0) return false;
    url.remove_prefix(5);
    size_t slash = url.find('/');
    if (slash == std::string_view::npos) return false;
    *pkg = url.substr(0, slash);
    *name = url.substr(slash + 1);
    return true;
}
}  // namespace

// A full url looks only in the package it names. A plain name is tried in the owner first and then
// in the loaded packages in their order, so the owner's component wins over one of the same name
// elsewhere.
std::shared_ptr<Object> Packages::CreateObject(std::string_view url, Package* owner) {
    std::string_view pkg, name;
    if (SplitUrl(url, &pkg, &name)) return CreateObject(pkg, name);
    // Asking HasComponent first avoids the error that CreateObject logs for a name it does not
    // have.
    if (owner && owner->HasComponent(url)) return owner->CreateObject(url);
    for (auto& p : Registry())
        if (p->HasComponent(url)) return p->CreateObject(url);
    Log::Error("no ui package has a component " + std::string(url));
    return nullptr;
}

std::string Packages::ItemUrl(std::string_view package, std::string_view item) {
    return "ui://" + std::string(package) + "/" + std::string(item);
}

const PictureItem* Packages::FindPicture(std::string_view url, const Package* owner) {
    // The shared pointer ends with this statement, so the raw one is good only while the package
    // still holds the picture.
    return FindPicturePtr(url, owner).get();
}

// Searches in the same order as CreateObject does for a url. Finding nothing is not logged here;
// the caller decides whether that is an error.
std::shared_ptr<const PictureItem> Packages::FindPicturePtr(std::string_view url, const Package* owner) {
    std::string_view pkg, name;
    if (SplitUrl(url, &pkg, &name)) {
        Package* p = GetByName(pkg);
        return p ? p->PicturePtr(name) : nullptr;
    }
    if (owner)
        if (auto item = owner->PicturePtr(url)) return item;
    for (auto& p : Registry())
        if (auto item = p->PicturePtr(url)) return item;
    return nullptr;
}

// ------------------------------------------------------------------ bundle

namespace bundle {

namespace {
// A bundle is these 8 bytes, the number of files, and then for each file the name's length, the
// name, the data's length and the data. The numbers are 32-bit with the lowest byte first.
constexpr char kMagic[8] = {'E', 'W', 'U', 'I', 'P', 'K', 'G', '1'};
void PutU32(std::string& out, uint32_t v) {
    // Shifting byte by byte gives the same file on any machine: 258 is written as 02 01 00 00.
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
bool GetU32(std::string_view data, size_t* at, uint32_t* v) {
    // The size is tested first because it is unsigned: with fewer than 4 bytes, size - 4 would
    // wrap to a huge number and let the read through. On failure the position does not move.
    if (data.size() < 4 || *at > data.size() - 4) return false;
    *v = 0;
    for (int i = 0; i < 4; ++i)
        *v |= static_cast<uint32_t>(static_cast<unsigned char>(data[*at + i])) << (8 * i);
    *at += 4;
    return true;
}
}  // namespace

// The map is sorted by name, so the same files give the same bytes each time. Lengths are stored
// in 32 bits, so a name or a file has to be smaller than 4 GiB.
std::string Write(const std::map<std::string, std::string>& files) {
    // The length is given because the array has no terminating zero.
    std::string out(kMagic, sizeof kMagic);
    PutU32(out, static_cast<uint32_t>(files.size()));
    for (const auto& [name, data] : files) {
        PutU32(out, static_cast<uint32_t>(name.size()));
        out += name;
        PutU32(out, static_cast<uint32_t>(data.size()));
        out += data;
    }
    return out;
}

// Reads what Write made, checking each length against the bytes that are left before using it. On
// failure the map may already hold the earlier entries, so the caller must not use it.
bool Read(std::string_view data, std::map<std::string, std::string>* files, std::string* error) {
    if (data.size() < sizeof kMagic || std::memcmp(data.data(), kMagic, sizeof kMagic) != 0) {
        *error = "not a ui package bundle";
        return false;
    }
    size_t at = sizeof kMagic;
    uint32_t count = 0;
    if (!GetU32(data, &at, &count)) {
        *error = "bundle is truncated";
        return false;
    }
    // Each entry takes at least its two length fields, so the count cannot exceed this.
    if (count > (data.size() - at) / 8) {
        *error = "bundle claims " + std::to_string(count) + " files but is too short for them";
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t nlen = 0, dlen = 0;
        // The position never passes the end, so size - at cannot wrap, and comparing the length
        // with what is left avoids a sum that might overflow.
        if (!GetU32(data, &at, &nlen) || nlen > data.size() - at) {
            *error = "bundle is truncated in entry " + std::to_string(i);
            return false;
        }
        std::string name(data.substr(at, nlen));
        at += nlen;
        if (!GetU32(data, &at, &dlen) || dlen > data.size() - at) {
            *error = "bundle is truncated in " + name;
            return false;
        }
        // The same rule as for a package folder: no empty name, no leading slash and no "..",
        // which also refuses a harmless name such as "a..b.png".
        if (name.empty() || name.find("..") != std::string::npos || name[0] == '/') {
            *error = "bundle holds a bad file name";
            return false;
        }
        (*files)[name] = std::string(data.substr(at, dlen));
        at += dlen;
    }
    // The entries must fill the bundle exactly; leftover bytes mean that the count or a length
    // does not match the content.
    if (at != data.size()) {
        *error = "bundle has " + std::to_string(data.size() - at) + " bytes after its last file";
        return false;
    }
    return true;
}

// Gathers the manifest and the files it names into the same kind of map that Read fills, so Load
// need not know where a package came from. Mistakes in the XML are not reported here but left to
// Load, which knows the lines.
bool CollectSources(const std::string& dir, std::map<std::string, std::string>* files, std::string* error) {
    namespace fs = std::filesystem;
    auto read = [&](const std::string& rel) -> bool {
        // Only files inside the package folder belong to it.
        if (rel.empty() || rel.find("..") != std::string::npos || rel[0] == '/') {
            *error = "package.xml: file name '" + rel + "' leaves the package folder";
            return false;
        }
        std::ifstream in(fs::path(dir) / rel, std::ios::binary);
        if (!in) return true;  // reported by the package reader with its line
        std::stringstream ss;
        ss << in.rdbuf();
        (*files)[rel] = ss.str();
        return true;
    };
    if (!fs::is_regular_file(fs::path(dir) / "package.xml")) {
        *error = "package.xml: missing";
        return false;
    }
    read("package.xml");
    pugi::xml_document doc;
    // If the manifest could not be opened, this makes an empty entry for it; the parse below then
    // fails, and Load reports the error.
    const std::string& text = (*files)["package.xml"];
    if (!doc.load_buffer(text.data(), text.size())) return true;  // the reader reports the error
    for (auto n : doc.document_element().children()) {
        std::string tag = n.name();
        // Only components and pictures name files, and only direct children of the root are looked
        // at, as in Load.
        if ((tag == "component" || tag == "picture") && n.attribute("file"))
            if (!read(n.attribute("file").value())) return false;
    }
    return true;
}

}  // namespace bundle
}  // namespace ui
