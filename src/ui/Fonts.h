#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Types.h"

typedef struct _TTF_Font TTF_Font;

namespace ui {

// The faces text is set in: Latin and most scripts in DejaVu Sans, Chinese in Noto Sans CJK,
// pictures in Noto Color Emoji. Each code point goes to the first face that has it. While the
// game speaks Chinese every text is set in the CJK face, Latin letters and digits too, so a line
// reads in one hand.
enum class Face : uint8_t { Sans, SansBold, Cjk, CjkBold, Emoji, Count };

class Fonts {
public:
    // The Debian paths by default; a missing file is reported once, and text set in that face
    // is measured by estimate and not drawn.
    static void SetPath(Face f, std::string path);
    static const std::string& Path(Face f);
    static bool Available(Face f);
    // The face opened at a pixel size (cached); nothing when the file is missing.
    static TTF_Font* Get(Face f, int pixelSize);
    // Which face draws this code point, given the preferred text face; emojiPresentation when
    // the code point is followed by the emoji variation selector.
    static Face FaceFor(uint32_t codepoint, Face text, bool emojiPresentation = false);
    // Every text in the CJK face (when its file is there), or the Latin one.
    static void SetCjkText(bool on);
    static bool CjkText();
    // The face plain (or bold) text starts in.
    static Face TextFace(bool bold);
    static void CloseAll();
};

// Code points of a UTF-8 string; broken sequences become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view s);
bool IsEmojiCodepoint(uint32_t cp);

// A run of text in one face, colour and link, laid out on a line (design units).
struct TextRun {
    std::string text;
    Face face = Face::Sans;
    Color color;
    int link = -1;  // index into TextLayout::links
    float x = 0, y = 0, w = 0, h = 0;
};

// A span of the source: what rich text markup produces, one span for plain text.
struct TextSpan {
    std::string text;
    Color color;
    bool bold = false;
    bool underline = false;
    int link = -1;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 24;
    float leading = 4;    // extra pixels between lines
    float wrapWidth = 0;  // 0: no wrapping
    float boxWidth = 0;   // width lines are aligned in (the wrap width when 0)
    HAlign align = HAlign::Left;
    bool bold = false;
};

struct TextLayout {
    std::vector<TextRun> runs;
    std::vector<std::string> links;
    std::vector<Rect> underlines;
    float width = 0;
    float height = 0;
    int lines = 0;

    // The link under a point of the layout, or -1.
    int LinkAt(Vec2 p) const;
};

// Lays the spans out: wraps at spaces (and between CJK characters and pictures) when a wrap
// width is given, breaks at '\n', aligns each line.
TextLayout LayoutText(const std::vector<TextSpan>& spans, const TextStyle& style);

}  // namespace ui
