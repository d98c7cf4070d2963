#include "ui/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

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

Renderer::Xf Child(const Renderer::Xf& p, const Object* o) {
    Vec2 s = o->Scale();
    Vec2 pv{o->Pivot().x * o->Width(), o->Pivot().y * o->Height()};
    Vec2 b{o->X() + pv.x * (1 - s.x), o->Y() + pv.y * (1 - s.y)};
    if (o->Parent()) b = b + o->Parent()->ChildOrigin();
    return {p.sx * s.x, p.sy * s.y, p.sx * b.x + p.tx, p.sy * b.y + p.ty};
}

SDL_FPoint Apply(const Renderer::Xf& xf, float x, float y) { return {x * xf.sx + xf.tx, y * xf.sy + xf.ty}; }

uint8_t Mul(uint8_t c, float k) { return static_cast<uint8_t>(std::clamp(c * k, 0.0f, 255.0f)); }

SDL_Color Shade(Color c, float alpha, float shade, bool gray) {
    if (gray) {
        auto l = static_cast<uint8_t>(0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
        c = {l, l, l, c.a};
    }
    return {Mul(c.r, shade), Mul(c.g, shade), Mul(c.b, shade), Mul(c.a, alpha)};
}

// The outline of a rounded rectangle (or an ellipse), clockwise, in local coordinates.
std::vector<SDL_FPoint> Outline(float x, float y, float w, float h, float r, bool ellipse, float pixelScale) {
    std::vector<SDL_FPoint> pts;
    constexpr float pi = std::numbers::pi_v<float>;
    if (ellipse) {
        int n = std::clamp(static_cast<int>(std::max(w, h) * pixelScale / 4), 16, 96);
        for (int i = 0; i < n; ++i) {
            float a = 2 * pi * static_cast<float>(i) / static_cast<float>(n);
            pts.push_back({x + w / 2 + std::cos(a) * w / 2, y + h / 2 + std::sin(a) * h / 2});
        }
        return pts;
    }
    r = std::clamp(r, 0.0f, std::min(w, h) / 2);
    if (r <= 0.01f) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    int seg = std::clamp(static_cast<int>(r * pixelScale / 3), 3, 16);
    const float cx[4] = {x + w - r, x + w - r, x + r, x + r};
    const float cy[4] = {y + r, y + h - r, y + h - r, y + r};
    const float start[4] = {-pi / 2, 0, pi / 2, pi};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= seg; ++i) {
            float a = start[c] + (pi / 2) * static_cast<float>(i) / static_cast<float>(seg);
            pts.push_back({cx[c] + std::cos(a) * r, cy[c] + std::sin(a) * r});
        }
    return pts;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* r) : m_Sdl(r) {}

Renderer::~Renderer() { ClearCache(); }

void Renderer::ClearCache() {
    for (auto& [k, e] : m_Cache)
        if (e.tex) SDL_DestroyTexture(e.tex);
    m_Cache.clear();
}

