/*
 * Turns styled spans into positioned runs, and keeps open the font files that measuring needs.
 * LayoutText has Split cut the spans into pieces of one face each, sizes them with Measure, then
 * gathers pieces into lines and lines into aligned runs. Split asks Fonts::FaceFor for the face of
 * a character, which probes glyphs through Fonts::Get and so opens files on first use. The table
 * of faces and the CJK switch are process-wide and unlocked, so calls belong on one thread.
 */
#include "ui/Fonts.h"

#include <SDL_ttf.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>

#include "common/Log.h"
#include "common/Utf8.h"

namespace ui {

namespace {

// A copy shares the TTF_Font pointers and the destructor closes them, so a FaceState may be copied
// only while open is empty, as it is when Faces() builds the table.
struct FaceState {
    std::string path;
    bool checked = false;
    bool available = false;
    std::map<int, TTF_Font*> open;

    FaceState() = default;
    FaceState(const FaceState&) = default;
    FaceState& operator=(const FaceState&) = default;
    // The faces stay open for the run and close with the program.
    ~FaceState() {
        for (auto& [size, font] : open) TTF_CloseFont(font);
    }
};

std::array<FaceState, static_cast<size_t>(Face::Count)>& Faces() {
    static std::array<FaceState, static_cast<size_t>(Face::Count)> faces = [] {
        std::array<FaceState, static_cast<size_t>(Face::Count)> f;
        f[static_cast<size_t>(Face::Sans)].path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        f[static_cast<size_t>(Face::SansBold)].path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        f[static_cast<size_t>(Face::Cjk)].path = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
        f[static_cast<size_t>(Face::CjkBold)].path = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
        f[static_cast<size_t>(Face::Emoji)].path = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
        return f;
    }();
    return faces;
}

FaceState& State(Face f) {
    return Faces()[static_cast<size_t>(f)];
}

// The colour emoji face has one bitmap size; it is opened there and scaled when drawn, an emoji
// at font size s being as wide as its bitmap at s / strike.
constexpr int kEmojiStrike = 109;
constexpr float kEmojiScale = 1.0f / kEmojiStrike;

// The result is kept in a static, so a failed TTF_Init is logged once and not tried again.
bool EnsureTtf() {
    static bool ok = [] {
        if (TTF_WasInit()) return true;
        if (TTF_Init() != 0) {
            Log::Error(std::string("text: TTF_Init failed: ") + TTF_GetError());
            return false;
        }
        return true;
    }();
    return ok;
}

}  // namespace

// Cached fonts belong to the old file and are closed here, so a pointer got from Get before this
// call must not be used after it. Clearing checked makes the next Available test the new path.
void Fonts::SetPath(Face f, std::string path) {
    auto& s = State(f);
    for (auto& [size, font] : s.open) TTF_CloseFont(font);
    s.open.clear();
    s.path = std::move(path);
    s.checked = false;
}

const std::string& Fonts::Path(Face f) {
    return State(f).path;
}

bool Fonts::Available(Face f) {
    auto& s = State(f);
    if (!s.checked) {
        // Set before the test, so a missing file costs one disk lookup and one log line per path.
        // The error_code overload reports a bad path as false instead of throwing.
        s.checked = true;
        std::error_code ec;
        s.available = std::filesystem::is_regular_file(s.path, ec) && EnsureTtf();
        // Chinese text is optional: without its font those characters fall back to the Latin face.
        if (!s.available && f != Face::Cjk && f != Face::CjkBold)
            Log::Error("text: font file not found: " + s.path);
    }
    return s.available;
}

// Emoji ignores the requested size and comes back at the strike size, so whoever uses it has to
// scale by size * kEmojiScale. The cache keeps ownership of the returned font.
TTF_Font* Fonts::Get(Face f, int pixelSize) {
    if (!Available(f)) return nullptr;
    if (f == Face::Emoji) pixelSize = kEmojiStrike;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto& s = State(f);
    auto it = s.open.find(pixelSize);
    if (it != s.open.end()) return it->second;
    // The CJK collection holds several faces; the simplified Chinese one is the third.
    long index = (f == Face::Cjk || f == Face::CjkBold) && s.path.ends_with(".ttc") ? 2 : 0;
    TTF_Font* font = TTF_OpenFontIndex(s.path.c_str(), pixelSize, index);
    if (!font) {
        Log::Error("text: cannot open font " + s.path + ": " + TTF_GetError());
        // Later calls now stop at Available instead of reopening and logging again, until SetPath
        // resets the face.
        s.available = false;
        return nullptr;
    }
    s.open[pixelSize] = font;
    return font;
}

// Emptying each map keeps the FaceState destructor from closing the same fonts twice. Get opens
// them again when asked.
void Fonts::CloseAll() {
    for (auto& s : Faces()) {
        for (auto& [size, font] : s.open) TTF_CloseFont(font);
        s.open.clear();
    }
}

// Marks candidates only; FaceFor decides whether one is drawn as a picture. The right arrow 0x2192
// is left out, so it stays text even with an emoji selector behind it.
bool IsEmojiCodepoint(uint32_t cp) {
    return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) ||
           (cp >= 0x2B00 && cp <= 0x2BFF) || (cp >= 0x2190 && cp <= 0x21FF && cp != 0x2192) || cp == 0x231A ||
           cp == 0x231B || cp == 0x23F0 || cp == 0x23F3 || (cp >= 0x23E9 && cp <= 0x23FA);
}

