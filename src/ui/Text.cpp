/*
 * Turns a string, plain or with markup, into a measured layout and keeps the field's size in step
 * with it. Setters that change the text or its style end in Invalidate, which marks the cached
 * layout stale; Layout rebuilds it on demand from what the virtual Spans returns. Only the Both
 * and Height modes lay out at once, because their size comes from the text. Shrink and Fit keep
 * the field's size and answer with a scale instead, so whoever uses the layout must apply
 * LayoutScale and LayoutOrigin as well. RichTextField supplies parsed spans and maps clicks back
 * through those same two values.
 */
#include "ui/Text.h"

#include <cmath>

namespace ui {

TextField::TextField() {
    m_Opaque = true;
}

void TextField::Invalidate() {
    m_Dirty = true;
    ++m_Revision;
    ApplyAutoSize();
}

void TextField::SetText(std::string_view t) {
    if (t == m_Text) return;
    // The copy is complete before the assignment, so t may be a view into m_Text itself.
    m_Text = std::string(t);
    Invalidate();
}

void TextField::SetFontSize(float s) {
    s = std::clamp(s, 1.0f, 512.0f);
    if (s == m_Style.size) return;
    m_Style.size = s;
    Invalidate();
}

void TextField::SetColor(Color c) {
    if (c == m_Color) return;
    // Spans carry the colour, so the layout has to be remade even when only the colour changes.
    m_Color = c;
    Invalidate();
}

void TextField::SetBold(bool b) {
    if (b == m_Style.bold) return;
    m_Style.bold = b;
    Invalidate();
}

void TextField::SetAlign(HAlign a) {
    if (a == m_Style.align) return;
    m_Style.align = a;
    Invalidate();
}

void TextField::SetSingleLine(bool s) {
    if (s == m_SingleLine) return;
    m_SingleLine = s;
    Invalidate();
}

void TextField::SetAutoSize(AutoSize a) {
    m_AutoSize = a;
    Invalidate();
}

void TextField::SetLeading(float l) {
    m_Style.leading = l;
    Invalidate();
}

void TextField::OnSizeChanged() {
    // ApplyAutoSize calls SetSize itself; without this guard that would mark the layout it has
    // just measured as stale.
    if (m_Sizing) return;
    m_Dirty = true;
    ++m_Revision;
    // A new width can change the wrapping, and with it the height.
    if (m_AutoSize == AutoSize::Height) ApplyAutoSize();
}

std::vector<TextSpan> TextField::Spans(std::vector<std::string>*) const {
    TextSpan s;
    s.text = m_Text;
    s.color = m_Color;
    return {s};
}

const TextLayout& TextField::Layout() const {
    if (m_Dirty) {
        TextStyle style = m_Style;
        // Both takes its width from the text and Shrink scales the text to the width, so neither
        // wraps.
        bool wraps = !m_SingleLine && m_AutoSize != AutoSize::Both && m_AutoSize != AutoSize::Shrink;
        style.wrapWidth = wraps ? m_W : 0;
        style.boxWidth = m_AutoSize == AutoSize::Both ? 0 : m_W;
        std::vector<std::string> links;
        auto spans = Spans(&links);
        m_Layout = LayoutText(spans, style);
        // A shrinking text too wide for its field is aligned in its own width, so that once
        // scaled down it fills the field instead of spilling out on the left.
        if (m_AutoSize == AutoSize::Shrink && m_Layout.width > m_W) {
            style.boxWidth = m_Layout.width;
            m_Layout = LayoutText(spans, style);
        }
        // A fitting text laid out wider, as if set smaller, until it is no taller than the field.
        m_FitScale = 1;
        if (m_AutoSize == AutoSize::Fit && m_W > 0 && m_H > 0) {
            // m_FitScale holds the scale of the layout being tested, and the field's height is
            // divided by it to compare in unscaled units. In a field 50 high, a text that stays 60
            // high at every width fails at 1 (limit 50.5), 0.95, 0.9 and 0.85 (limit about 59.3),
            // then passes at 0.8 (limit 63), as 60 * 0.8 = 48. If no step fits, the last one tried
            // is kept.
            for (float k = 0.95f; m_Layout.height > m_H / m_FitScale + 0.5f && k >= 0.6f; k -= 0.05f) {
                style.wrapWidth = m_W / k;
                style.boxWidth = m_W / k;
                m_Layout = LayoutText(spans, style);
                m_FitScale = k;
            }
        }
        // Each LayoutText pass replaces m_Layout whole, so the link data can only go in after the
        // last one.
        m_Layout.links = std::move(links);
        m_Dirty = false;
    }
    return m_Layout;
}

void TextField::ApplyAutoSize() {
    if (m_AutoSize != AutoSize::Both && m_AutoSize != AutoSize::Height) return;
    m_Sizing = true;
    const TextLayout& l = Layout();
    if (m_AutoSize == AutoSize::Both)
        SetSize(std::ceil(l.width), std::ceil(l.height));
    else
        SetSize(m_W, std::ceil(l.height));
    m_Sizing = false;
}

float TextField::LayoutScale() const {
    if (m_AutoSize == AutoSize::Fit) {
        // m_FitScale is set while laying out, so a stale layout must be rebuilt before it is read.
        Layout();
        return m_FitScale;
    }
    if (m_AutoSize != AutoSize::Shrink) return 1;
    const TextLayout& l = Layout();
    if (l.width <= m_W || l.width <= 0) return 1;
    // A text 300 wide in a field 240 wide gives 0.8.
    return m_W / l.width;
}

Vec2 TextField::LayoutOrigin() const {
    const TextLayout& l = Layout();
    float k = LayoutScale();
    float h = l.height * k;
    float y = 0;
    // Uses the scaled height: a layout 50 high at scale 0.8 takes 40, so in a field 60 high it
    // starts at 10. A text taller than the field gets a negative y.
    if (m_VAlign == VAlign::Middle) y = std::floor((m_H - h) / 2);
    if (m_VAlign == VAlign::Bottom) y = m_H - h;
    return {0, y};
}

RichTextField::RichTextField() {
    // A click on a link raises ClickLink; the click itself goes on to the parents as usual.
    On(EventType::Click, [this](EventContext& ctx) {
        Vec2 local = GlobalToLocal(ctx.Input().position);
        Vec2 o = LayoutOrigin();
        float k = LayoutScale();
        const TextLayout& l = Layout();
        // Undoes the placement in reverse, origin first and then scale, because LinkAt works in
        // unscaled layout units.
        int link = l.LinkAt({(local.x - o.x) / k, (local.y - o.y) / k});
        if (link < 0 || link >= static_cast<int>(l.links.size())) return;
        EventContext linkCtx;
        linkCtx.data = l.links[link];
        Dispatch(linkCtx, EventType::ClickLink);
    });
}

void RichTextField::SetLinkColor(Color c) {
    m_LinkColor = c;
    Invalidate();
}

std::vector<TextSpan> RichTextField::Spans(std::vector<std::string>* links) const {
    return Parse(m_Text, m_Color, m_LinkColor, links);
}

namespace {

// Returns a view into the tag, so it lives only as long as the markup. Quoted values end at the
// matching quote, or at the tag's end when that is absent; unquoted ones end at a space or '>'.
std::string_view AttrValue(std::string_view tag, std::string_view key) {
    size_t p = tag.find(key);
    if (p == std::string_view::npos) return {};
    p += key.size();
    while (p < tag.size() && (tag[p] == ' ' || tag[p] == '=')) ++p;
    if (p >= tag.size()) return {};
    char q = tag[p];
    if (q == '"' || q == '\'') {
        size_t e = tag.find(q, p + 1);
        if (e == std::string_view::npos) return tag.substr(p + 1);
        return tag.substr(p + 1, e - p - 1);
    }
    size_t e = tag.find_first_of(" >", p);
    return tag.substr(p, e == std::string_view::npos ? std::string_view::npos : e - p);
}

void AppendEntityDecoded(std::string& out, std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        // Decoding is a single pass: "&amp;lt;" becomes "&lt;" and is not decoded again. An
        // unknown entity stays as written.
        if (s[i] == '&') {
            static const std::pair<std::string_view, char> kEntities[] = {
                {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool done = false;
            for (const auto& [e, c] : kEntities)
                if (s.substr(i, e.size()) == e) {
                    out += c;
                    i += e.size();
                    done = true;
                    break;
                }
            if (done) continue;
        }
        out += s[i++];
    }
}

}  // namespace

std::vector<TextSpan> RichTextField::Parse(std::string_view m, Color base, Color linkColor,
                                           std::vector<std::string>* links) {
    std::vector<TextSpan> spans;
    std::vector<Color> colors{base};
    int bold = 0;
    int link = -1;
    int nextLink = 0;
    std::string text;
    // Closes the current run with the style in force, so it must run before a tag changes colour,
    // bold or link.
    auto flush = [&] {
        if (text.empty()) return;
        TextSpan s;
        s.text = std::move(text);
        text.clear();
        // The link colour applies only while no colour tag is open; an explicit colour wins,
        // whether opened outside or inside the link.
        s.color = link >= 0 && colors.size() == 1 ? linkColor : colors.back();
        s.bold = bold > 0;
        s.link = link;
        s.underline = link >= 0;
        spans.push_back(std::move(s));
    };
    size_t i = 0;
    while (i < m.size()) {
        char open = m[i];
        if (open != '[' && open != '<') {
            size_t next = m.find_first_of("[<", i);
            if (next == std::string_view::npos) next = m.size();
            AppendEntityDecoded(text, m.substr(i, next - i));
            i = next;
            continue;
        }
        char close = open == '[' ? ']' : '>';
        size_t end = m.find(close, i);
        if (end == std::string_view::npos) {
            // A bracket that is never closed is ordinary text, and so is everything after it.
            text += m.substr(i);
            break;
        }
        std::string_view tag = m.substr(i + 1, end - i - 1);
        bool closing = !tag.empty() && tag[0] == '/';
        std::string_view body = closing ? tag.substr(1) : tag;
        size_t nameEnd = body.find_first_of(" =");
        std::string_view name = body.substr(0, nameEnd);
        bool known = true;
        if (name == "color" || name == "font") {
            flush();
            if (closing) {
                // The base colour at the bottom is never popped, so colors.back() stays valid
                // after surplus closing tags.
                if (colors.size() > 1) colors.pop_back();
            } else {
                // For "color=#ff0000" this skips six characters. The min keeps a bare "[color]"
                // from passing a start beyond the end, which would throw.
                std::string_view v = open == '[' ? body.substr(std::min(body.size(), name.size() + 1))
                                                 : AttrValue(body, "color");
                // An unreadable colour pushes the current one again, so its closing tag still has
                // an entry of its own to pop.
                colors.push_back(Color::Parse(v).value_or(colors.back()));
            }
        } else if (name == "b") {
            flush();
            // A depth, not a flag, so nested bold ends with the outermost closing tag.
            bold += closing ? (bold > 0 ? -1 : 0) : 1;
        } else if (name == "url" || name == "a") {
            flush();
            if (closing) {
                link = -1;
            } else {
                std::string_view v = open == '[' ? body.substr(std::min(body.size(), name.size() + 1))
                                                 : AttrValue(body, "href");
                if (links) links->push_back(std::string(v));
                // Counts in step with the pushes above, so the number is the index into links,
                // provided the list came in empty.
                link = nextLink++;
            }
        } else if (name == "br" || name == "br/") {
            text += '\n';
        } else {
            known = false;
        }
        if (!known) {
            // Unknown tags stay visible with their brackets, so a text such as "[5]" survives.
            text += m.substr(i, end - i + 1);
        }
        i = end + 1;
    }
    flush();
    // The result always holds at least one span, even for empty markup.
    if (spans.empty()) {
        TextSpan s;
        s.color = base;
        spans.push_back(s);
    }
    return spans;
}

}  // namespace ui