void Renderer::Evict() {
    if (m_Cache.size() < 1024) return;
    for (auto it = m_Cache.begin(); it != m_Cache.end();) {
        if (m_Frame - it->second.used > 120) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = m_Cache.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::Draw(Stage& stage) {
    ++m_Frame;
    SDL_SetRenderDrawColor(m_Sdl, m_Border.r, m_Border.g, m_Border.b, 255);
    SDL_RenderSetClipRect(m_Sdl, nullptr);
    SDL_RenderClear(m_Sdl);
    SDL_SetRenderDrawBlendMode(m_Sdl, SDL_BLENDMODE_BLEND);
    float k = stage.ContentScale();
    Vec2 off = stage.ContentOffset();
    Vec2 d = stage.DesignSize();
    SDL_Rect clip{static_cast<int>(off.x), static_cast<int>(off.y), static_cast<int>(std::ceil(d.x * k)),
                  static_cast<int>(std::ceil(d.y * k))};
    Xf root{k, k, off.x, off.y};
    DrawObject(stage.Root(), root, 1, 1, false, &clip);
    SDL_RenderSetClipRect(m_Sdl, nullptr);
    Evict();
}

void Renderer::DrawObject(Object* o, const Xf& parent, float alpha, float shade, bool gray, const SDL_Rect* clip) {
    if (!o->IsShown()) return;
    alpha *= o->Alpha();
    if (alpha <= 0.002f) return;
    gray = gray || o->Grayed();
    if (auto* b = dynamic_cast<Button*>(o); b && b->Pressed()) shade *= 0.85f;
    if (auto* l = dynamic_cast<List*>(o)) l->EnsureLayout();
    Xf xf = o->Parent() ? Child(parent, o) : parent;

    switch (o->Kind()) {
        case ObjectKind::Graph: DrawGraph(o, xf, alpha, shade, gray); break;
        case ObjectKind::Image: {
            auto* img = static_cast<Image*>(o);
            DrawPicture(img->Picture(), {0, 0, o->Width(), o->Height()}, xf, alpha, shade, gray, img->Tint(),
                        static_cast<int>(img->GetFillMethod()), img->FillOrigin(), img->FillAmount());
            break;
        }
        case ObjectKind::Loader: {
            auto* l = static_cast<Loader*>(o);
            DrawPicture(l->Picture(), l->ContentRect(), xf, alpha, shade, gray, l->Tint(), 0, 0, 1);
            break;
        }
        case ObjectKind::Text:
        case ObjectKind::RichText: DrawText(o, xf, alpha, shade, gray); break;
        default: break;
    }
    if (o->NumChildren() == 0) return;
    SDL_Rect own;
    const SDL_Rect* childClip = clip;
    if (o->Clipping()) {
        SDL_FPoint a = Apply(xf, 0, 0);
        SDL_FPoint b = Apply(xf, o->Width(), o->Height());
        own = {static_cast<int>(std::floor(std::min(a.x, b.x))), static_cast<int>(std::floor(std::min(a.y, b.y))),
               static_cast<int>(std::ceil(std::abs(b.x - a.x))), static_cast<int>(std::ceil(std::abs(b.y - a.y)))};
        if (clip) SDL_IntersectRect(&own, clip, &own);
        if (own.w <= 0 || own.h <= 0) return;
        childClip = &own;
        SDL_RenderSetClipRect(m_Sdl, childClip);
    }
    for (const auto& c : o->Children()) DrawObject(c.get(), xf, alpha, shade, gray, childClip);
    if (o->Clipping()) SDL_RenderSetClipRect(m_Sdl, clip);
}

void Renderer::DrawGraph(Object* o, const Xf& xf, float alpha, float shade, bool gray) {
    auto* g = static_cast<Graph*>(o);
    if (g->GetShape() == Graph::Shape::None) return;
    float w = o->Width(), h = o->Height();
    if (w <= 0 || h <= 0) return;
    bool ellipse = g->GetShape() == Graph::Shape::Ellipse;
    float px = std::abs(xf.sx);
    SDL_Color top = Shade(g->FillColor(), alpha, shade, gray);
    SDL_Color bottom = Shade(g->FillColor2(), alpha, shade, gray);
    auto colorAt = [&](float y) {
        float t = h > 0 ? std::clamp(y / h, 0.0f, 1.0f) : 0;
        auto lerp = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * t); };
        return SDL_Color{lerp(top.r, bottom.r), lerp(top.g, bottom.g), lerp(top.b, bottom.b), lerp(top.a, bottom.a)};
    };
    // A filled shape with a soft one-pixel rim, so curves do not look jagged.
    auto fill = [&](float inset, std::function<SDL_Color(float)> color, float feather) {
        auto pts = Outline(inset, inset, w - 2 * inset, h - 2 * inset, g->Corner() - inset, ellipse, px);
        auto rim = Outline(inset - feather, inset - feather, w - 2 * (inset - feather), h - 2 * (inset - feather),
                           g->Corner() - inset + feather, ellipse, px);
        std::vector<SDL_Vertex> v;
        std::vector<int> idx;
        SDL_FPoint c = Apply(xf, w / 2, h / 2);
        v.push_back({c, color(h / 2), {0, 0}});
        for (auto& p : pts) v.push_back({Apply(xf, p.x, p.y), color(p.y), {0, 0}});
        int n = static_cast<int>(pts.size());
        for (int i = 0; i < n; ++i) {
            idx.push_back(0);
            idx.push_back(1 + i);
            idx.push_back(1 + (i + 1) % n);
        }
        if (feather > 0 && rim.size() == pts.size()) {
            int base = static_cast<int>(v.size());
            for (auto& p : rim) {
                SDL_Color col = color(p.y);
                col.a = 0;
                v.push_back({Apply(xf, p.x, p.y), col, {0, 0}});
            }
            for (int i = 0; i < n; ++i) {
                int a = 1 + i, b = 1 + (i + 1) % n, ra = base + i, rb = base + (i + 1) % n;
                idx.insert(idx.end(), {a, ra, rb, a, rb, b});
            }
        }
        SDL_RenderGeometry(m_Sdl, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    };
    float feather = px > 0 ? 0.8f / px : 0;
    bool rounded = ellipse || g->Corner() > 0;
    if (g->LineSize() > 0) {
        SDL_Color line = Shade(g->LineColor(), alpha, shade, gray);
        fill(0, [line](float) { return line; }, rounded ? feather : 0);
        fill(g->LineSize(), colorAt, rounded ? feather : 0);
    } else {
        fill(0, colorAt, rounded ? feather : 0);
    }
}

const Renderer::Entry* Renderer::PictureTexture(const PictureItem* p, bool badge) {
    std::string key = "p|" + p->package + "|" + p->name + (badge ? "|b" : "");
    auto it = m_Cache.find(key);
    if (it != m_Cache.end()) {
        it->second.used = m_Frame;
        return it->second.tex ? &it->second : nullptr;
    }
    Entry e;
    e.used = m_Frame;
    SDL_Surface* s = nullptr;
    if (p->source == PictureItem::Source::File) {
        SDL_RWops* rw = SDL_RWFromConstMem(p->bytes.data(), static_cast<int>(p->bytes.size()));
        s = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!s) Log::Error("ui picture " + p->name + ": " + IMG_GetError());
    } else if (TTF_Font* f = Fonts::Get(Face::Emoji, 0)) {
        const std::string& text = badge ? p->badge : p->emoji;
        s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    }
    if (s) {
        e.tex = SDL_CreateTextureFromSurface(m_Sdl, s);
        e.w = s->w;
        e.h = s->h;
        SDL_FreeSurface(s);
        if (e.tex) SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
    }
    auto& slot = m_Cache[key] = e;
    return slot.tex ? &slot : nullptr;
}