namespace {
// Code points that alter the emoji before them: zero width joiner, variation selectors, skin
// tones, the keycap and tag characters. Split tests this before choosing a face, so a skin tone
// with no emoji before it is dropped, not drawn as a swatch.
bool IsEmojiJoiner(uint32_t cp) {
    return cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E || (cp >= 0x1F3FB && cp <= 0x1F3FF) || cp == 0x20E3 ||
           (cp >= 0xE0020 && cp <= 0xE007F);
}
bool ClosesCjk(uint32_t cp) {
    switch (cp) {
        case 0x3001:  // 、
        case 0x3002:  // 。
        case 0xFF0C:  // ，
        case 0xFF0E:  // ．
        case 0xFF1A:  // ：
        case 0xFF1B:  // ；
        case 0xFF01:  // ！
        case 0xFF1F:  // ？
        case 0xFF09:  // ）
        case 0x300D:  // 」
        case 0x300F:  // 』
        case 0x300B:  // 》
        case 0x3009:  // 〉
        case 0x201D:  // ”
        case 0x2019:  // ’
        case 0x2026:  // …
        case 0x30FB:  // ・
            return true;
        default:
            return false;
    }
}
bool OpensCjk(uint32_t cp) {
    return cp == 0xFF08 || cp == 0x300C || cp == 0x300E || cp == 0x300A || cp == 0x3008 || cp == 0x201C ||
           cp == 0x2018;
}
// Split makes each of these a piece of its own with a break after it. The curly quotes and the
// ellipsis lie outside these ranges, so they join Latin words like letters.
bool IsCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}
}  // namespace

namespace {
// Glyph coverage does not depend on size, so one fixed size serves all probes and stays cached.
bool Provides(Face f, uint32_t cp) {
    TTF_Font* font = Fonts::Get(f, 24);
    return font && TTF_GlyphIsProvided32(font, cp);
}
}  // namespace

namespace {
bool g_CjkText = false;
bool IsCjkFace(Face f) {
    return f == Face::Cjk || f == Face::CjkBold;
}
}  // namespace

// Read when text is split, so a layout made earlier keeps the faces it has until it is laid out
// again.
void Fonts::SetCjkText(bool on) {
    g_CjkText = on;
}

bool Fonts::CjkText() {
    return g_CjkText;
}

