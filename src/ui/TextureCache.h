#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Texture;

namespace ui {

// One texture the renderer made (a picture, a text run, a shape at its pixel size).
struct TextureEntry {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    uint64_t used = 0;                  // the frame that drew it last
    bool opaque = false;                // every pixel fully opaque: copied without blending
    int solidTop = 0, solidBottom = 0;  // rows [top, bottom) are fully opaque
};

// The renderer's textures by key, bounded by the bytes their pixels take: when a frame ends
// above the budget, the textures drawn least recently go first. What the current frame drew
// always stays, so a screen that needs more than the budget still shows whole.
class TextureCache {
public:
    static constexpr size_t kDefaultBudget = size_t{24} << 20;

    TextureCache() = default;
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The entry of that key, marked as drawn in `frame`; null when there is none.
    TextureEntry* Find(const std::string& key, uint64_t frame);
    // Takes the entry (and its texture) under that key, drawn in `frame`.
    TextureEntry& Insert(const std::string& key, const TextureEntry& entry, uint64_t frame);
    // Lets go of the least recently drawn textures until the bytes fit the budget.
    void Trim(uint64_t frame);
    void Clear();

    void SetBudget(size_t bytes) { m_Budget = bytes; }
    size_t Budget() const { return m_Budget; }
    size_t Bytes() const { return m_Bytes; }
    size_t Count() const { return m_Map.size(); }
    static size_t BytesOf(const TextureEntry& e) {
        return static_cast<size_t>(e.w) * static_cast<size_t>(e.h) * 4;
    }

private:
    struct Slot {
        TextureEntry entry;
        std::list<std::string>::iterator order;
    };
    void Drop(std::unordered_map<std::string, Slot>::iterator it);

    std::unordered_map<std::string, Slot> m_Map;
    std::list<std::string> m_Order;  // most recently drawn first
    size_t m_Bytes = 0;
    size_t m_Budget = kDefaultBudget;
};

}  // namespace ui