void Renderer::DrawPicture(const PictureItem* p, Rect r, const Xf& xf, float alpha, float shade, bool gray, Color tint,
                           int fillMethod, int fillOrigin, float fillAmount) {
    if (!p || r.w <= 0 || r.h <= 0) return;
    const Entry* e = PictureTexture(p, false);
    if (!e) return;
    Color t = p->tint ? *p->tint : tint;
    if (p->tint && !(tint == Color{255, 255, 255, 255})) t = tint;
    SDL_Color c = Shade(t, alpha, shade, gray);
    if (gray) c = {Mul(150, shade), Mul(150, shade), Mul(150, shade), c.a};
    SDL_Rect src{0, 0, e->w, e->h};
    Rect dst = r;
    // Emoji glyphs are wider than tall; keep them square-ish and centred in their box.
    if (p->source == PictureItem::Source::Emoji && e->h > 0) {
        float aspect = static_cast<float>(e->w) / static_cast<float>(e->h);
        float w = std::min(r.w, r.h * aspect);
        float h = w / aspect;
        dst = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
    }
    if (fillMethod != 0 && fillAmount < 1) {
        if (fillAmount <= 0) return;
        if (fillMethod == static_cast<int>(FillMethod::Horizontal)) {
            int sw = static_cast<int>(std::round(e->w * fillAmount));
            float dw = dst.w * fillAmount;
            if (fillOrigin == 1) {
                src.x = e->w - sw;
                dst.x += dst.w - dw;
            }
            src.w = sw;
            dst.w = dw;
        } else {
            int sh = static_cast<int>(std::round(e->h * fillAmount));
            float dh = dst.h * fillAmount;
            if (fillOrigin == 1) {
                src.y = e->h - sh;
                dst.y += dst.h - dh;
            }
            src.h = sh;
            dst.h = dh;
        }
    }
    SDL_FPoint a = Apply(xf, dst.x, dst.y);
    SDL_FPoint b = Apply(xf, dst.Right(), dst.Bottom());
    SDL_FRect d{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    SDL_SetTextureColorMod(e->tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->tex, c.a);
    SDL_RenderCopyF(m_Sdl, e->tex, &src, &d);
    if (!p->badge.empty() && fillMethod == 0)
        if (const Entry* be = PictureTexture(p, true)) {
            float bw = d.w * 0.5f, bh = bw * static_cast<float>(be->h) / std::max(1, be->w);
            SDL_FRect bd{d.x + d.w - bw * 0.95f, d.y + d.h - bh * 0.95f, bw, bh};
            SDL_SetTextureColorMod(be->tex, Mul(255, shade), Mul(255, shade), Mul(255, shade));
            SDL_SetTextureAlphaMod(be->tex, c.a);
            SDL_RenderCopyF(m_Sdl, be->tex, nullptr, &bd);
        }
}

const Renderer::Entry* Renderer::TextTexture(const TextRun& run, int pixelSize) {
    std::string key = "t|" + std::to_string(static_cast<int>(run.face)) + "|" +
                      std::to_string(run.face == Face::Emoji ? 0 : pixelSize) + "|" + run.text;
    auto it = m_Cache.find(key);
    if (it != m_Cache.end()) {
        it->second.used = m_Frame;
        return it->second.tex ? &it->second : nullptr;
    }
    Entry e;
    e.used = m_Frame;
    if (TTF_Font* f = Fonts::Get(run.face, pixelSize))
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, run.text.c_str(), SDL_Color{255, 255, 255, 255})) {
            e.tex = SDL_CreateTextureFromSurface(m_Sdl, s);
            e.w = s->w;
            e.h = s->h;
            SDL_FreeSurface(s);
            if (e.tex) SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
        }
    auto& slot = m_Cache[key] = e;
    return slot.tex ? &slot : nullptr;
}

