#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_pixels.h>
#include <SDL_rect.h>

#include "ui/TextureCache.h"
#include "ui/Types.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Texture;
struct SDL_Surface;

namespace ui {

class Object;
class Stage;
struct PictureItem;
struct TextRun;

// Draws the stage's tree through an SDL renderer (hardware or software). Text and pictures are
// rasterised at the window's pixel size and kept as textures until they go unused.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* r);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* Sdl() const { return m_Sdl; }
    // Clears to the border colour (its alpha too) and draws the whole stage at the stage's window
    // size; with a region, draws only what falls in it (the target keeps the rest of the last
    // picture, as a software renderer's window does).
    void Draw(Stage& stage, const SDL_Rect* region = nullptr);
    void SetBorderColor(Color c) { m_Border = c; }
    size_t CachedTextures() const { return m_Cache.Count(); }
    size_t CachedBytes() const { return m_Cache.Bytes(); }
    // The most bytes of texture pixels kept between frames (see TextureCache).
    void SetCacheBudget(size_t bytes) { m_Cache.SetBudget(bytes); }
    void ClearCache();

    // What changed on the stage since the last look: every shown object's own look (what Draw
    // reads of it, with what it inherits: place, alpha, shade, clip) is kept, and the objects
    // whose look differs give the region to draw again. A change of the tree itself (objects
    // come, go or change order) or of most of the screen asks for the whole picture.
    struct Change {
        bool changed = false;  // the picture differs from the one looked at last
        bool whole = true;     // draw all of it (else only `region`)
        SDL_Rect region{0, 0, 0, 0};
        uint64_t fingerprint = 0;  // the same value twice means the same picture
    };
    Change Look(Stage& stage);
    // The fingerprint of the picture the stage shows at w x h pixels.
    static uint64_t Fingerprint(Stage& stage, int w, int h);

    // A renderer for a game window: the hardware one when there is one, else the software one.
    static SDL_Renderer* CreateSdlRenderer(SDL_Window* window);
    // Draws the stage at w x h pixels through the software renderer and writes a PNG; what the
    // stage leaves undrawn gets the border colour, or `background` when given (a clear one for a
    // picture with see-through corners).
    static bool Screenshot(Stage& stage, const std::string& path, int w, int h, std::string* error = nullptr,
                           std::optional<Color> background = std::nullopt);

    struct Xf {
        float sx = 1, sy = 1, tx = 0, ty = 0;
    };

private:
    using Entry = TextureEntry;
    // An entry of the surface's texture (blended, filtered when stretched); frees the surface.
    Entry TakeSurface(SDL_Surface* s);
    struct Frame {
        int ow = 0, oh = 0;  // pixels of the target
        float k = 1;         // design pixels to target pixels
        Vec2 off{0, 0};
        bool bars = false;  // the stage leaves bands of the target uncovered
        SDL_Rect clip{0, 0, 0, 0};
    };
    struct Patch {
        const Object* object = nullptr;
        uint64_t digest = 0;
        SDL_Rect rect{0, 0, 0, 0};
    };
    Frame Fit(const Stage& stage) const;
    void WalkPatches(Object* o, const Xf& parent, float alpha, float shade, bool gray, const SDL_Rect* clip,
                     std::vector<Patch>& out);
    void DrawObject(Object* o, const Xf& parent, float alpha, float shade, bool gray, const SDL_Rect* clip);
    void DrawGraph(Object* o, const Xf& xf, float alpha, float shade, bool gray);
    void Blit(const Entry* e, const SDL_Rect* src, const Xf& xf, Rect local, SDL_Color mod);
    void DrawPicture(const PictureItem* p, Rect local, const Xf& xf, float alpha, float shade, bool gray,
                     Color tint, int fillMethod, int fillOrigin, float fillAmount);
    void DrawText(Object* o, const Xf& xf, float alpha, float shade, bool gray);
    // Pictures of at least this many bytes drawn faded keep a texture of their own per fade step.
    static constexpr size_t kFadedBytes = size_t{1} << 20;
    static constexpr int kFadeSteps = 32;
    struct Faded {
        SDL_Surface* base = nullptr;  // the picture at its pixel size, tinted
        SDL_Texture* tex = nullptr;   // the same at the current step
        int step = -1;
        std::vector<SDL_Rect> bands;  // what is not wholly clear
        uint64_t used = 0;
    };
    const Entry* PictureTexture(const PictureItem* p, bool badge, int w, int h, SDL_Color tint);
    static std::function<SDL_Surface*()> PictureSource(const PictureItem* p, bool badge, int w, int h);
    static std::string PictureKey(const PictureItem* p, bool badge, int w, int h, SDL_Color tint);
    static SDL_Surface* MadeAt(int w, int h, const std::function<SDL_Surface*()>& make, SDL_Color tint);
    bool BlitFaded(const PictureItem* p, int w, int h, SDL_Color tint, const Xf& xf, Rect dst);
    static std::vector<SDL_Rect> VisibleBands(SDL_Surface* s);
    static void FreeFaded(Faded& f);
    const Entry* TextTexture(const TextRun& run, int pixelSize, int emojiW, int emojiH, Color color);
    const Entry* Cached(const std::string& key, int w, int h, const std::function<SDL_Surface*()>& make,
                        SDL_Color tint = {255, 255, 255, 255});
    Vec2 SourceSize(const PictureItem* p, bool badge);
    void Evict();
    static void MeasureSolidRows(SDL_Surface* s, Entry* e);

    SDL_Renderer* m_Sdl;
    Color m_Border{18, 20, 24, 255};
    TextureCache m_Cache;
    std::unordered_map<std::string, Vec2> m_Sizes;
    uint64_t m_Frame = 0;
    float m_BaseScale = 1;  // design pixels to window pixels
    Vec2 m_FitSize{0, 0};   // a target size other than the renderer's own (fingerprints only)
    std::vector<Patch> m_Patches, m_Seen;
    std::unordered_map<std::string, Faded> m_Faded;
    uint64_t m_LookedAt = 0;
    int m_LookedW = 0, m_LookedH = 0;
    bool m_Looked = false;
};

}  // namespace ui
