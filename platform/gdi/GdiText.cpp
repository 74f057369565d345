// Text of device contexts through pango: fonts from LOGFONTW, measuring and drawing.
#include "gdi/GdiPainter.h"
#include "gdi/GdiRects.h"
#include "gdi/TextEngine.h"

#include "base/Utf8Codec.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gdi {
namespace {

// Each text call looks up its context, has Prepare turn the UTF-16 text into UTF-8 with underline
// ranges, and builds a Layout from that and the selected font's face. The layout's lines are then
// measured, or drawn one by one through a Painter. Measuring and drawing share these steps, so
// their sizes agree. Line spacing is the face's ascent plus descent throughout. Wrapping and
// ellipsis must be set on a Layout before its lines are taken.
constexpr LONG kDefaultCellHeight = 16;  // lfHeight 0

// Text as pango takes it: UTF-8, with the byte ranges of prefixed ('&') characters.
struct PreparedText {
    std::string utf8;
    std::vector<std::pair<int, int>> underlined;
};

bool IsSurrogatePair(const WCHAR* text, int count, int i)
{
    // The bound check comes before the read of the second unit, so a high surrogate at the end of
    // the text counts as a single unit.
    return text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
}

// With prefixes, "&x" underlines x and "&&" stands for "&". A single line drops line breaks.
PreparedText Prepare(const WCHAR* text, int count, bool prefixes, bool singleLine)
{
    PreparedText prepared;
    bool underlineNext = false;
    for (int i = 0; i < count;) {
        // A single "&" is dropped and marks the next character kept: "&File" becomes "File" with
        // bytes 0 to 1 underlined. At the end of the text it just vanishes.
        if (prefixes && text[i] == u'&' && !(i + 1 < count && text[i + 1] == u'&')) {
            underlineNext = true;
            ++i;
            continue;
        }
        // Only a doubled "&" gets here. The first is skipped and the second is encoded below as an
        // ordinary character, so "A&&B" becomes "A&B".
        if (prefixes && text[i] == u'&') {
            ++i;  // the first of "&&"
        }
        if (singleLine && (text[i] == u'\r' || text[i] == u'\n')) {
            ++i;
            continue;
        }
        // Ranges count UTF-8 bytes, not characters: in "é&x" the é takes two bytes, so x is
        // underlined from 2 to 3.
        const int start = static_cast<int>(prepared.utf8.size());
        const int units = IsSurrogatePair(text, count, i) ? 2 : 1;
        prepared.utf8 += EncodeUtf8(std::u16string_view(text + i, static_cast<std::size_t>(units)));
        i += units;
        if (underlineNext) {
            prepared.underlined.emplace_back(start, static_cast<int>(prepared.utf8.size()));
            underlineNext = false;
        }
    }
    return prepared;
}

void AddAttribute(PangoAttrList* list, PangoAttribute* attribute, int start, int end)
{
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    // The list takes ownership of the attribute, so it is not freed here.
    pango_attr_list_insert(list, attribute);
}

// A pango layout of one text in one font.
class Layout {
public:
    // Pango copies the text, so a temporary PreparedText will do, but the face is kept by
    // reference and must outlive the layout.
    Layout(const FontFace& face, const PreparedText& text) : m_layout(pango_layout_new(TextContext())), m_face(face)
    {
        pango_layout_set_font_description(m_layout, face.description);
        pango_layout_set_text(m_layout, text.utf8.data(), static_cast<int>(text.utf8.size()));
        PangoAttrList* attributes = pango_attr_list_new();
        if (face.underline) {
            // G_MAXINT as the end covers the whole text, whatever its length.
            AddAttribute(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), 0, G_MAXINT);
        }
        if (face.strikeOut) {
            AddAttribute(attributes, pango_attr_strikethrough_new(TRUE), 0, G_MAXINT);
        }
        for (const auto& [start, end] : text.underlined) {
            AddAttribute(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end);
        }
        pango_layout_set_attributes(m_layout, attributes);
        // The layout holds its own reference to the list; this drops the one from creation.
        pango_attr_list_unref(attributes);
    }
    ~Layout() { g_object_unref(m_layout); }
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    void Wrap(int width) const
    {
        // Pango measures in 1/1024 pixel, so 100 pixels become 102400. A negative width would mean
        // no limit, hence the floor of 0 for a reversed rectangle.
        pango_layout_set_width(m_layout, std::max(width, 0) * PANGO_SCALE);
        pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD);
    }
    void Ellipsize(int width) const
    {
        pango_layout_set_width(m_layout, std::max(width, 0) * PANGO_SCALE);
        pango_layout_set_ellipsize(m_layout, PANGO_ELLIPSIZE_END);
    }
    // The lines belong to the layout: the pointers are good only while it lives and is not
    // changed.
    std::vector<PangoLayoutLine*> Lines() const
    {
        std::vector<PangoLayoutLine*> lines;
        for (GSList* item = pango_layout_get_lines_readonly(m_layout); item != nullptr; item = item->next) {
            lines.push_back(static_cast<PangoLayoutLine*>(item->data));
        }
        return lines;
    }
    int LineHeight() const { return m_face.ascent + m_face.descent; }