void Renderer::DrawText(Object* o, const Xf& xf, float alpha, float shade, bool gray) {
    auto* t = static_cast<TextField*>(o);
    const TextLayout& layout = t->Layout();
    if (layout.runs.empty()) return;
    float k = t->LayoutScale();
    Vec2 origin = t->LayoutOrigin();
    float px = std::abs(xf.sy) * k;
    int pixelSize = std::max(1, static_cast<int>(std::lround(t->FontSize() * px)));
    auto draw = [&](const TextRun& run, float dx, float dy, SDL_Color c, const Entry* e) {
        SDL_FPoint a = Apply(xf, origin.x + run.x * k, origin.y + run.y * k);
        SDL_FRect d{a.x + dx, a.y + dy, static_cast<float>(e->w), static_cast<float>(e->h)};
        if (run.face == Face::Emoji) {
            float w = run.w * k * std::abs(xf.sx);
            float h = e->w > 0 ? w * static_cast<float>(e->h) / static_cast<float>(e->w) : 0;
            float lineH = run.h * k * std::abs(xf.sy);
            d = {a.x + dx, a.y + dy + (lineH - h) / 2, w, h};
        }
        SDL_SetTextureColorMod(e->tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(e->tex, c.a);
        SDL_RenderCopyF(m_Sdl, e->tex, nullptr, &d);
    };
    for (const auto& run : layout.runs) {
        const Entry* e = TextTexture(run, pixelSize);
        if (!e) continue;
        bool emoji = run.face == Face::Emoji;
        if (t->ShadowOffset().x != 0 || t->ShadowOffset().y != 0) {
            SDL_Color sc = Shade(t->ShadowColor(), alpha, 1, false);
            if (emoji) sc = {0, 0, 0, static_cast<uint8_t>(sc.a / 2)};
            draw(run, t->ShadowOffset().x * px, t->ShadowOffset().y * px, sc, e);
        }
        if (t->OutlineSize() > 0 && !emoji) {
            SDL_Color oc = Shade(t->OutlineColor(), alpha, shade, gray);
            float r = t->OutlineSize() * px;
            for (int i = 0; i < 8; ++i) {
                float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
                draw(run, std::cos(a) * r, std::sin(a) * r, oc, e);
            }
        }
        SDL_Color c = emoji ? Shade({255, 255, 255, 255}, alpha, shade, false) : Shade(run.color, alpha, shade, gray);
        if (emoji && gray) c = {Mul(150, shade), Mul(150, shade), Mul(150, shade), c.a};
        draw(run, 0, 0, c, e);
    }
    for (const auto& u : layout.underlines) {
        SDL_FPoint a = Apply(xf, origin.x + u.x * k, origin.y + u.y * k);
        SDL_FPoint b = Apply(xf, origin.x + u.Right() * k, origin.y + u.Bottom() * k);
        SDL_FRect r{a.x, a.y, b.x - a.x, std::max(1.0f, b.y - a.y)};
        Color lc = static_cast<RichTextField*>(t)->LinkColor();
        SDL_Color c = Shade(lc, alpha, shade, gray);
        SDL_SetRenderDrawColor(m_Sdl, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(m_Sdl, &r);
    }
}

bool Renderer::Screenshot(Stage& stage, const std::string& path, int w, int h, std::string* error) {
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        if (error) *error = "screenshot size out of range";
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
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
    Vec2 old = stage.WindowSize();
    stage.SetWindowSize(w, h);
    bool ok = true;
    {
        Renderer r(sw);
        r.Draw(stage);
        SDL_RenderPresent(sw);
    }
    stage.SetWindowSize(static_cast<int>(old.x), static_cast<int>(old.y));
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        ok = false;
        if (error) *error = std::string("cannot write ") + path + ": " + IMG_GetError();
    }
    SDL_DestroyRenderer(sw);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace ui
