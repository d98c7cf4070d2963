#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

// A map that enumerates in insertion order: ticking and saving walk holders in the order they
// entered the world, so a replayed game ticks them the same way.
template <typename K, typename V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    bool Contains(const K& key) const { return m_Index.count(key) != 0; }
    size_t Count() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }

    // Adds the entry; a key already present is left as it is and false is returned.
    bool Add(const K& key, V value) {
        if (Contains(key)) return false;
        m_Index.emplace(key, m_Entries.size());
        m_Entries.emplace_back(key, std::move(value));
        return true;
    }

    V Get(const K& key) const {
        auto found = m_Index.find(key);
        return found == m_Index.end() ? V{} : m_Entries[found->second].second;
    }

    V Remove(const K& key) {
        auto found = m_Index.find(key);
        if (found == m_Index.end()) return V{};
        const size_t at = found->second;
        V value = std::move(m_Entries[at].second);
        m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(at));
        m_Index.erase(found);
        for (auto& [entryKey, index] : m_Index)
            if (index > at) --index;
        return value;
    }

    void Clear() {
        m_Entries.clear();
        m_Index.clear();
    }

    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

private:
    std::vector<Entry> m_Entries;
    std::unordered_map<K, size_t> m_Index;
};