private:
    PangoLayout* m_layout;
    const FontFace& m_face;
};

int LineWidth(PangoLayoutLine* line)
{
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    // The logical width is the advance, blanks included, rounded to the nearest pixel: 10752 units
    // (10.5 pixels) give 11.
    return PANGO_PIXELS(logical.width);
}

int WidestLine(const std::vector<PangoLayoutLine*>& lines)
{
    int widest = 0;
    for (PangoLayoutLine* line : lines) {
        widest = std::max(widest, LineWidth(line));
    }
    return widest;
}

// Draws one line with its top-left corner at (x, top), over an opaque box when the context asks.
void ShowLine(const Painter& painter, const DeviceContext& dc, const Layout& layout, PangoLayoutLine* line, int x,
              int top)
{
    cairo_t* cr = painter.Cairo();
    // The box goes first, or it would cover the glyphs.
    if (dc.state.bkMode == OPAQUE) {
        painter.Fill({x, top, x + LineWidth(line), top + layout.LineHeight()}, dc.Resolve(dc.state.bkColor));
    }
    SetSourceColor(cr, dc.Resolve(dc.state.textColor));
    // Pango draws from the baseline, so the ascent is added: top 10 with ascent 12 puts it at 22.
    cairo_move_to(cr, x, top + dc.state.font->Face().ascent);
    pango_cairo_show_layout_line(cr, line);
}

int AlignedLeft(const RECT& rect, int lineWidth, UINT format)
{
    if ((format & DT_CENTER) != 0) {
        // A 30-pixel line in a rectangle from 0 to 100 starts at 35; one of 130 starts at -15 and
        // spills over both sides. Centring wins when DT_RIGHT is also set.
        return rect.left + (rect.right - rect.left - lineWidth) / 2;
    }
    if ((format & DT_RIGHT) != 0) {
        return rect.right - lineWidth;
    }
    return rect.left;
}

int FirstLineTop(const RECT& rect, int textHeight, UINT format)
{
    // Vertical alignment applies to DT_SINGLELINE text only; other text starts at the top.
    if ((format & DT_SINGLELINE) == 0) {
        return rect.top;
    }
    if ((format & DT_VCENTER) != 0) {
        return rect.top + (rect.bottom - rect.top - textHeight) / 2;
    }
    if ((format & DT_BOTTOM) != 0) {
        return rect.bottom - textHeight;
    }
    return rect.top;
}

void ClipTo(const Painter& painter, const RECT& rect)
{
    cairo_t* cr = painter.Cairo();
    cairo_rectangle(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    // Cairo intersects this with the clip already set, so it can only narrow where the painter
    // draws. It also bounds the opaque boxes and lasts as long as the painter.
    cairo_clip(cr);
}

int Length(LPCWSTR text, int count)
{
    // A negative count means the text ends at its terminator.
    return count >= 0 ? count : static_cast<int>(std::char_traits<char16_t>::length(text));
}

// Single-line text with its top-left corner at (x, y), optionally clipped.
void DrawTextAt(const DeviceContext& dc, int x, int y, LPCWSTR text, int count, const RECT* clip)
{
    const Painter painter(dc);
    if (!painter) {
        return;
    }
    if (clip != nullptr) {
        ClipTo(painter, *clip);
    }
    const Layout layout(dc.state.font->Face(), Prepare(text, count, false, true));
    // Even empty text has one line in pango, so front() is valid.
    ShowLine(painter, dc, layout, layout.Lines().front(), x, y);
}

}  // namespace

Font::Font(const LOGFONTW& description, bool isStock) : Object(OBJ_FONT, isStock), logFont(description) {}

// Defined here, where FontFace is complete; the header only declares it, which is not enough to
// destroy the unique_ptr.
Font::~Font() = default;