// Without the bold CJK file, bold Chinese text uses the regular CJK face before giving up and
// going Latin.
Face Fonts::TextFace(bool bold) {
    if (g_CjkText && Available(bold ? Face::CjkBold : Face::Cjk)) return bold ? Face::CjkBold : Face::Cjk;
    if (g_CjkText && Available(Face::Cjk)) return Face::Cjk;
    return bold ? Face::SansBold : Face::Sans;
}

Face Fonts::FaceFor(uint32_t cp, Face text, bool emojiPresentation) {
    // Signs past the punctuation (arrows, crosses, dingbats) are drawn as the Latin face draws
    // them: the CJK face's own are few and plain.
    if (IsCjkFace(text) && cp >= 0x2100 && cp < 0x2E80)
        text = text == Face::CjkBold ? Face::SansBold : Face::Sans;
    if (IsEmojiCodepoint(cp) && Available(Face::Emoji)) {
        // Pictographs are always pictures; older symbols (arrows, stars, crosses) stay text unless
        // asked for as emoji or the text face lacks them.
        if (cp >= 0x1F000 || emojiPresentation || !Provides(text, cp)) {
            // If the emoji face lacks the glyph too, the character stays in the text face.
            if (Provides(Face::Emoji, cp)) return Face::Emoji;
        }
        return text;
    }
    // A sign the CJK face lacks (an arrow, a dash) comes from the Latin face.
    const Face latin = text == Face::CjkBold ? Face::SansBold : IsCjkFace(text) ? Face::Sans : text;
    // Below the CJK blocks a Latin text face is kept even when it lacks the glyph; only a CJK face
    // hands over to its Latin partner.
    if (cp < 0x2E80) return IsCjkFace(text) && !Provides(text, cp) ? latin : text;
    TTF_Font* f = Get(text, 24);
    if (f && TTF_GlyphIsProvided32(f, cp)) return text;
    // Reached when the text face lacks the character, so Chinese inside Latin text lands here,
    // bold or not, in the regular CJK face.
    if (IsCjk(cp) && Available(Face::Cjk)) return Face::Cjk;
    return IsCjkFace(text) ? latin : text;
}

// The bytes E4 BD A0 start with 1110, so the length is 3 and cp goes 0x4, 0x13D, 0x4F60.
std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A stray continuation byte or a sequence cut off by the end of the string consumes one
        // byte only, so decoding picks up at the next valid lead byte. E4 BD alone gives two
        // U+FFFD.
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool bad = false;
        for (int k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) bad = true;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (bad) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Run positions already include the alignment offset, so p is relative to the layout's own corner.
// The leading between two lines belongs to no run.
int TextLayout::LinkAt(Vec2 p) const {
    for (const auto& r : runs)
        if (r.link >= 0 && Rect{r.x, r.y, r.w, r.h}.Contains(p)) return r.link;
    return -1;
}

