/*
 * Pairs a hash map for lookup with a list of keys in order of use, each slot holding its place in
 * the list.
 */
#include "ui/TextureCache.h"

#include <SDL.h>

namespace ui {

TextureEntry* TextureCache::Find(const std::string& key, uint64_t frame) {
    auto it = m_Map.find(key);
    if (it == m_Map.end()) return nullptr;
    it->second.entry.used = frame;
    // splice moves the node without invalidating the iterator stored in the slot.
    m_Order.splice(m_Order.begin(), m_Order, it->second.order);
    return &it->second.entry;
}

TextureEntry& TextureCache::Insert(const std::string& key, const TextureEntry& entry, uint64_t frame) {
    // Destroys the old texture under this key, so the new entry must bring a different one.
    if (auto it = m_Map.find(key); it != m_Map.end()) Drop(it);
    m_Order.push_front(key);
    Slot& slot = m_Map[key] = Slot{entry, m_Order.begin()};
    slot.entry.used = frame;
    m_Bytes += BytesOf(entry);
    return slot.entry;
}

void TextureCache::Trim(uint64_t frame) {
    while (m_Bytes > m_Budget && !m_Order.empty()) {
        auto it = m_Map.find(m_Order.back());
        if (it == m_Map.end()) {
            m_Order.pop_back();
            continue;
        }
        if (it->second.entry.used >= frame) return;  // everything left was drawn this frame
        Drop(it);
    }
}

void TextureCache::Drop(std::unordered_map<std::string, Slot>::iterator it) {
    if (it->second.entry.tex) SDL_DestroyTexture(it->second.entry.tex);
    // Subtracts what Insert added, so an entry's w and h must not change while it is cached.
    m_Bytes -= BytesOf(it->second.entry);
    // The list position is stored in the slot, so the map entry goes last.
    m_Order.erase(it->second.order);
    m_Map.erase(it);
}

void TextureCache::Clear() {
    for (auto& [key, slot] : m_Map)
        if (slot.entry.tex) SDL_DestroyTexture(slot.entry.tex);
    m_Map.clear();
    m_Order.clear();
    m_Bytes = 0;
}

}  // namespace ui