const FontFace& Font::Face()
{
    // The face is made once and kept, so a later change to logFont would not reach it.
    if (!face) {
        face = MakeFontFace(logFont, kDefaultCellHeight);
    }
    return *face;
}

}  // namespace gdi

using namespace gdi;

int DrawTextW(HDC handle, LPCWSTR text, int count, LPRECT rect, UINT format)
{
    auto* dc = Lookup<DeviceContext>(handle);
    if (dc == nullptr || text == nullptr || rect == nullptr) {
        return 0;
    }
    const bool singleLine = (format & DT_SINGLELINE) != 0;
    const Layout layout(dc->state.font->Face(),
                        Prepare(text, Length(text, count), (format & DT_NOPREFIX) == 0, singleLine));
    const int width = rect->right - rect->left;
    // DT_SINGLELINE overrides DT_WORDBREAK.
    if ((format & DT_WORDBREAK) != 0 && !singleLine) {
        layout.Wrap(width);
    }
    if ((format & DT_END_ELLIPSIS) != 0) {
        layout.Ellipsize(width);
    }
    const std::vector<PangoLayoutLine*> lines = layout.Lines();
    const int textHeight = static_cast<int>(lines.size()) * layout.LineHeight();
    // Measures without drawing and moves only right and bottom. From (10, 5), two lines of height
    // 16, the widest 70, give right 80, bottom 37 and a result of 32.
    if ((format & DT_CALCRECT) != 0) {
        rect->right = rect->left + WidestLine(lines);
        rect->bottom = rect->top + textHeight;
        return textHeight;
    }
    const int top = FirstLineTop(*rect, textHeight, format);
    const Painter painter(*dc);
    if (painter) {
        if ((format & DT_NOCLIP) == 0) {
            ClipTo(painter, *rect);
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int lineTop = top + static_cast<int>(i) * layout.LineHeight();
            ShowLine(painter, *dc, layout, lines[i], AlignedLeft(*rect, LineWidth(lines[i]), format), lineTop);
        }
    }
    // The distance from the rectangle's top to the text's bottom, given even when the context has
    // no pixels. A 16-pixel line centred in a height of 40 starts 12 down and returns 28.
    return top - rect->top + textHeight;
}

BOOL TextOutW(HDC handle, int x, int y, LPCWSTR text, int count)
{
    auto* dc = Lookup<DeviceContext>(handle);
    // Unlike DrawTextW, this call takes no negative count for terminated text.
    if (dc == nullptr || text == nullptr || count < 0) {
        return FALSE;
    }
    DrawTextAt(*dc, x, y, text, count, nullptr);
    return TRUE;
}

BOOL ExtTextOutW(HDC handle, int x, int y, UINT options, LPCRECT rect, LPCWSTR text, UINT count, const int*)
{
    auto* dc = Lookup<DeviceContext>(handle);
    if (dc == nullptr || (count > 0 && text == nullptr)) {
        return FALSE;
    }
    // The fill does not depend on the text, so a count of 0 with ETO_OPAQUE just paints the
    // rectangle. It comes first, so the text lands on top.
    if ((options & ETO_OPAQUE) != 0 && rect != nullptr) {
        Painter(*dc).Fill(Normalized(*rect), dc->Resolve(dc->state.bkColor));
    }
    if (count > 0) {
        const bool clipped = (options & ETO_CLIPPED) != 0 && rect != nullptr;
        DrawTextAt(*dc, x, y, text, static_cast<int>(count), clipped ? rect : nullptr);
    }
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC handle, LPCWSTR text, int count, LPSIZE size)
{
    auto* dc = Lookup<DeviceContext>(handle);
    if (dc == nullptr || size == nullptr || count < 0 || (count > 0 && text == nullptr)) {
        return FALSE;
    }
    // Uses the same Prepare options as DrawTextAt, so "&" is measured as a character and line
    // breaks are left out. A count of 0 gives width 0 and the full line height.
    const Layout layout(dc->state.font->Face(), Prepare(text, count, false, true));
    *size = {WidestLine(layout.Lines()), layout.LineHeight()};
    return TRUE;
}

BOOL GetTextMetricsW(HDC handle, LPTEXTMETRICW metrics)
{
    auto* dc = Lookup<DeviceContext>(handle);
    if (dc == nullptr || metrics == nullptr) {
        return FALSE;
    }
    *metrics = TextMetricsOf(dc->state.font->logFont, dc->state.font->Face());
    return TRUE;
}