namespace {

// The smallest unit wrapping can move: text of one face from one span. span indexes the vector
// given to Split, which LayoutText uses later to fetch colour and link.
struct Piece {
    std::string text;
    Face face;
    int span;
    bool space = false;
    bool newline = false;
    bool breakAfter = false;    // a line may end after this piece
    bool keepWithNext = false;  // an opening quote or bracket: never the end of a line
    float w = 0;
};

// Taken from the Sans face whatever the text holds, so lines with Chinese or emoji keep the same
// spacing. Without the font, size 24 gives ceil(28.08) = 29.
float LineHeight(float size) {
    if (TTF_Font* f = Fonts::Get(Face::Sans, static_cast<int>(std::lround(size))))
        return static_cast<float>(TTF_FontHeight(f));
    return std::ceil(size * 1.17f);
}

// Without a font each code point counts as 0.55 of the size, so four at size 20 measure 44. An
// emoji bitmap 109 wide at the strike comes out 24 wide at size 24.
float Measure(const std::string& text, Face face, float size) {
    if (text.empty()) return 0;
    TTF_Font* f = Fonts::Get(face, static_cast<int>(std::lround(size)));
    if (!f) return static_cast<float>(DecodeUtf8(text).size()) * size * 0.55f;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    if (face == Face::Emoji) return static_cast<float>(w) * size * kEmojiScale;
    return static_cast<float>(w);
}

// Produces pieces in source order with the break rules already settled, so LayoutText needs to
// look only at breakAfter and newline. "Hi 你，" becomes "Hi", a space, "你" and "，"; the comma
// clears the break after "你", so those two wrap together.
std::vector<Piece> Split(const std::vector<TextSpan>& spans, const TextStyle& style) {
    std::vector<Piece> pieces;
    for (size_t si = 0; si < spans.size(); ++si) {
        const TextSpan& span = spans[si];
        Face textFace = Fonts::TextFace(span.bold || style.bold);
        auto cps = DecodeUtf8(span.text);
        for (size_t i = 0; i < cps.size(); ++i) {
            uint32_t cp = cps[i];
            if (cp == '\r') continue;
            if (cp == '\n') {
                pieces.push_back({"", textFace, static_cast<int>(si), false, true, true});
                continue;
            }
            if (cp == '\t') cp = ' ';
            bool joiner = IsEmojiJoiner(cp);
            bool prevZwj = i > 0 && cps[i - 1] == 0x200D;
            // Keeps an emoji sequence in one piece: the joiner is appended to the emoji before it,
            // then the character after the joiner follows, so wrapping cannot split a combined
            // picture.
            if ((joiner || prevZwj) && !pieces.empty() && pieces.back().face == Face::Emoji &&
                !pieces.back().newline) {
                AppendUtf8(pieces.back().text, cp);
                continue;
            }
            if (joiner) continue;
            bool presentation = i + 1 < cps.size() && cps[i + 1] == 0xFE0F;
            Face face = Fonts::FaceFor(cp, textFace, presentation);
            bool space = cp == ' ';
            bool single = face == Face::Emoji || IsCjk(cp);
            Piece* last = pieces.empty() ? nullptr : &pieces.back();
            // A change of face or span starts a new piece but allows no break there, so a
            // half-bold word still wraps as a whole.
            bool extend = last && !last->newline && !last->space && !space && !last->breakAfter &&
                          last->face == face && last->span == static_cast<int>(si) && !single;
            if (extend) {
                AppendUtf8(last->text, cp);
                continue;
            }
            Piece p{"", face, static_cast<int>(si), space, false, space || single};
            AppendUtf8(p.text, cp);
            // A word may run on after a CJK character only up to the next break.
            if (last && single && !last->breakAfter && !last->keepWithNext) last->breakAfter = true;
            // Chinese punctuation keeps to its neighbour: a comma or a full stop never starts a
            // line, an opening quote or bracket never ends one.
            if (last && !last->newline && ClosesCjk(cp)) last->breakAfter = false;
            // A full-width bracket would otherwise get a break after it like other CJK characters;
            // keepWithNext also stops the next character from adding one.
            if (OpensCjk(cp)) {
                p.breakAfter = false;
                p.keepWithNext = true;
            }
            pieces.push_back(std::move(p));
        }
    }
    return pieces;
}

}  // namespace

