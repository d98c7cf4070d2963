#pragma once

#include <cstddef>
#include <string_view>

// A text read front to back that may still be arriving while it is read (a save deciphered on
// worker threads): the reader asks for each byte before it looks at it, and waits only when it
// has caught up with what is there.
class TextSource {
public:
    virtual ~TextSource() = default;

    // True when byte `pos` is there, after waiting for it if it is on its way; false past the
    // end of the text (or when it stopped arriving).
    bool Has(size_t pos) { return pos < m_Ready || More(pos); }
    // The text; bytes before the last position Has accepted may be read.
    const char* Data() const { return m_Data; }
    std::string_view View(size_t pos, size_t length) const { return {m_Data + pos, length}; }

protected:
    // Waits until `pos` is there or the text has ended; moves m_Ready on.
    virtual bool More(size_t pos) = 0;

    const char* m_Data = nullptr;
    size_t m_Ready = 0;
};

// A text that is all there.
class WholeText : public TextSource {
public:
    explicit WholeText(std::string_view text) {
        m_Data = text.data();
        m_Ready = text.size();
    }

protected:
    bool More(size_t) override { return false; }
};
