/*
 * Draws a Stage's object tree through an SDL renderer and works out which part of the output has
 * changed since the last look. Look walks the tree without drawing, digesting what each object
 * would paint, and gives a region that Draw can then repaint; both walks start from the scale and
 * offset computed by Fit. Shapes, pictures and text are rasterised to surfaces at the stage's
 * pixel scale, turned into textures kept under string keys, and copied by Blit. Each Draw advances
 * a frame counter that ages these textures, and ends by evicting old ones. Fingerprint and
 * Screenshot run the same code on a temporary software renderer, so they need no window.
 */
#include "ui/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

#include "common/FileHelper.h"
#include "common/Log.h"
#include "ui/Button.h"
#include "ui/Fonts.h"
#include "ui/List.h"
#include "ui/Package.h"
#include "ui/Stage.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace ui {

namespace {

// Gives the transform from the object's own coordinates to output pixels. Scaling happens about
// the pivot, so the corner moves by the pivot times (1 - scale): an object at x 10, 100 wide,
// pivot 0.5 and scale 0.5 starts at 10 + 50 * 0.5 = 35 and ends at 85, its middle staying at 60.
// The parent's child origin is added before the parent's own scale applies.
Renderer::Xf Child(const Renderer::Xf& p, const Object* o) {
    Vec2 s = o->Scale();
    Vec2 pv{o->Pivot().x * o->Width(), o->Pivot().y * o->Height()};
    Vec2 b{o->X() + pv.x * (1 - s.x), o->Y() + pv.y * (1 - s.y)};
    if (o->Parent()) b = b + o->Parent()->ChildOrigin();
    return {p.sx * s.x, p.sy * s.y, p.sx * b.x + p.tx, p.sy * b.y + p.ty};
}

// Scale and offset are the whole transform, so a box stays an axis-aligned box; callers map two
// opposite corners and take the minimum and maximum, as a negative scale swaps them.
SDL_FPoint Apply(const Renderer::Xf& xf, float x, float y) {
    return {x * xf.sx + xf.tx, y * xf.sy + xf.ty};
}

// Clamped before the cast, as a float outside the range of uint8_t must not be converted; the
// fraction is cut off, not rounded.
uint8_t Mul(uint8_t c, float k) {
    return static_cast<uint8_t>(std::clamp(c * k, 0.0f, 255.0f));
}

// `shade` darkens the colour channels and `alpha` scales the opacity alone, so the two can be
// applied at different stages: one baked into pixels, the other left to the copy.
SDL_Color Shade(Color c, float alpha, float shade, bool gray) {
    if (gray) {
        auto l = static_cast<uint8_t>(0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
        c = {l, l, l, c.a};
    }
    return {Mul(c.r, shade), Mul(c.g, shade), Mul(c.b, shade), Mul(c.a, alpha)};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* r) : m_Sdl(r) {}

// Has to run while the SDL renderer still exists, because SDL_DestroyRenderer frees the renderer's
// textures as well. Fingerprint and Screenshot keep their Renderer in an inner block for this
// reason.
Renderer::~Renderer() {
    ClearCache();
}

// Both stores are emptied, but the measured sizes in m_Sizes stay: they hold plain numbers under
// picture ids and own nothing of the renderer.
void Renderer::ClearCache() {
    m_Cache.Clear();
    for (auto& [key, f] : m_Faded) FreeFaded(f);
    m_Faded.clear();
}

// Ages are counted in Draw calls, not in time. A faded picture last used in frame 10 is still kept
// in frame 130 and dropped in frame 131, since 131 - 10 is more than 120.
void Renderer::Evict() {
    m_Cache.Trim(m_Frame);
    for (auto it = m_Faded.begin(); it != m_Faded.end();) {
        if (m_Frame - it->second.used > 120) {
            FreeFaded(it->second);
            // erase returns the next element, so the loop moves on here without the increment of
            // the other branch.
            it = m_Faded.erase(it);
        } else {
            ++it;
        }
    }
}

// The texture and the surface it is refilled from belong together and go together; resetting the
// struct leaves no pointer to freed memory behind.
void Renderer::FreeFaded(Faded& f) {
    if (f.tex) SDL_DestroyTexture(f.tex);
    if (f.base) SDL_FreeSurface(f.base);
    f = {};
}

namespace {

// Opaque rectangles drawn at full strength, in stage coordinates: shown, unscaled, unfaded
// graphs without rounded corners or an outline (a gradient between two opaque colours counts).
void OpaqueRects(const Object* o, Vec2 at, int depth, std::vector<Rect>& out) {
    // A hidden, faded or scaled object takes its whole subtree out of the count, because children
    // inherit these states and would no longer cover their full boxes.
    if (!o->IsShown() || o->Alpha() < 1 || o->Scale() != Vec2{1, 1}) return;
    at = {at.x + o->X(), at.y + o->Y()};
    if (o->Parent()) at = at + o->Parent()->ChildOrigin();
    // Both gradient colours must be opaque, as either could show what lies beneath. Missing a
    // rectangle that is in fact opaque merely costs a clearing; counting one that is not would
    // leave old pixels on screen.
    if (auto* g = dynamic_cast<const Graph*>(o); g && g->GetShape() == Graph::Shape::Rect &&
                                                 g->Corner() <= 0 && g->LineSize() <= 0 &&
                                                 g->FillColor().a == 255 && g->FillColor2().a == 255)
        out.push_back({at.x, at.y, o->Width(), o->Height()});
    // Children of a clipping object may be cut off, so their boxes prove nothing about coverage
    // and are not collected.
    if (depth == 0 || o->Clipping()) return;
    for (const auto& c : o->Children()) OpaqueRects(c.get(), at, depth - 1, out);
}

// Whether opaque rectangles of the first levels of the tree cover the whole stage: then no
// clearing is needed, every pixel is written anyway, but along the edges where two of them meet
// (rounded to pixels, they may leave a seam): those are given in `seamsX` and `seamsY`.
bool CoversStage(const Stage& stage, std::vector<float>* seamsX = nullptr,
                 std::vector<float>* seamsY = nullptr) {
    // With a stage of 100 x 50 and two rectangles spanning x 0 to 40 and 40 to 100 at full height,
    // the sorted x cuts are 0, 40, 40, 100. The cells have their middles at x 20 and 70, each lies
    // in a rectangle, so the result is true with seams at x 40.
    std::vector<Rect> rects;
    const Object* root = stage.Root();
    // Starting at depth 2 from the root's children looks at three levels of the tree; deeper
    // rectangles are ignored, which keeps this check short as it runs in each Draw without bars.
    for (const auto& c : root->Children()) OpaqueRects(c.get(), {0, 0}, 2, rects);
    const Vec2 d = stage.DesignSize();
    // The stage cut along every rectangle's edges: each cell must lie in one rectangle.
    std::vector<float> xs{0, d.x}, ys{0, d.y};
    for (const Rect& r : rects) {
        for (float x : {r.x, r.Right()})
            if (x > 0 && x < d.x) xs.push_back(x);
        for (float y : {r.y, r.Bottom()})
            if (y > 0 && y < d.y) ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            // Two rectangles sharing an edge put the same cut in twice, giving a cell without area
            // that nothing needs to cover.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            // Testing the middle is enough: the cuts include each rectangle's edges inside the
            // stage, so no edge passes through a cell and a rectangle holds it wholly or not at
            // all.
            const Vec2 mid{(xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2};
            bool inside = false;
            for (const Rect& r : rects) inside = inside || r.Contains(mid);
            if (!inside) return false;
        }
    // The first and last cuts are the stage's own borders, not seams. The lists start with two
    // entries, so the shortened range is valid even without rectangles' edges, and then empty.
    if (seamsX) seamsX->assign(xs.begin() + 1, xs.end() - 1);
    if (seamsY) seamsY->assign(ys.begin() + 1, ys.end() - 1);
    return true;
}

// Fills the lines where opaque rectangles meet, within `clip`.
void FillSeams(SDL_Renderer* r, const std::vector<float>& xs, const std::vector<float>& ys, float k, Vec2 off,
               const SDL_Rect& clip) {
    // Uses the draw colour already set on the renderer, the border colour in Draw, and writes it
    // unblended so that nothing of the previous picture shines through a seam.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    auto fill = [&](SDL_Rect line) {
        if (SDL_IntersectRect(&line, &clip, &line)) SDL_RenderFillRect(r, &line);
    };
    // Three pixels centred on the rounded edge: x 40 at scale 1.5 and offset 10 lands on 70, so
    // columns 69 to 71 are filled. The objects are drawn over this afterwards, so the colour
    // remains just where neither neighbour reaches.
    for (float x : xs) fill({static_cast<int>(std::lround(x * k + off.x)) - 1, clip.y, 3, clip.h});
    for (float y : ys) fill({clip.x, static_cast<int>(std::lround(y * k + off.y)) - 1, clip.w, 3});
    // Blending is put back because the rest of the drawing code expects it as the resting state.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

}  // namespace

Renderer::Frame Renderer::Fit(const Stage& stage) const {
    Frame f;
    // The drawing surface may have more pixels than the window has points (high-density
    // screens): the stage is fitted to the pixels, input keeps using the window's points.
    if (m_FitSize.x > 0) {
        // A size set by Fingerprint takes the place of the real output, so a stage can be measured
        // for a size that no surface has.
        f.ow = static_cast<int>(m_FitSize.x);
        f.oh = static_cast<int>(m_FitSize.y);
    } else if (SDL_GetRendererOutputSize(m_Sdl, &f.ow, &f.oh) != 0 || f.ow <= 0 || f.oh <= 0) {
        f.ow = static_cast<int>(stage.WindowSize().x);
        f.oh = static_cast<int>(stage.WindowSize().y);
    }
    Vec2 d = stage.DesignSize();
    const Stage::SafeArea a = stage.FitArea({static_cast<float>(f.ow), static_cast<float>(f.oh)});
    // The smaller ratio lets the whole design fit. If the fit area is a full 1920 x 1080 output
    // and the design is 1280 x 960, the ratios are 1.5 and 1.125; at 1.125 the stage is 1440 wide
    // and starts at x 240, with bars at both sides.
    f.k = std::min(a.w / d.x, a.h / d.y);
    f.off = {a.x + std::floor((a.w - d.x * f.k) / 2), a.y + std::floor((a.h - d.y * f.k) / 2)};
    // The half pixel of slack on the right and bottom keeps a rounding remainder from counting as
    // a bar, which would force a clearing on each Draw.
    f.bars = f.off.x > 0 || f.off.y > 0 || f.off.x + d.x * f.k + 0.5f < static_cast<float>(f.ow) ||
             f.off.y + d.y * f.k + 0.5f < static_cast<float>(f.oh);
    // Rounded up in size so that a last pixel covered in part still belongs to the stage.
    f.clip = {static_cast<int>(f.off.x), static_cast<int>(f.off.y), static_cast<int>(std::ceil(d.x * f.k)),
              static_cast<int>(std::ceil(d.y * f.k))};
    return f;
}

// Without `region` the whole target is drawn; with one, pixels outside it are left as they are, so
// the target must still hold the previous picture. Look supplies such a region.
void Renderer::Draw(Stage& stage, const SDL_Rect* region) {
    // Advanced before anything is looked up, since the caches stamp what they use with this number
    // and Evict compares against it.
    ++m_Frame;
    SDL_SetRenderDrawColor(m_Sdl, m_Border.r, m_Border.g, m_Border.b, m_Border.a);
    SDL_RenderSetClipRect(m_Sdl, nullptr);
    SDL_SetRenderDrawBlendMode(m_Sdl, SDL_BLENDMODE_BLEND);
    Frame f = Fit(stage);
    // DrawGraph, DrawPicture and DrawText choose their raster sizes from this scale, so it must be
    // set before the tree is walked.
    m_BaseScale = f.k;
    SDL_Rect clip = f.clip;
    if (region) {
        // Only the part that changed: the rest of the target still shows the last picture.
        SDL_Rect all{0, 0, f.ow, f.oh};
        SDL_Rect part;
        // A region wholly outside the target leaves nothing to repaint.
        if (!SDL_IntersectRect(region, &all, &part)) return;
        std::vector<float> xs, ys;
        if (f.bars || !CoversStage(stage, &xs, &ys)) {
            // A filled rectangle rather than SDL_RenderClear, which ignores the clip and would
            // wipe the parts meant to stay. Unblended, so the border colour replaces the old
            // pixels.
            SDL_SetRenderDrawBlendMode(m_Sdl, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(m_Sdl, &part);
            SDL_SetRenderDrawBlendMode(m_Sdl, SDL_BLENDMODE_BLEND);
        } else {
            FillSeams(m_Sdl, xs, ys, f.k, f.off, part);
        }
        // The region touches nothing but the bars, which have just been filled: no object needs
        // drawing, though the caches are still aged.
        if (!SDL_IntersectRect(&part, &f.clip, &clip)) {
            Evict();
            return;
        }
        // Objects are walked from the root even for a small region; this clip is what keeps them
        // from painting over the part left untouched.
        SDL_RenderSetClipRect(m_Sdl, &clip);
    } else {
        std::vector<float> xs, ys;
        if (f.bars || !CoversStage(stage, &xs, &ys))
            SDL_RenderClear(m_Sdl);
        else
            FillSeams(m_Sdl, xs, ys, f.k, f.off, f.clip);
    }
    Xf root{f.k, f.k, f.off.x, f.off.y};
    // The root is drawn with the fitted transform as it stands; its own position and scale are not
    // applied, since it has no parent. Look starts its walk in the same way.
    DrawObject(stage.Root(), root, 1, 1, false, &clip);
    SDL_RenderSetClipRect(m_Sdl, nullptr);
    Evict();
}

namespace {

// FNV-1a over the values the draw pass reads.
class Digest {
public:
    // Order matters: the same bytes in another order give another hash, so values must be put in a
    // fixed sequence to be comparable between looks.
    void Add(const void* data, size_t size) {
        const auto* b = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) m_Hash = (m_Hash ^ b[i]) * 1099511628211ull;
    }
    // Hashes the raw bytes of the value, so it suits numbers, flags and pointers. A struct with
    // padding would bring in bytes of no fixed value and seem changed when it is not; give such a
    // type its own overload, field by field.
    template <typename T>
    void Put(const T& v) {
        Add(&v, sizeof v);
    }
    // The length goes in first, so that "ab" followed by "c" does not hash like "a" followed by
    // "bc".
    void Put(const std::string& s) {
        Put(s.size());
        Add(s.data(), s.size());
    }
    void Put(Color c) {
        const uint8_t b[4] = {c.r, c.g, c.b, c.a};
        Add(b, 4);
    }
    void Put(Vec2 v) {
        Put(v.x);
        Put(v.y);
    }
    void Put(const Renderer::Xf& xf) {
        Put(xf.sx);
        Put(xf.sy);
        Put(xf.tx);
        Put(xf.ty);
    }
    void Put(const SDL_Rect& r) {
        const int v[4] = {r.x, r.y, r.w, r.h};
        Add(v, sizeof v);
    }
    uint64_t Value() const { return m_Hash; }

private:
    uint64_t m_Hash = 14695981039346656037ull;
};

// What an object draws by itself, as the draw pass reads it.
void DigestOwn(Object* o, Digest& d) {
    // Whatever DrawObject reads for a kind has to be put here as well. A property drawn but not
    // digested could change without its area being repainted.
    d.Put(static_cast<uint8_t>(o->Kind()));
    d.Put(o->Size());
    switch (o->Kind()) {
        case ObjectKind::Graph: {
            auto* g = static_cast<Graph*>(o);
            d.Put(static_cast<uint8_t>(g->GetShape()));
            d.Put(g->FillColor());
            d.Put(g->FillColor2());
            d.Put(g->LineColor());
            d.Put(g->LineSize());
            d.Put(g->Corner());
            break;
        }
        case ObjectKind::Image: {
            auto* img = static_cast<Image*>(o);
            // The picture counts by its address, so showing another item changes the digest while
            // the item's contents are not read.
            d.Put(img->Picture());
            d.Put(img->Tint());
            d.Put(static_cast<uint8_t>(img->GetFillMethod()));
            d.Put(img->FillOrigin());
            d.Put(img->FillAmount());
            break;
        }
        case ObjectKind::Loader: {
            auto* l = static_cast<Loader*>(o);
            d.Put(l->Picture());
            d.Put(l->Tint());
            // The place of the content inside the loader may change while the loader's own box
            // stays the same, and the picture is drawn in the former.
            const Rect r = l->ContentRect();
            d.Put(Vec2{r.x, r.y});
            d.Put(Vec2{r.w, r.h});
            break;
        }
        case ObjectKind::Text:
        case ObjectKind::RichText: {
            auto* t = static_cast<TextField*>(o);
            d.Put(t->Revision());
            d.Put(t->Text());
            d.Put(t->TextColor());
            d.Put(t->OutlineSize());
            d.Put(t->OutlineColor());
            d.Put(t->ShadowOffset());
            d.Put(t->ShadowColor());
            if (o->Kind() == ObjectKind::RichText) d.Put(static_cast<RichTextField*>(t)->LinkColor());
            break;
        }
        // Other kinds paint nothing of their own; their kind and size are digested all the same,
        // and WalkPatches adds the transform.
        default:
            break;
    }
}

// The window pixels an object's own drawing may touch: its box, a text's laid-out lines, a
// margin for outlines, shadows and badges; held to the clip it is drawn in.
SDL_Rect DrawnRect(Object* o, const Renderer::Xf& xf, const SDL_Rect* clip) {
    // Erring on the large side costs a few more repainted pixels; too small a box would leave
    // remains of the old picture.
    Rect local{0, 0, o->Width(), o->Height()};
    float margin = 2;
    if (o->Kind() == ObjectKind::Text || o->Kind() == ObjectKind::RichText) {
        auto* t = static_cast<TextField*>(o);
        const Vec2 origin = t->LayoutOrigin();
        const float k = t->LayoutScale();
        // Laid-out text can start before its box or run past it, so the union of both is taken.
        // The extra 8 units allow for glyphs drawn wider than they were measured.
        const float x0 = std::min(0.0f, origin.x), y0 = std::min(0.0f, origin.y);
        const float x1 = std::max(o->Width(), origin.x + t->TextWidth() * k + 8);
        const float y1 = std::max(o->Height(), origin.y + t->TextHeight() * k + 8);
        local = {x0, y0, x1 - x0, y1 - y0};
        // Outline and shadow are both drawn around the glyphs, so their reaches are added
        // together; the larger shadow axis is used on all four sides.
        margin += t->OutlineSize() + std::max(std::abs(t->ShadowOffset().x), std::abs(t->ShadowOffset().y));
    } else if (o->Kind() == ObjectKind::Image || o->Kind() == ObjectKind::Loader) {
        // A badge overhangs the picture's corner.
        margin += 0.25f * std::max(o->Width(), o->Height());
    }
    local = {local.x - margin, local.y - margin, local.w + 2 * margin, local.h + 2 * margin};
    SDL_FPoint a = Apply(xf, local.x, local.y);
    SDL_FPoint b = Apply(xf, local.Right(), local.Bottom());
    // Rounded outwards with one more pixel on each side, because drawing rounds to the nearest.
    // Edges at 10.4 and 20.2 give x 9 and a right end of 22, so columns 9 to 21.
    SDL_Rect r{static_cast<int>(std::floor(std::min(a.x, b.x))) - 1,
               static_cast<int>(std::floor(std::min(a.y, b.y))) - 1, 0, 0};
    r.w = static_cast<int>(std::ceil(std::max(a.x, b.x))) + 1 - r.x;
    r.h = static_cast<int>(std::ceil(std::max(a.y, b.y))) + 1 - r.y;
    // An object outside its clip gets an empty rectangle, which Unite passes over.
    if (clip && !SDL_IntersectRect(&r, clip, &r)) r = {0, 0, 0, 0};
    return r;
}

// An empty target takes the rectangle as it is; a plain union by coordinates would stretch the
// dirty area to the corner at 0,0.
void Unite(SDL_Rect* into, const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (into->w <= 0 || into->h <= 0)
        *into = r;
    else
        SDL_UnionRect(into, &r, into);
}

}  // namespace

// Follows DrawObject step by step: the same early returns, inherited alpha, shade, greying and
// clip, in the same order. Change one and the other must follow, or Look will miss changes or
// report areas that are not drawn.
void Renderer::WalkPatches(Object* o, const Xf& parent, float alpha, float shade, bool gray,
                           const SDL_Rect* clip, std::vector<Patch>& out) {
    // Hidden objects leave no patch, so showing or hiding one alters the list and Look then asks
    // for the whole output.
    if (!o->IsShown()) return;
    alpha *= o->Alpha();
    // At this limit 255 * 0.002 is 0.51, which Mul cuts to 0: nothing would be seen of the object
    // or its children.
    if (alpha <= 0.002f) return;
    gray = gray || o->Grayed();
    if (auto* b = dynamic_cast<Button*>(o); b && b->Pressed()) shade *= 0.85f;
    // Lists must be laid out before their children are visited, as the children's places are read
    // further down.
    if (auto* l = dynamic_cast<List*>(o)) l->EnsureLayout();
    Xf xf = o->Parent() ? Child(parent, o) : parent;
    Digest d;
    // The inherited state is part of each object's digest, so moving, fading or greying a parent
    // marks its visible descendants as changed too.
    d.Put(xf);
    d.Put(alpha);
    d.Put(shade);
    d.Put(gray);
    if (clip) d.Put(*clip);
    DigestOwn(o, d);
    out.push_back({o, d.Value(), DrawnRect(o, xf, clip)});
    if (o->NumChildren() == 0) return;
    // Lives in this call's frame while the children hold a pointer to it through childClip, which
    // is good for as long as the loop below runs.
    SDL_Rect own;
    const SDL_Rect* childClip = clip;
    if (o->Clipping()) {
        SDL_FPoint a = Apply(xf, 0, 0);
        SDL_FPoint b = Apply(xf, o->Width(), o->Height());
        own = {static_cast<int>(std::floor(std::min(a.x, b.x))),
               static_cast<int>(std::floor(std::min(a.y, b.y))),
               static_cast<int>(std::ceil(std::abs(b.x - a.x))),
               static_cast<int>(std::ceil(std::abs(b.y - a.y)))};
        // Nested clips narrow each other; when nothing is left, the subtree is skipped.
        if (clip) SDL_IntersectRect(&own, clip, &own);
        if (own.w <= 0 || own.h <= 0) return;
        childClip = &own;
    }
    for (const auto& c : o->Children()) WalkPatches(c.get(), xf, alpha, shade, gray, childClip, out);
}

// Replaces its memory of the last look, so a second call on an unaltered stage reports no change.
// The answer of the first must therefore be acted on, or that change is never drawn.
Renderer::Change Renderer::Look(Stage& stage) {
    Frame f = Fit(stage);
    m_Patches.clear();
    Xf root{f.k, f.k, f.off.x, f.off.y};
    WalkPatches(stage.Root(), root, 1, 1, false, &f.clip, m_Patches);
    Digest whole;
    whole.Put(f.ow);
    whole.Put(f.oh);
    for (const Patch& p : m_Patches) {
        // Addresses are mixed in, so fingerprints can be compared within one run and for the same
        // objects, not between runs.
        whole.Put(p.object);
        whole.Put(p.digest);
    }
    Change change;
    change.fingerprint = whole.Value();
    // The first look counts as changed whatever the hash, as there is nothing to compare it with.
    change.changed = change.fingerprint != m_LookedAt || !m_Looked;
    // The same objects in the same order: only the patches that differ need drawing again.
    bool sameTree = m_Looked && f.ow == m_LookedW && f.oh == m_LookedH && m_Patches.size() == m_Seen.size();
    // Pointers from the last look may belong to objects that are gone by now; they are compared
    // here and not followed.
    for (size_t i = 0; sameTree && i < m_Patches.size(); ++i)
        sameTree = m_Patches[i].object == m_Seen[i].object;
    // Holds the full output unless narrowed below, also when nothing changed, so `changed` has to
    // be read before the region.
    change.region = {0, 0, f.ow, f.oh};
    change.whole = !sameTree;
    if (sameTree && change.changed) {
        SDL_Rect dirty{0, 0, 0, 0};
        for (size_t i = 0; i < m_Patches.size(); ++i) {
            const Patch& now = m_Patches[i];
            const Patch& was = m_Seen[i];
            if (now.digest == was.digest && SDL_RectEquals(&now.rect, &was.rect)) continue;
            // Both places are needed: the new one to paint the object, the old one to uncover what
            // lay beneath it.
            Unite(&dirty, now.rect);
            Unite(&dirty, was.rect);
        }
        // On an output of 1920 x 1080, 2073600 pixels, a dirty area of 1200 x 900 is 1080000;
        // doubled it is more than the output, so the whole is drawn. The area is one bounding box,
        // so two small changes in opposite corners also end up here.
        change.region = dirty;
        // Most of the screen: drawn whole.
        change.whole = static_cast<int64_t>(dirty.w) * dirty.h * 2 > static_cast<int64_t>(f.ow) * f.oh;
        if (change.whole) change.region = {0, 0, f.ow, f.oh};
    }
    // Swapping instead of copying keeps the storage of both lists for the next look; m_Patches is
    // cleared at its start.
    std::swap(m_Seen, m_Patches);
    m_LookedAt = change.fingerprint;
    m_LookedW = f.ow;
    m_LookedH = f.oh;
    m_Looked = true;
    return change;
}

// Look draws nothing, so a surface of one pixel is enough to have an SDL renderer; the requested
// size comes in through m_FitSize. The result is 0 when that renderer cannot be made. The
// temporary Renderer leaves this object's last look untouched.
uint64_t Renderer::Fingerprint(Stage& stage, int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sw = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    uint64_t value = 0;
    if (sw) {
        {
            // The inner block ends the Renderer before SDL_DestroyRenderer is called on what it
            // draws with.
            Renderer r(sw);
            r.m_FitSize = {static_cast<float>(w), static_cast<float>(h)};
            value = r.Look(stage).fingerprint;
        }
        SDL_DestroyRenderer(sw);
    }
    if (surface) SDL_FreeSurface(surface);
    return value;
}

// Paints the object itself, then its children over it in list order, handing down the multiplied
// alpha and shade. WalkPatches has to mirror any change made here.
void Renderer::DrawObject(Object* o, const Xf& parent, float alpha, float shade, bool gray,
                          const SDL_Rect* clip) {
    if (!o->IsShown()) return;
    alpha *= o->Alpha();
    if (alpha <= 0.002f) return;
    gray = gray || o->Grayed();
    // The darkening passes down to the button's children, so its caption and icon dim with it.
    if (auto* b = dynamic_cast<Button*>(o); b && b->Pressed()) shade *= 0.85f;
    if (auto* l = dynamic_cast<List*>(o)) l->EnsureLayout();
    Xf xf = o->Parent() ? Child(parent, o) : parent;

    switch (o->Kind()) {
        case ObjectKind::Graph:
            DrawGraph(o, xf, alpha, shade, gray);
            break;
        case ObjectKind::Image: {
            auto* img = static_cast<Image*>(o);
            DrawPicture(img->Picture(), {0, 0, o->Width(), o->Height()}, xf, alpha, shade, gray, img->Tint(),
                        static_cast<int>(img->GetFillMethod()), img->FillOrigin(), img->FillAmount());
            break;
        }
        case ObjectKind::Loader: {
            auto* l = static_cast<Loader*>(o);
            // A loader has no partial fill: method 0 with amount 1 draws the whole picture.
            DrawPicture(l->Picture(), l->ContentRect(), xf, alpha, shade, gray, l->Tint(), 0, 0, 1);
            break;
        }
        case ObjectKind::Text:
        case ObjectKind::RichText:
            DrawText(o, xf, alpha, shade, gray);
            break;
        default:
            break;
    }
    if (o->NumChildren() == 0) return;
    SDL_Rect own;
    const SDL_Rect* childClip = clip;
    if (o->Clipping()) {
        SDL_FPoint a = Apply(xf, 0, 0);
        SDL_FPoint b = Apply(xf, o->Width(), o->Height());
        own = {static_cast<int>(std::floor(std::min(a.x, b.x))),
               static_cast<int>(std::floor(std::min(a.y, b.y))),
               static_cast<int>(std::ceil(std::abs(b.x - a.x))),
               static_cast<int>(std::ceil(std::abs(b.y - a.y)))};
        if (clip) SDL_IntersectRect(&own, clip, &own);
        // Returns before the SDL clip has been touched, so there is nothing to restore on this
        // path.
        if (own.w <= 0 || own.h <= 0) return;
        childClip = &own;
        SDL_RenderSetClipRect(m_Sdl, childClip);
    }
    for (const auto& c : o->Children()) DrawObject(c.get(), xf, alpha, shade, gray, childClip);
    // The clip belongs to the renderer, not to this call; without putting the parent's back, the
    // siblings drawn next would be cut to this object's box.
    if (o->Clipping()) SDL_RenderSetClipRect(m_Sdl, clip);
}

namespace {

// Signed distance from p to a rounded rectangle centred at the origin (negative inside).
float RoundRectDistance(float px, float py, float hw, float hh, float r) {
    // For half sizes 50 and 20 with radius 10, the centre gives qx -40 and qy -10, so -10 - 10 =
    // -20, the distance to the nearest edge. Near the corner, (48, 18) gives 8 and 8, so 11.3 - 10
    // = 1.3: outside the curve although inside the box.
    float qx = std::abs(px) - (hw - r), qy = std::abs(py) - (hh - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// An approximation that is exact for circles: k is 1 on the rim, and the excess is scaled by the
// shorter half axis. An ellipse without size counts as outside everywhere.
float EllipseDistance(float px, float py, float hw, float hh) {
    if (hw <= 0 || hh <= 0) return 1;
    float k = std::sqrt((px * px) / (hw * hw) + (py * py) / (hh * hh));
    return (k - 1) * std::min(hw, hh);
}

// A shape rasterised once at its pixel size, with soft edges, its gradient and its outline.
SDL_Surface* RasteriseShape(int w, int h, float corner, float line, bool ellipse, Color top, Color bottom,
                            Color lineColor) {
    // Returns a surface the caller owns, or null. Colours are kept with straight alpha, the soft
    // edge going into the alpha channel alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    float hw = static_cast<float>(w) / 2, hh = static_cast<float>(h) / 2;
    // A radius beyond half the shorter side would make the straight parts negative in
    // RoundRectDistance; at the limit the short ends become half circles.
    corner = std::clamp(corner, 0.0f, std::min(hw, hh));
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        // A shape one row high takes the top colour, which also avoids dividing by zero.
        float t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0;
        float fr = top.r + (bottom.r - top.r) * t, fg = top.g + (bottom.g - top.g) * t;
        float fb = top.b + (bottom.b - top.b) * t, fa = top.a + (bottom.a - top.a) * t;
        for (int x = 0; x < w; ++x) {
            // Measured from the middle of the pixel, relative to the centre of the shape, which
            // keeps the left and right halves symmetrical.
            float px = static_cast<float>(x) + 0.5f - hw, py = static_cast<float>(y) + 0.5f - hh;
            float d = ellipse ? EllipseDistance(px, py, hw, hh) : RoundRectDistance(px, py, hw, hh, corner);
            // The edge is spread over one pixel: distance -0.5 gives full cover, 0 gives half and
            // 0.5 none.
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            float r = fr, g = fg, b = fb, a = fa;
            if (line > 0) {
                // The outline lies inside the shape. With a line of 2, a distance of -1 gives
                // inner 0, the pure line colour; -2 gives half of each and -3 the pure fill.
                float inner = std::clamp(0.5f - (d + line), 0.0f, 1.0f);
                r = lineColor.r + (fr - lineColor.r) * inner;
                g = lineColor.g + (fg - lineColor.g) * inner;
                b = lineColor.b + (fb - lineColor.b) * inner;
                a = lineColor.a + (fa - lineColor.a) * inner;
            }
            uint8_t* p = row + x * 4;
            p[0] = static_cast<uint8_t>(r);
            p[1] = static_cast<uint8_t>(g);
            p[2] = static_cast<uint8_t>(b);
            p[3] = static_cast<uint8_t>(a * cover);
        }
    }
    return s;
}

// Which rows of a picture are fully opaque: those are copied without blending.
void MeasureSolidRowsImpl(SDL_Surface* s, int* top, int* bottom) {
    // Reads the fourth byte of each pixel as alpha, so the surface must have four bytes per pixel
    // with alpha last in memory.
    auto solid = [s](int y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3] != 255) return false;
        return true;
    };
    // Finds the first unbroken run of solid rows, the bottom being exclusive: if rows 2 to 7 of 10
    // are solid, the result is 2 and 8. Without a solid row both are the height, an empty band.
    int t = 0;
    while (t < s->h && !solid(t)) ++t;
    int b = t;
    while (b < s->h && solid(b)) ++b;
    *top = t;
    *bottom = b;
}

// Textures in the layout the software blitters handle fastest (and that windows use).
SDL_Texture* MakeTexture(SDL_Renderer* r, SDL_Surface* s) {
    // The caller keeps its surface; just a converted copy made here is freed.
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, argb);
    if (argb != s) SDL_FreeSurface(argb);
    return t;
}

// The graph's colours are greyed before they are rasterised or filled, which is why DrawGraph
// calls Shade with its grey flag off.
Color Gray(Color c) {
    auto l = static_cast<uint8_t>(0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
    return {l, l, l, c.a};
}

}  // namespace

void Renderer::MeasureSolidRows(SDL_Surface* s, Entry* e) {
    if (s->format->BytesPerPixel != 4) return;
    MeasureSolidRowsImpl(s, &e->solidTop, &e->solidBottom);
    // Opaque means that the solid band spans the full height; Blit then needs no blending at full
    // alpha.
    e->opaque = e->solidTop == 0 && e->solidBottom == s->h;
}

// `local` is in the object's own units and goes through the transform here, while `src` is in
// texture pixels, null for the whole texture. A mirrored transform moves the box but does not
// mirror the picture.
void Renderer::Blit(const Entry* e, const SDL_Rect* src, const Xf& xf, Rect local, SDL_Color mod) {
    SDL_FPoint a = Apply(xf, local.x, local.y);
    SDL_FPoint b = Apply(xf, local.Right(), local.Bottom());
    // Cached textures are shared between objects, so colour, alpha and blend mode are set again
    // for each copy instead of relying on what the last one left.
    SDL_SetTextureColorMod(e->tex, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(e->tex, mod.a);
    SDL_SetTextureBlendMode(e->tex, e->opaque && mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    float w = std::abs(b.x - a.x), h = std::abs(b.y - a.y);
    int sw = src ? src->w : e->w, sh = src ? src->h : e->h;
    // At its own pixel size a texture is copied one to one, which is the fast path of every
    // renderer; only objects scaled by a transition are stretched.
    if (std::abs(w - static_cast<float>(sw)) < 1.0f && std::abs(h - static_cast<float>(sh)) < 1.0f) {
        // The position is rounded but the size is taken from the source, so a box of 63.6 pixels
        // shows a texture of 64 unscaled and sharp.
        SDL_Rect d{static_cast<int>(std::lround(std::min(a.x, b.x))),
                   static_cast<int>(std::lround(std::min(a.y, b.y))), sw, sh};
        SDL_Rect whole{0, 0, e->w, e->h};
        const SDL_Rect& s = src ? *src : whole;
        // The solid band of a panel is copied, only its rounded top and bottom are blended.
        int top = std::max(e->solidTop, s.y), bottom = std::min(e->solidBottom, s.y + s.h);
        if (!e->opaque && mod.a == 255 && bottom - top > 8) {
            // A texture of 40 rows, solid from 6 to 34, is copied in pieces of 6, 28 and 6 rows,
            // the middle one without blending. An alpha below 255 rules this out, since each pixel
            // then has to be blended.
            SDL_Rect parts[3][2] = {
                {{s.x, s.y, s.w, top - s.y}, {d.x, d.y, d.w, top - s.y}},
                {{s.x, top, s.w, bottom - top}, {d.x, d.y + top - s.y, d.w, bottom - top}},
                {{s.x, bottom, s.w, s.y + s.h - bottom}, {d.x, d.y + bottom - s.y, d.w, s.y + s.h - bottom}}};
            for (int i = 0; i < 3; ++i) {
                if (parts[i][0].h <= 0) continue;
                SDL_SetTextureBlendMode(e->tex, i == 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_RenderCopy(m_Sdl, e->tex, &parts[i][0], &parts[i][1]);
            }
            return;
        }
        SDL_RenderCopy(m_Sdl, e->tex, src, &d);
        return;
    }
    SDL_FRect d{std::min(a.x, b.x), std::min(a.y, b.y), w, h};
    SDL_RenderCopyF(m_Sdl, e->tex, src, &d);
}

void Renderer::DrawGraph(Object* o, const Xf& xf, float alpha, float shade, bool gray) {
    auto* g = static_cast<Graph*>(o);
    if (g->GetShape() == Graph::Shape::None) return;
    float w = o->Width(), h = o->Height();
    if (w <= 0 || h <= 0) return;
    bool ellipse = g->GetShape() == Graph::Shape::Ellipse;
    Color top = gray ? Gray(g->FillColor()) : g->FillColor();
    Color bottom = gray ? Gray(g->FillColor2()) : g->FillColor2();
    Color line = gray ? Gray(g->LineColor()) : g->LineColor();
    // A rectangle of one colour with sharp edges needs no texture and is filled directly; the
    // others are rasterised once and cached.
    bool plain = !ellipse && g->Corner() <= 0 && g->LineSize() <= 0 && top == bottom;
    if (plain) {
        SDL_FPoint a = Apply(xf, 0, 0);
        SDL_FPoint b = Apply(xf, w, h);
        // Each edge is rounded by itself and the size taken from the difference, so two rectangles
        // sharing an edge in the design share it in pixels, with neither gap nor overlap.
        SDL_Rect r{static_cast<int>(std::lround(std::min(a.x, b.x))),
                   static_cast<int>(std::lround(std::min(a.y, b.y))), 0, 0};
        r.w = static_cast<int>(std::lround(std::max(a.x, b.x))) - r.x;
        r.h = static_cast<int>(std::lround(std::max(a.y, b.y))) - r.y;
        SDL_Color c = Shade(top, alpha, shade, false);
        SDL_SetRenderDrawBlendMode(m_Sdl, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(m_Sdl, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(m_Sdl, &r);
        SDL_SetRenderDrawBlendMode(m_Sdl, SDL_BLENDMODE_BLEND);
        return;
    }
    // Sized by the stage's scale, not by the object's current transform: during a scaling
    // transition the same texture is reused and Blit stretches it.
    int pw = std::max(1, static_cast<int>(std::lround(w * m_BaseScale)));
    int ph = std::max(1, static_cast<int>(std::lround(h * m_BaseScale)));
    if (pw > 4096 || ph > 4096) return;
    // The prefix keeps shapes apart from the pictures, text and emoji in the same cache. Corner
    // and line are held to a quarter pixel, so a radius of 2.3 pixels is filed as 9. Alpha and
    // shade are left out, as they are applied in the copy.
    std::string key = "g|" + std::to_string(pw) + "x" + std::to_string(ph) + "|" + std::to_string(ellipse) +
                      "|" + std::to_string(std::lround(g->Corner() * m_BaseScale * 4)) + "|" +
                      std::to_string(std::lround(g->LineSize() * m_BaseScale * 4)) + "|" + top.ToString() +
                      bottom.ToString() + line.ToString();
    Entry* entry = m_Cache.Find(key, m_Frame);
    if (!entry) {
        Entry e;
        if (SDL_Surface* s = RasteriseShape(pw, ph, g->Corner() * m_BaseScale, g->LineSize() * m_BaseScale,
                                            ellipse, top, bottom, line)) {
            // Must come before TakeSurface, which frees the surface; the texture and its size are
            // then copied over so that the measured rows in `e` are kept.
            MeasureSolidRows(s, &e);
            Entry made = TakeSurface(s);
            e.tex = made.tex;
            e.w = made.w;
            e.h = made.h;
        }
        // Stored even when nothing could be made, so that a failure is remembered instead of being
        // tried again at each draw; the check below skips such an entry.
        entry = &m_Cache.Insert(key, e, m_Frame);
    }
    if (!entry->tex) return;
    Blit(entry, nullptr, xf, {0, 0, w, h}, Shade({255, 255, 255, 255}, alpha, shade, false));
}

namespace {

// A surface brought to exactly w x h pixels with bilinear filtering.
SDL_Surface* ScaledCopy(SDL_Surface* src, int w, int h) {
    // The result is a new surface owned by the caller, in RGBA byte order even when the size
    // already fits; `src` is left alone.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    if (rgba->w == w && rgba->h == h) return rgba;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Halve first while the picture is far larger, so the filter sees every source pixel.
    SDL_Surface* cur = rgba;
    // From 400 to 90 pixels the steps are 400, 200, 100, as 100 is less than 180, and the last
    // stretch goes from 100 to 90. Both sides must be at least twice the target for another
    // halving.
    while (out && cur->w >= w * 2 && cur->h >= h * 2) {
        SDL_Surface* half =
            SDL_CreateRGBSurfaceWithFormat(0, cur->w / 2, cur->h / 2, 32, SDL_PIXELFORMAT_RGBA32);
        // A failed halving is no failure of the whole: the last stretch then starts from the size
        // reached so far.
        if (!half || SDL_SoftStretchLinear(cur, nullptr, half, nullptr) != 0) {
            if (half) SDL_FreeSurface(half);
            break;
        }
        SDL_FreeSurface(cur);
        cur = half;
    }
    if (out && SDL_SoftStretchLinear(cur, nullptr, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    // `cur` is the converted copy or the last halving of it, each earlier one having been freed as
    // it was replaced.
    SDL_FreeSurface(cur);
    return out;
}

// Rendered in white, with any tint left to later steps. The surface belongs to the caller and is
// null when the font or the rendering fails.
SDL_Surface* EmojiSurface(const std::string& text) {
    TTF_Font* f = Fonts::Get(Face::Emoji, 0);
    return f ? TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
}

// An RGBA surface turned by `degrees` clockwise (and mirrored first when asked), on a square
// canvas that holds any turn of it, sampled bilinearly.
SDL_Surface* TurnedCopy(SDL_Surface* src, float degrees, bool flip) {
    SDL_Surface* in = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!in) return nullptr;
    // The diagonal is the longest extent at any angle: a glyph of 30 x 40 gets a canvas with sides
    // of 50, which it cannot leave however it is turned.
    const int side = static_cast<int>(std::ceil(std::hypot(in->w, in->h)));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        SDL_FreeSurface(in);
        return nullptr;
    }
    const float rad = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    const float icx = static_cast<float>(in->w) / 2, icy = static_cast<float>(in->h) / 2;
    const float ocx = static_cast<float>(side) / 2;
    auto texel = [in](int x, int y, int ch) -> float {
        // Reading beyond the source gives clear pixels, so the glyph's border fades out softly
        // instead of repeating its last row.
        if (x < 0 || y < 0 || x >= in->w || y >= in->h) return 0;
        return static_cast<const uint8_t*>(in->pixels)[static_cast<ptrdiff_t>(y) * in->pitch + x * 4 + ch];
    };
    for (int y = 0; y < side; ++y) {
        auto* row = static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
        for (int x = 0; x < side; ++x) {
            // Back from the turned canvas to the source: the inverse turn, then the mirror.
            const float dx = static_cast<float>(x) + 0.5f - ocx, dy = static_cast<float>(y) + 0.5f - ocx;
            float sx = c * dx + s * dy, sy = -s * dx + c * dy;
            if (flip) sx = -sx;
            // From the centre back to the corner, less half a pixel, so that whole numbers fall on
            // the middles of source pixels as the interpolation below expects.
            sx += icx - 0.5f;
            sy += icy - 0.5f;
            const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            const float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
            // Premultiplied, so the clear edge does not darken the colour.
            float acc[4] = {0, 0, 0, 0};
            const int xs[2] = {x0, x0 + 1}, ys[2] = {y0, y0 + 1};
            const float wx[2] = {1 - fx, fx}, wy[2] = {1 - fy, fy};
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    // Each colour is weighted by its alpha and divided by the summed alpha later:
                    // an opaque red of 200 beside a clear black pixel, half each, gives 200 *
                    // 127.5 / 127.5 = 200 at alpha 127.5, not a red of 100.
                    const float w = wx[i] * wy[j];
                    const float a = texel(xs[i], ys[j], 3) * w;
                    for (int ch = 0; ch < 3; ++ch) acc[ch] += texel(xs[i], ys[j], ch) * a;
                    acc[3] += a;
                }
            uint8_t* px = row + x * 4;
            // Without any alpha there is no colour to recover, and the division would be by zero.
            if (acc[3] <= 0.0f) {
                px[0] = px[1] = px[2] = px[3] = 0;
                continue;
            }
            for (int ch = 0; ch < 3; ++ch)
                px[ch] = static_cast<uint8_t>(std::clamp(acc[ch] / acc[3], 0.0f, 255.0f));
            px[3] = static_cast<uint8_t>(std::clamp(acc[3], 0.0f, 255.0f));
        }
    }
    SDL_FreeSurface(in);
    return out;
}

// A picture of layers drawn at w x h pixels: each emoji in its box, keeping its own aspect.
SDL_Surface* LayeredSurface(const PictureItem& p, int w, int h) {
    // Returns a canvas the caller owns. A layer whose glyph cannot be made, scaled or turned is
    // left out while the others are still drawn.
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return nullptr;
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
    SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_BLEND);
    for (const PictureLayer& layer : p.layers) {
        SDL_Surface* glyph = EmojiSurface(layer.emoji);
        if (!glyph) continue;
        const float bw = layer.box.w * static_cast<float>(w), bh = layer.box.h * static_cast<float>(h);
        // The glyph fitted to its box before it turns, so a turn keeps its size.
        const float k = std::min(bw / static_cast<float>(glyph->w), bh / static_cast<float>(glyph->h));
        // A glyph of 100 x 80 in a box of 50 x 60 pixels has k = 0.5 and becomes 50 x 40; with
        // `stretch` it fills the 50 x 60.
        const int gw =
            std::max(1, static_cast<int>(std::lround(layer.stretch ? bw : static_cast<float>(glyph->w) * k)));
        const int gh =
            std::max(1, static_cast<int>(std::lround(layer.stretch ? bh : static_cast<float>(glyph->h) * k)));
        SDL_Surface* sized = ScaledCopy(glyph, gw, gh);
        SDL_FreeSurface(glyph);
        if (!sized) continue;
        // Without a turn or mirroring `turned` is `sized` itself, so the latter is freed below
        // just when it is a separate surface.
        SDL_Surface* turned =
            (layer.rotate != 0 || layer.flip) ? TurnedCopy(sized, layer.rotate, layer.flip) : sized;
        if (turned != sized) SDL_FreeSurface(sized);
        if (!turned) continue;
        // Placed by centres, because the turned canvas is larger than the box. It may reach beyond
        // the picture; the checks in the loops drop those pixels.
        const float cx = (layer.box.x + layer.box.w / 2) * static_cast<float>(w);
        const float cy = (layer.box.y + layer.box.h / 2) * static_cast<float>(h);
        const int ox = static_cast<int>(std::lround(cx - static_cast<float>(turned->w) / 2));
        const int oy = static_cast<int>(std::lround(cy - static_cast<float>(turned->h) / 2));
        const Color tint = layer.tint.value_or(Color{255, 255, 255, 255});
        // Laid over what is there (straight alpha on both sides, so no dark fringe).
        for (int y = 0; y < turned->h; ++y) {
            const int cyy = oy + y;
            if (cyy < 0 || cyy >= h) continue;
            const auto* srow =
                static_cast<const uint8_t*>(turned->pixels) + static_cast<ptrdiff_t>(y) * turned->pitch;
            auto* drow = static_cast<uint8_t*>(canvas->pixels) + static_cast<ptrdiff_t>(cyy) * canvas->pitch;
            for (int x = 0; x < turned->w; ++x) {
                const int cxx = ox + x;
                if (cxx < 0 || cxx >= w) continue;
                const uint8_t* sp = srow + x * 4;
                uint8_t* dp = drow + cxx * 4;
                // Alpha of the new layer over the canvas: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
                // 0.75. The mixed colour is divided by this, as the canvas stores straight alpha,
                // and a result of zero is skipped before that division.
                const float sa = static_cast<float>(sp[3]) / 255.0f, da = static_cast<float>(dp[3]) / 255.0f;
                const float oa = sa + da * (1 - sa);
                if (oa <= 0) continue;
                const uint8_t tc[3] = {tint.r, tint.g, tint.b};
                // A painted layer takes the paint's colour at the glyph's own lightness.
                const float light = (0.30f * sp[0] + 0.59f * sp[1] + 0.11f * sp[2]) / 255.0f;
                for (int ch = 0; ch < 3; ++ch) {
                    float sc = static_cast<float>(sp[ch]);
                    if (layer.paint) {
                        const uint8_t pc[3] = {layer.paint->r, layer.paint->g, layer.paint->b};
                        // Lightness 0 gives 0.45 of the paint, 0.5 gives it unchanged and 1 gives
                        // 1.55 times, cut off at 255, so highlights end up brighter than the paint
                        // itself.
                        sc = std::min(255.0f, static_cast<float>(pc[ch]) * (0.45f + 1.1f * light));
                    }
                    // The tint multiplies after the paint, so a layer may have both; without a
                    // tint the factor is white and changes nothing.
                    sc = sc * static_cast<float>(tc[ch]) / 255.0f;
                    dp[ch] = static_cast<uint8_t>(std::clamp(
                        (sc * sa + static_cast<float>(dp[ch]) * da * (1 - sa)) / oa, 0.0f, 255.0f));
                }
                dp[3] = static_cast<uint8_t>(std::clamp(oa * 255.0f, 0.0f, 255.0f));
            }
        }
        SDL_FreeSurface(turned);
    }
    return canvas;
}

}  // namespace

// Takes over the surface and frees it in each case. When no texture could be made, `tex` is null,
// which callers check before drawing.
Renderer::Entry Renderer::TakeSurface(SDL_Surface* s) {
    Entry e;
    e.tex = MakeTexture(m_Sdl, s);
    e.w = s->w;
    e.h = s->h;
    SDL_FreeSurface(s);
    if (e.tex) {
        SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
    }
    return e;
}

const Renderer::Entry* Renderer::Cached(const std::string& key, int w, int h,
                                        const std::function<SDL_Surface*()>& make, SDL_Color tint) {
    // The key must name whatever alters the pixels, including the size and tint, since a hit
    // returns the stored texture without looking at the other arguments. Failures are stored too,
    // and come back as null without a new attempt.
    Entry* entry = m_Cache.Find(key, m_Frame);
    if (!entry) {
        Entry e;
        if (SDL_Surface* s = MadeAt(w, h, make, tint)) e = TakeSurface(s);
        entry = &m_Cache.Insert(key, e, m_Frame);
    }
    return entry->tex ? entry : nullptr;
}

namespace {

bool White(SDL_Color c) {
    return c.r == 255 && c.g == 255 && c.b == 255;
}

// Alpha is left out because it is applied in the copy, so a fading picture keeps its key. White
// adds nothing; an orange of 255, 128, 0 adds "|tff8000".
std::string TintKey(SDL_Color c) {
    if (White(c)) return {};
    char buf[16];
    std::snprintf(buf, sizeof buf, "|t%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

// The colour a picture is drawn in, multiplied into its pixels once, so that no frame pays for
// a colour-modulated copy.
void BakeTint(SDL_Surface* s, SDL_Color tint) {
    // The bytes are taken as red, green, blue in that order, hence the check of the format;
    // ScaledCopy delivers it. Alpha stays as it was.
    if (White(tint) || s->format->format != SDL_PIXELFORMAT_RGBA32) return;
    for (int y = 0; y < s->h; ++y) {
        auto* p = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x, p += 4) {
            // Integer scaling that leaves 255 as the neutral factor: 200 under a tint of 128
            // becomes 200 * 128 / 255 = 100.
            p[0] = static_cast<uint8_t>(p[0] * tint.r / 255);
            p[1] = static_cast<uint8_t>(p[1] * tint.g / 255);
            p[2] = static_cast<uint8_t>(p[2] * tint.b / 255);
        }
    }
}

}  // namespace

// Runs the source, brings it to the exact size and bakes the tint in, in that order. The size is
// checked first so that nothing is decoded for a result that would be refused. The caller owns the
// surface returned.
SDL_Surface* Renderer::MadeAt(int w, int h, const std::function<SDL_Surface*()>& make, SDL_Color tint) {
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    SDL_Surface* src = make();
    if (!src) return nullptr;
    SDL_Surface* s = ScaledCopy(src, w, h);
    SDL_FreeSurface(src);
    if (s) BakeTint(s, tint);
    return s;
}

// The natural pixel size of a picture's source (for the aspect of emoji).
Vec2 Renderer::SourceSize(const PictureItem* p, bool badge) {
    // Ids are not reused during a run, so a reloaded picture gets a new entry and not the size of
    // the old one.
    std::string key = "s|" + std::to_string(p->id) + (badge ? "|b" : "");
    auto it = m_Sizes.find(key);
    if (it != m_Sizes.end()) return it->second;
    Vec2 size = p->size;
    // Emoji are measured by the font without being rendered. Files and layered pictures keep the
    // size given in the item, which is also the fallback when measuring fails.
    if (p->source == PictureItem::Source::Emoji && (badge || p->layers.empty())) {
        int w = 0, h = 0;
        if (TTF_Font* f = Fonts::Get(Face::Emoji, 0))
            TTF_SizeUTF8(f, (badge ? p->badge : p->emoji).c_str(), &w, &h);
        if (w > 0 && h > 0) size = {static_cast<float>(w), static_cast<float>(h)};
    }
    m_Sizes[key] = size;
    return size;
}

std::function<SDL_Surface*()> Renderer::PictureSource(const PictureItem* p, bool badge, int w, int h) {
    // Holds the bare pointer to the item, so the function must be run while the item lives; the
    // callers here run it at once or drop it.
    return [p, badge, w, h]() -> SDL_Surface* {
        // A picture of layers is composed at the size it is drawn at.
        if (!badge && !p->layers.empty()) return LayeredSurface(*p, w, h);
        if (p->source == PictureItem::Source::File) {
            // The stream reads the item's bytes in place, without a copy, and the 1 passed to
            // IMG_Load_RW closes it whether or not decoding works.
            SDL_RWops* rw = SDL_RWFromConstMem(p->bytes.data(), static_cast<int>(p->bytes.size()));
            SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
            if (!s) Log::Error("ui picture " + p->name + ": " + IMG_GetError());
            return s;
        }
        return EmojiSurface(badge ? p->badge : p->emoji);
    };
}

std::string Renderer::PictureKey(const PictureItem* p, bool badge, int w, int h, SDL_Color tint) {
    // Item 7 at 64 x 64 in white is "p|7|64x64", its badge "p|7|b|64x64". The size is part of the
    // key because the texture is made for exactly those pixels.
    return "p|" + std::to_string(p->id) + (badge ? "|b|" : "|") + std::to_string(w) + "x" +
           std::to_string(h) + TintKey(tint);
}

const Renderer::Entry* Renderer::PictureTexture(const PictureItem* p, bool badge, int w, int h,
                                                SDL_Color tint) {
    return Cached(PictureKey(p, badge, w, h, tint), w, h, PictureSource(p, badge, w, h), tint);
}

// A large picture drawn faded (a screen-wide warning): its pixels are kept once, and a texture
// holds them at the current one of kFadeSteps alphas, made again only when the step changes;
// only the bands where the picture is not wholly clear are copied.
bool Renderer::BlitFaded(const PictureItem* p, int w, int h, SDL_Color tint, const Xf& xf, Rect dst) {
    // True means that the picture is dealt with, which includes being too faint to show; false
    // sends DrawPicture on to the ordinary path.
    SDL_FPoint a = Apply(xf, dst.x, dst.y);
    SDL_FPoint b = Apply(xf, dst.Right(), dst.Bottom());
    if (std::abs(std::abs(b.x - a.x) - static_cast<float>(w)) >= 1.0f ||
        std::abs(std::abs(b.y - a.y) - static_cast<float>(h)) >= 1.0f)
        return false;  // stretched by a transition: drawn the ordinary way
    // Alpha is fixed at 255 here, so one entry serves the whole fade and the current opacity is
    // applied to its pixels further down.
    const std::string key = PictureKey(p, false, w, h, SDL_Color{tint.r, tint.g, tint.b, 255});
    auto it = m_Faded.find(key);
    if (it == m_Faded.end()) {
        Faded f;
        SDL_Surface* s = MadeAt(w, h, PictureSource(p, false, w, h), SDL_Color{tint.r, tint.g, tint.b, 255});
        if (!s) return false;
        // From here the entry owns the surface; it is kept as long as the texture because each new
        // step is computed from it again.
        f.base = s;
        f.tex = SDL_CreateTexture(m_Sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!f.tex) {
            SDL_FreeSurface(s);
            return false;
        }
        SDL_SetTextureBlendMode(f.tex, SDL_BLENDMODE_BLEND);
        f.bands = VisibleBands(s);
        it = m_Faded.emplace(key, f).first;
    }
    Faded& f = it->second;
    f.used = m_Frame;
    // Rounded to the nearest step, an alpha of 255 giving exactly kFadeSteps. At step 0 nothing is
    // copied, yet the entry has been marked as used and stays for the next frame.
    const int step = std::clamp((tint.a * kFadeSteps + 127) / 255, 0, kFadeSteps);
    if (step == 0) return true;
    if (step != f.step) {
        f.step = step;
        const uint32_t k = static_cast<uint32_t>(step * 255 / kFadeSteps);
        for (const SDL_Rect& band : f.bands) {
            void* pixels = nullptr;
            int pitch = 0;
            // Locked pixels of a streaming texture need not hold their old contents, so each pixel
            // of the band is written. Rows outside the bands are never filled, which does no harm
            // as they are never copied either.
            if (SDL_LockTexture(f.tex, &band, &pixels, &pitch) != 0) continue;
            for (int y = 0; y < band.h; ++y) {
                // The surface is addressed from its own corner, the locked memory from the band's,
                // and each has its own pitch.
                const auto* in = static_cast<const uint8_t*>(f.base->pixels) +
                                 static_cast<ptrdiff_t>(band.y + y) * f.base->pitch + band.x * 4;
                auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                                        static_cast<ptrdiff_t>(y) * pitch);
                // Rearranges red, green, blue, alpha bytes into one ARGB word and scales the alpha
                // alone by the step.
                for (int x = 0; x < band.w; ++x, in += 4)
                    out[x] = (static_cast<uint32_t>(in[3]) * k / 255) << 24 |
                             static_cast<uint32_t>(in[0]) << 16 | static_cast<uint32_t>(in[1]) << 8 | in[2];
            }
            SDL_UnlockTexture(f.tex);
        }
    }
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    // Copied pixel for pixel at the rounded corner; the check at the top has made sure that the
    // drawn size is the texture's within a pixel.
    for (const SDL_Rect& band : f.bands) {
        SDL_Rect to{x0 + band.x, y0 + band.y, band.w, band.h};
        SDL_RenderCopy(m_Sdl, f.tex, &band, &to);
    }
    return true;
}

// The parts of a picture that are not wholly clear, in bands of rows: a band whose middle is
// clear gives its left and right ends only.
std::vector<SDL_Rect> Renderer::VisibleBands(SDL_Surface* s) {
    constexpr int kRows = 8;
    std::vector<SDL_Rect> bands;
    for (int y0 = 0; y0 < s->h; y0 += kRows) {
        const int rows = std::min(kRows, s->h - y0);
        // Narrowed with each row to the span that is clear in them all. `last` is exclusive, like
        // `right`, although it starts at -1 to mark a band in which nothing was seen.
        int left = 0, right = s->w;   // [left, right) is clear in every row of the band
        int first = s->w, last = -1;  // the outermost visible pixels of the band
        for (int y = y0; y < y0 + rows; ++y) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
            int l = 0;
            while (l < s->w && row[l * 4 + 3] == 0) ++l;
            if (l == s->w) continue;  // a clear row
            int r = s->w;
            while (r > l && row[(r - 1) * 4 + 3] == 0) --r;
            first = std::min(first, l);
            last = std::max(last, r);
            // The clear middle of this row: from the first visible pixel's run end to the last's start.
            int ml = l;
            while (ml < r && row[ml * 4 + 3] != 0) ++ml;
            int mr = r;
            while (mr > ml && row[(mr - 1) * 4 + 3] != 0) --mr;
            for (int x = ml; x < mr; ++x)
                if (row[x * 4 + 3] != 0) {
                    // Ends the span where it starts, which leaves right at or below left for the
                    // band and so yields one unbroken rectangle.
                    mr = ml;  // visible pixels in the middle: no clear span in this row
                    break;
                }
            left = std::max(left, ml);
            right = std::min(right, mr);
        }
        if (last < 0) continue;  // the whole band is clear
        // A frame 800 wide with borders of 40 has left 40 and right 760, giving two rectangles of
        // 40 columns instead of one of 800. Gaps under 32 columns are copied along.
        if (right - left >= 32) {
            bands.push_back({first, y0, left - first, rows});
            bands.push_back({right, y0, last - right, rows});
        } else {
            bands.push_back({first, y0, last - first, rows});
        }
    }
    return bands;
}

void Renderer::DrawPicture(const PictureItem* p, Rect r, const Xf& xf, float alpha, float shade, bool gray,
                           Color tint, int fillMethod, int fillOrigin, float fillAmount) {
    // Fits the picture into `r`, finds or makes its texture in the tint wanted, cuts it for a
    // partial fill and puts the badge on top. `fillAmount` matters just when a fill method is set.
    if (!p || r.w <= 0 || r.h <= 0) return;
    if (fillMethod != 0 && fillAmount <= 0) return;
    // The picture's own tint applies only while the object's is white; another object tint
    // replaces it, the two are not multiplied.
    Color t = p->tint && tint == Color{255, 255, 255, 255} ? *p->tint : tint;
    SDL_Color c = Shade(t, alpha, shade, gray);
    // A greyed picture is darkened by a flat 150 in place of its tint; its own hues are not
    // removed.
    if (gray) c = {Mul(150, shade), Mul(150, shade), Mul(150, shade), c.a};
    Rect dst = r;
    // Emoji keep their own aspect, centred in their box.
    if (p->source == PictureItem::Source::Emoji) {
        // In a box of 200 x 100, an emoji with an aspect of 1.25 gets the width min(200, 125) =
        // 125 and the height 100, starting 37.5 units from the left.
        Vec2 src = SourceSize(p, false);
        float aspect = src.y > 0 ? src.x / src.y : 1;
        float w = std::min(r.w, r.h * aspect);
        float h = w / aspect;
        dst = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
    }
    int pw = std::max(1, static_cast<int>(std::lround(dst.w * m_BaseScale)));
    int ph = std::max(1, static_cast<int>(std::lround(dst.h * m_BaseScale)));
    // BlitFaded knows neither partial fills nor badges, so such pictures go the ordinary way
    // whatever their size. The area is counted at four bytes a pixel.
    if (c.a < 255 && fillMethod == 0 && p->badge.empty() &&
        static_cast<int64_t>(pw) * ph * 4 >= static_cast<int64_t>(kFadedBytes) &&
        BlitFaded(p, pw, ph, c, xf, dst))
        return;
    const Entry* e = PictureTexture(p, false, pw, ph, c);
    if (!e) return;
    // The colour is in the texture's pixels by now; leaving it in the modulation would apply it
    // twice.
    c = {255, 255, 255, c.a};
    SDL_Rect src{0, 0, e->w, e->h};
    if (fillMethod != 0 && fillAmount < 1) {
        if (fillMethod == static_cast<int>(FillMethod::Horizontal)) {
            // With 200 columns and an amount of 0.25, 50 columns are shown; from origin 1 they are
            // columns 150 to 199, drawn at the right end. The drawn width is derived from the
            // rounded count, so the picture is cut, not squeezed.
            int sw = static_cast<int>(std::lround(e->w * fillAmount));
            float dw = dst.w * static_cast<float>(sw) / static_cast<float>(e->w);
            if (fillOrigin == 1) {
                src.x = e->w - sw;
                dst.x += dst.w - dw;
            }
            src.w = sw;
            dst.w = dw;
        } else {
            int sh = static_cast<int>(std::lround(e->h * fillAmount));
            float dh = dst.h * static_cast<float>(sh) / static_cast<float>(e->h);
            if (fillOrigin == 1) {
                src.y = e->h - sh;
                dst.y += dst.h - dh;
            }
            src.h = sh;
            dst.h = dh;
        }
        // A tiny amount can round to no column or row at all.
        if (src.w <= 0 || src.h <= 0) return;
    }
    Blit(e, &src, xf, dst, c);
    if (!p->badge.empty() && fillMethod == 0) {
        Vec2 bs = SourceSize(p, true);
        // On a picture 100 wide the badge is 55 wide and starts 49.5 left of the right edge, so it
        // sticks out by 5.5. Its height follows its own aspect, or equals the width when it has no
        // measured size.
        float bw = dst.w * 0.55f, bh = bs.x > 0 ? bw * bs.y / bs.x : bw;
        int bpw = std::max(1, static_cast<int>(std::lround(bw * m_BaseScale)));
        int bph = std::max(1, static_cast<int>(std::lround(bh * m_BaseScale)));
        SDL_Color bc{Mul(255, shade), Mul(255, shade), Mul(255, shade), c.a};
        if (gray) bc = Shade(Color{150, 150, 150, 255}, 1, shade, false);
        if (const Entry* be = PictureTexture(p, true, bpw, bph, bc)) {
            bc = {255, 255, 255, bc.a};
            Blit(be, nullptr, xf, {dst.Right() - bw * 0.9f, dst.Bottom() - bh * 0.9f, bw, bh}, bc);
        }
    }
}

const Renderer::Entry* Renderer::TextTexture(const TextRun& run, int pixelSize, int emojiW, int emojiH,
                                             Color color) {
    // Emoji are scaled to the size asked for and shared by all colours, while other faces are
    // rendered at `pixelSize` in their colour. Null means that there is nothing to draw.
    if (run.face == Face::Emoji) {
        std::string key = "e|" + std::to_string(emojiW) + "x" + std::to_string(emojiH) + "|" + run.text;
        return Cached(key, emojiW, emojiH, [&run] { return EmojiSurface(run.text); });
    }
    // The colour is part of the glyphs: an uncoloured copy would cost a slower blit every frame.
    color.a = 255;
    // With alpha fixed above, text that fades keeps one texture and leaves the opacity to Blit;
    // text that changes colour gets an entry for each colour.
    std::string key = "t|" + std::to_string(static_cast<int>(run.face)) + "|" + std::to_string(pixelSize) +
                      "|" + color.ToString() + "|" + run.text;
    if (Entry* found = m_Cache.Find(key, m_Frame)) return found->tex ? found : nullptr;
    Entry e;
    if (TTF_Font* f = Fonts::Get(run.face, pixelSize))
        if (SDL_Surface* s =
                TTF_RenderUTF8_Blended(f, run.text.c_str(), SDL_Color{color.r, color.g, color.b, 255}))
            e = TakeSurface(s);
    // An empty entry is stored when the font or rendering fails, so the same run is not tried
    // again while it stays cached.
    Entry& slot = m_Cache.Insert(key, e, m_Frame);
    return slot.tex ? &slot : nullptr;
}

// Draws each run in the order shadow, outline, glyphs, link line, so that later ones cover earlier
// ones. Positions are in the object's own units; texture sizes are pixels and are divided by the
// stage's scale to match.
void Renderer::DrawText(Object* o, const Xf& xf, float alpha, float shade, bool gray) {
    auto* t = static_cast<TextField*>(o);
    const TextLayout& layout = t->Layout();
    if (layout.runs.empty()) return;
    float k = t->LayoutScale();
    Vec2 origin = t->LayoutOrigin();
    // Glyphs are rasterised for the stage's scale; an object scaled by a transition stretches them.
    float px = m_BaseScale * k;
    // A font of 20 units on a stage scaled by 1.5, in a text shrunk to 0.8, is rasterised at 24
    // pixels.
    int pixelSize = std::max(1, static_cast<int>(std::lround(t->FontSize() * px)));
    // Runs of a line follow each other by their drawn widths: glyphs hinted at the window's pixel
    // size are not exactly as wide as measured at design size, and gaps would show between runs.
    float runX = 0, lineY = -1, nextX = 0;
    auto draw = [&](const TextRun& run, float dx, float dy, SDL_Color c, const Entry* e) {
        // The texture is rasterised at the shrunk size already: only the stage's scale comes off.
        Rect local{runX + dx, origin.y + run.y * k + dy, e->w / m_BaseScale, e->h / m_BaseScale};
        if (run.face == Face::Emoji) local.y += (run.h * k - local.h) / 2;
        // Faces of other metrics sit on the Latin face's baseline.
        if (run.face == Face::Cjk || run.face == Face::CjkBold) {
            // Moves the run by the difference of the ascents: 20 pixels for the Latin face against
            // 24 here lifts it by 4 pixels, converted to design units.
            TTF_Font* latin = Fonts::Get(Face::Sans, pixelSize);
            TTF_Font* cjk = Fonts::Get(run.face, pixelSize);
            if (latin && cjk)
                local.y += static_cast<float>(TTF_FontAscent(latin) - TTF_FontAscent(cjk)) / m_BaseScale;
        }
        Blit(e, nullptr, xf, local, c);
    };
    for (const auto& run : layout.runs) {
        // A new y starts a line at its laid-out place. The initial -1 makes the first run, at y 0,
        // do so as well.
        if (run.y != lineY) {
            lineY = run.y;
            nextX = origin.x + run.x * k;
        }
        runX = nextX;
        // A provisional advance by the measured width, which stands when the run has no texture
        // and is skipped; otherwise the drawn width replaces it below.
        nextX = runX + run.w * k;
        int ew = 0, eh = 0;
        if (run.face == Face::Emoji) {
            Vec2 src{1, 1};
            int w = 0, h = 0;
            if (TTF_Font* f = Fonts::Get(Face::Emoji, 0);
                f && TTF_SizeUTF8(f, run.text.c_str(), &w, &h) == 0 && w > 0)
                src = {static_cast<float>(w), static_cast<float>(h)};
            // Emoji take the width the layout gave them and get their height from the glyph's own
            // aspect.
            ew = std::max(1, static_cast<int>(std::lround(run.w * px)));
            eh = std::max(1, static_cast<int>(std::lround(run.w * px * src.y / src.x)));
        }
        bool emoji = run.face == Face::Emoji;
        auto texture = [&](Color c) { return TextTexture(run, pixelSize, ew, eh, c); };
        // The colour is already in the glyphs, so the copy is modulated by white and passes on
        // just the opacity.
        auto alphaOnly = [&](Color c) {
            SDL_Color s = Shade(c, alpha, 1, false);
            return SDL_Color{255, 255, 255, s.a};
        };
        // Greying and shade go into the colour before the glyphs are made, which means a pressed
        // button's caption has a texture of its own.
        auto tinted = [&](Color c) {
            SDL_Color s = Shade(c, 1, shade, gray);
            return Color{s.r, s.g, s.b, 255};
        };
        if (t->ShadowOffset().x != 0 || t->ShadowOffset().y != 0) {
            // An emoji's shadow reuses its ordinary texture multiplied by black, which leaves a
            // silhouette, at half the shadow's opacity.
            Color sc =
                emoji ? Color{0, 0, 0, static_cast<uint8_t>(t->ShadowColor().a / 2)} : t->ShadowColor();
            if (const Entry* e = emoji ? texture({255, 255, 255, 255}) : texture(sc)) {
                SDL_Color mod = alphaOnly(sc);
                if (emoji) mod = {0, 0, 0, mod.a};
                draw(run, t->ShadowOffset().x, t->ShadowOffset().y, mod, e);
            }
        }
        if (t->OutlineSize() > 0 && !emoji)
            if (const Entry* e = texture(tinted(t->OutlineColor()))) {
                float r = t->OutlineSize();
                // Eight copies of the same texture, 45 degrees apart on a circle: for a size of 2
                // the second lies at 1.41, 1.41. Emoji get no outline.
                for (int i = 0; i < 8; ++i) {
                    float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
                    draw(run, std::cos(a) * r, std::sin(a) * r, alphaOnly(t->OutlineColor()), e);
                }
            }
        const Entry* e = emoji ? texture({255, 255, 255, 255}) : texture(tinted(run.color));
        if (!e) continue;
        // Emoji advance by at least their laid-out width, so that a texture rounded down does not
        // pull the next run closer.
        nextX = runX + std::max(static_cast<float>(e->w) / m_BaseScale, emoji ? run.w * k : 0.0f);
        SDL_Color c = alphaOnly(run.color);
        if (emoji) c = Shade({255, 255, 255, 255}, alpha, shade, false);
        if (emoji && gray) c = {Mul(150, shade), Mul(150, shade), Mul(150, shade), c.a};
        draw(run, 0, 0, c, e);
        // Underlines the link with a bar 2 units high that ends 1 unit above the bottom of the
        // run, and is at least one pixel high so that it does not vanish on a small stage. It is
        // as wide as the drawn glyphs.
        if (run.link >= 0 && o->Kind() == ObjectKind::RichText) {
            Color lc = tinted(static_cast<RichTextField*>(t)->LinkColor());
            SDL_FPoint a = Apply(xf, runX, origin.y + (run.y + run.h) * k - 3);
            SDL_FPoint b =
                Apply(xf, runX + static_cast<float>(e->w) / m_BaseScale, origin.y + (run.y + run.h) * k - 1);
            SDL_FRect r{a.x, a.y, b.x - a.x, std::max(1.0f, b.y - a.y)};
            SDL_SetRenderDrawColor(m_Sdl, lc.r, lc.g, lc.b, c.a);
            SDL_RenderFillRectF(m_Sdl, &r);
        }
    }
}

// Falls back to software when no accelerated renderer can be had, and returns null, with a log
// line, when both fail. The hint comes first because SDL reads it when textures are made.
SDL_Renderer* Renderer::CreateSdlRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) Log::Error(std::string("ui: no renderer for the window: ") + SDL_GetError());
    return r;
}

namespace {

// An SDL stream that appends what is written to a string.
size_t AppendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    // Reports all items as written, since appending to the string either succeeds or throws.
    auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    return count;
}

// Appends the encoded picture to `png`, which should be passed in empty: the check for an empty
// result below would otherwise mean nothing.
bool EncodePng(SDL_Surface* surface, std::string& png, std::string* error) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // A stream that can only be written to: size and seek report failure and read returns nothing.
    // All five functions are set, as SDL_AllocRW does not fill them in.
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = AppendToString;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    rw->hidden.unknown.data1 = &png;
    // The 1 has the stream closed on success and failure alike, and the close function above frees
    // it, so no path here has to.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0 || png.empty()) {
        if (error) *error = std::string("the picture could not be made: ") + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace

bool Renderer::Screenshot(Stage& stage, const std::string& path, int w, int h, std::string* error,
                          std::optional<Color> background) {
    // Checked before the surface is made, so a mistaken size cannot ask for an enormous block of
    // memory.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        if (error) *error = "screenshot size out of range";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    SDL_Renderer* sw = SDL_CreateSoftwareRenderer(surface);
    if (!sw) {
        if (error) *error = SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    bool ok = true;
    {
        // A Renderer of its own draws the stage at w x h with fresh caches, since textures cannot
        // be shared between SDL renderers. It must be gone before SDL_DestroyRenderer below, hence
        // the block.
        Renderer r(sw);
        if (background) r.SetBorderColor(*background);
        r.Draw(stage);
        // SDL may queue drawing commands; presenting carries them out, so that the surface holds
        // the finished picture before it is encoded.
        SDL_RenderPresent(sw);
    }
    // The picture is made in memory and written with every byte checked: the image library
    // reports a write that went nowhere (a full disk) as done.
    std::string png;
    // Nothing is written to `path` unless the encoding worked. Both failures fall through to the
    // clean-up below instead of returning early.
    if (!EncodePng(surface, png, error)) {
        ok = false;
    } else if (std::string why; !FileHelper::WriteWholeFile(path, png, why)) {
        ok = false;
        if (error) *error = "cannot write " + path + ": " + why;
    }
    SDL_DestroyRenderer(sw);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace ui