TextLayout LayoutText(const std::vector<TextSpan>& spans, const TextStyle& style) {
    TextLayout out;
    float size = std::max(style.size, 1.0f);
    float lineH = LineHeight(size);
    auto pieces = Split(spans, style);
    for (auto& p : pieces) p.w = p.newline ? 0 : Measure(p.text, p.face, size);

    // Lines as ranges of pieces.
    struct Line {
        // Half-open, and the newline piece that ends a line is in neither neighbour.
        size_t begin, end;
    };
    std::vector<Line> lines;
    size_t lineStart = 0;
    float x = 0;
    size_t i = 0;
    while (i < pieces.size()) {
        if (pieces[i].newline) {
            lines.push_back({lineStart, i});
            lineStart = ++i;
            x = 0;
            continue;
        }
        // The word: pieces up to and including the next break opportunity.
        size_t j = i;
        float w = 0;
        while (j < pieces.size() && !pieces[j].newline) {
            // Spaces count as nothing in the fit test, so a word is not pushed down merely because
            // the space behind it would cross the edge.
            w += pieces[j].space ? 0 : pieces[j].w;
            if (pieces[j].breakAfter) break;
            ++j;
        }
        size_t wordEnd = j < pieces.size() && !pieces[j].newline ? j + 1 : j;
        // x > 0 lets a word wider than the whole line stand alone on it; without that test the
        // loop would never advance. With wrapWidth 100 and x 60, a word of 40.4 fits and one of 41
        // wraps.
        if (style.wrapWidth > 0 && x > 0 && x + w > style.wrapWidth + 0.5f) {
            lines.push_back({lineStart, i});
            lineStart = i;
            x = 0;
            while (lineStart < pieces.size() && pieces[lineStart].space) ++lineStart;
            // Spaces at the wrap are skipped, while those after an explicit newline stay as
            // indentation.
            i = lineStart;
            continue;
        }
        for (size_t k = i; k < wordEnd; ++k) x += pieces[k].w;
        i = wordEnd;
    }
    // Always added, so empty text has one line and "a\n" has two.
    lines.push_back({lineStart, pieces.size()});

    float y = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        auto [b, e] = lines[li];
        while (e > b && pieces[e - 1].space) --e;  // trailing spaces do not count for alignment
        std::vector<TextRun> runs;
        for (size_t k = b; k < e; ++k) {
            const Piece& p = pieces[k];
            const TextSpan& span = spans[p.span];
            // Neighbours that look alike become one run and are measured again as a whole, since
            // kerning can make it differ from the sum of its pieces. Emoji stay one per run.
            if (!runs.empty() && runs.back().face == p.face && runs.back().link == span.link &&
                runs.back().color == span.color && p.face != Face::Emoji) {
                runs.back().text += p.text;
                continue;
            }
            TextRun r;
            r.text = p.text;
            r.face = p.face;
            r.color = span.color;
            r.link = span.link;
            runs.push_back(std::move(r));
        }
        float lx = 0;
        float lh = lineH;
        for (auto& r : runs) {
            r.w = Measure(r.text, r.face, size);
            r.x = lx;
            r.h = lineH;
            lx += r.w;
        }
        float offset = 0;
        float avail = style.boxWidth > 0 ? style.boxWidth : style.wrapWidth;
        // The floor keeps centred lines on whole units: 200 available and 75 used gives 62. A line
        // wider than the space gets a negative offset and sticks out on both sides.
        if (avail > 0 && style.align == HAlign::Center) offset = std::floor((avail - lx) / 2);
        if (avail > 0 && style.align == HAlign::Right) offset = avail - lx;
        for (auto& r : runs) {
            r.x += offset;
            r.y = y;
            out.runs.push_back(std::move(r));
        }
        out.width = std::max(out.width, lx);
        // Leading goes between lines, not after the last: three lines of 28 with leading 4 make
        // 92.
        y += lh + (li + 1 < lines.size() ? style.leading : 0);
    }
    // Runs are matched by link once their positions are final, so a link wrapped over two lines
    // gets a bar under each part.
    for (size_t si = 0; si < spans.size(); ++si)
        if (spans[si].underline)
            for (const auto& r : out.runs)
                if (r.link >= 0 && spans[si].link == r.link)
                    out.underlines.push_back({r.x, r.y + r.h - 3, r.w, 2});
    out.height = y;
    out.lines = static_cast<int>(lines.size());
    return out;
}

}  // namespace ui
