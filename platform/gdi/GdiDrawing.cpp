// Pixel drawing of device contexts: block copies, pixels, rectangles, ellipses, lines, focus.
#include "gdi/GdiInternals.h"
#include "gdi/GdiPainter.h"
#include "gdi/GdiRects.h"

#include <cstdlib>

namespace gdi {
namespace {

// Gives a cairo context limited to the drawable part, or null when there are no pixels to draw on.
ContextHolder CairoFor(const DeviceContext& dc)
{
    cairo_surface_t* target = dc.Target();
    const RECT drawable = dc.DrawableRect();
    if (target == nullptr || IsEmpty(drawable)) {
        return nullptr;
    }
    ContextHolder cr(cairo_create(target));
    cairo_rectangle(cr.get(), drawable.left, drawable.top, drawable.right - drawable.left,
                    drawable.bottom - drawable.top);
    // The clip has to be set before the translation, because drawable is in surface coordinates.
    // After the translation, callers draw in logical coordinates.
    cairo_clip(cr.get());
    cairo_translate(cr.get(), dc.origin.x, dc.origin.y);
    return cr;
}

// The brush colour to fill with, or nothing for a hollow brush.
bool BrushColor(const DeviceContext& dc, const Brush& brush, COLORREF& rgb)
{
    if (brush.style == BS_NULL) {
        return false;
    }
    // The colour may be a palette index, so it is resolved against this context's palette.
    rgb = dc.Resolve(brush.Color());
    return true;
}

// Pixel lines of one-pixel pens, drawn as the device draws them: the end point left out, the
// dash pattern running on from line to line.
class PenStroke {
public:
    // Borrows the painter's cairo context and the pen, so both must outlive the stroke.
    PenStroke(const Painter& painter, const Pen& pen, COLORREF rgb) : m_cr(painter.Cairo()), m_pen(pen), m_rgb(rgb) {}
    ~PenStroke()
    {
        // Line only collects pixel squares in the path; they are painted here in a single fill
        // when the stroke ends.
        SetSourceColor(m_cr, m_rgb);
        cairo_fill(m_cr);
    }
    PenStroke(const PenStroke&) = delete;
    PenStroke& operator=(const PenStroke&) = delete;

    void Line(POINT from, POINT to)
    {
        // Bresenham's line with a negative dy, so one error term serves all directions. From (0,
        // 0) to (3, 1) it starts with error 2 and plots (0, 0), (1, 0) and (2, 1).
        const int dx = std::abs(to.x - from.x);
        const int dy = -std::abs(to.y - from.y);
        const int sx = from.x < to.x ? 1 : -1;
        const int sy = from.y < to.y ? 1 : -1;
        int error = dx + dy;
        POINT p = from;
        // Stops before plotting the end point, so a line of no length draws nothing and joined
        // lines do not repeat their common pixel.
        while (p.x != to.x || p.y != to.y) {
            Plot(p);
            const int doubled = 2 * error;
            if (doubled >= dy) {
                error += dy;
                p.x += sx;
            }
            if (doubled <= dx) {
                error += dx;
                p.y += sy;
            }
        }
    }

private:
    void Plot(POINT p)
    {
        // A dot is 3 pixels on and 3 off, a dash 18 on and 6 off. Styles other than these two come
        // out solid.
        const int on = m_pen.style == PS_DOT ? 3 : 18;
        const int period = m_pen.style == PS_DOT ? 6 : 24;
        const bool dashed = m_pen.style == PS_DOT || m_pen.style == PS_DASH;
        if (!dashed || m_step % period < on) {
            cairo_rectangle(m_cr, p.x, p.y, 1, 1);
        }
        // Gaps count too, and the count is kept between Line calls, which carries the pattern
        // round the corners of a rectangle.
        ++m_step;
    }

    cairo_t* m_cr;
    const Pen& m_pen;
    COLORREF m_rgb;
    int m_step = 0;
};

// A wide pen's line, stroked with square-free ends along the pixel centres.
void WideLine(const Painter& painter, const Pen& pen, COLORREF rgb, POINT from, POINT to)
{
    cairo_t* cr = painter.Cairo();
    // Half a pixel moves the line from pixel corners to pixel centres. The round caps reach past
    // both ends, so here the end point is covered.
    cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
    cairo_line_to(cr, to.x + 0.5, to.y + 0.5);
    cairo_set_line_width(cr, pen.width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetSourceColor(cr, rgb);
    cairo_stroke(cr);
}

void DrawLine(const Painter& painter, const DeviceContext& dc, POINT from, POINT to)
{
    const Pen& pen = *dc.state.pen;
    if (pen.style == PS_NULL) {
        return;
    }
    const COLORREF rgb = dc.Resolve(pen.color);
    // Wide pens are drawn solid whatever their dash style.
    if (pen.width > 1) {
        WideLine(painter, pen, rgb, from, to);
        return;
    }
    // The temporary ends with this statement, and its destructor is what paints the line.
    PenStroke(painter, pen, rgb).Line(from, to);
}

void RectangleOutline(const Painter& painter, const DeviceContext& dc, const RECT& box)
{
    const Pen& pen = *dc.state.pen;
    const COLORREF rgb = dc.Resolve(pen.color);
    if (pen.width == 1) {
        PenStroke stroke(painter, pen, rgb);
        // The four sides run round the box in one direction. Each leaves out its last pixel, which
        // the next side starts with, so no corner is counted twice in the dash pattern.
        stroke.Line({box.left, box.top}, {box.right - 1, box.top});
        stroke.Line({box.right - 1, box.top}, {box.right - 1, box.bottom - 1});
        stroke.Line({box.right - 1, box.bottom - 1}, {box.left, box.bottom - 1});
        stroke.Line({box.left, box.bottom - 1}, {box.left, box.top});
        return;
    }
    const int w = pen.width;
    // A wide frame lies wholly inside the box. The top and bottom bars take the corners and the
    // sides fit between them.
    painter.Fill({box.left, box.top, box.right, box.top + w}, rgb);
    painter.Fill({box.left, box.bottom - w, box.right, box.bottom}, rgb);
    painter.Fill({box.left, box.top + w, box.left + w, box.bottom - w}, rgb);
    painter.Fill({box.right - w, box.top + w, box.right, box.bottom - w}, rgb);
}

void EllipsePath(cairo_t* cr, const RECT& box, double inset)
{
    // inset pulls the curve inwards, so a stroke centred on it can stay within the box.
    const double rx = (box.right - box.left) / 2.0 - inset;
    const double ry = (box.bottom - box.top) / 2.0 - inset;
    // Adds no path when the inset uses up the box, and the caller's fill or stroke then has
    // nothing to paint.
    if (rx <= 0 || ry <= 0) {
        return;
    }
    // A unit circle is stretched to the radii. Restoring afterwards keeps the path but drops the
    // scale, which would otherwise distort the pen width of the stroke.
    cairo_save(cr);
    cairo_translate(cr, (box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
    cairo_restore(cr);
}

// A system colour written as a brush handle (index + 1), as FillRect accepts it.
bool IsSystemColorBrush(HBRUSH brush)
{
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    // Zero is the null handle and names no colour. COLOR_3DFACE, index 15, arrives as the value
    // 16.
    return value >= 1 && value <= COLOR_MENUBAR + 1;
}

bool FillBrushColor(const DeviceContext& dc, HBRUSH handle, COLORREF& rgb)
{
    // Tested before the lookup, because such small values are colour numbers and not registered
    // handles. False means nothing is to be filled: a hollow or an unknown brush.
    if (IsSystemColorBrush(handle)) {
        rgb = GetSysColor(static_cast<int>(reinterpret_cast<std::uintptr_t>(handle) - 1));
        return true;
    }
    const Brush* brush = Lookup<Brush>(handle);
    return brush != nullptr && BrushColor(dc, *brush, rgb);
}

SurfaceHolder CopyOfRegion(cairo_surface_t* surface, const RECT& region)
{
    SurfaceHolder copy(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, region.right - region.left, region.bottom - region.top));
    const ContextHolder cr(cairo_create(copy.get()));
    // The negative offset puts the region's top-left corner at (0, 0) of the copy.
    cairo_set_source_surface(cr.get(), surface, -region.left, -region.top);
    // Replaces instead of blending, so the copy keeps the alpha of the original pixels.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    return copy;
}

void DrawRectangle(const Painter& painter, const DeviceContext& dc, const RECT& box)
{
    COLORREF fill = 0;
    if (dc.state.pen->style == PS_NULL) {
        // Without a pen the filled area is one pixel narrower and lower, as on the device.
        if (BrushColor(dc, *dc.state.brush, fill)) {
            painter.Fill({box.left, box.top, box.right - 1, box.bottom - 1}, fill);
        }
        return;
    }
    const int w = dc.state.pen->width;
    if (BrushColor(dc, *dc.state.brush, fill)) {
        // Fills only what the frame leaves free: a box 20 wide with a 2-pixel pen gets a filling
        // 16 wide. If nothing is left, Fill ignores the empty rectangle.
        painter.Fill({box.left + w, box.top + w, box.right - w, box.bottom - w}, fill);
    }
    // With left equal to right the outline would run to right - 1 and plot pixels outside the box,
    // so an empty box stops here.
    if (!IsEmpty(box)) {
        RectangleOutline(painter, dc, box);
    }
}

void DrawEllipse(const Painter& painter, const DeviceContext& dc, const RECT& box)
{
    cairo_t* cr = painter.Cairo();
    const Pen& pen = *dc.state.pen;
    const bool outlined = pen.style != PS_NULL;
    COLORREF rgb = 0;
    if (BrushColor(dc, *dc.state.brush, rgb)) {
        // The filling covers the whole box and the outline goes over its edge afterwards. Without
        // a pen it is one pixel narrower and lower, as for rectangles.
        EllipsePath(cr, outlined ? box : RECT{box.left, box.top, box.right - 1, box.bottom - 1}, 0);
        SetSourceColor(cr, rgb);
        cairo_fill(cr);
    }
    if (outlined) {
        // Half the pen width keeps the stroke inside the box: a pen of 4 is centred 2 pixels in
        // from the edge.
        EllipsePath(cr, box, pen.width / 2.0);
        cairo_set_line_width(cr, pen.width);
        SetSourceColor(cr, dc.Resolve(pen.color));
        cairo_stroke(cr);
    }
}

// A shape in a box (its corners in any order) with the selected pen and brush: FALSE for no
// context, TRUE otherwise; drawn only where the context has pixels.
BOOL DrawShape(HDC handle, const RECT& box, void (*draw)(const Painter&, const DeviceContext&, const RECT&))
{
    auto* dc = Lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return FALSE;
    }
    const Painter painter(*dc);
    if (painter) {
        // Sorting the corners here lets both shape functions rely on left <= right and top <=
        // bottom.
        draw(painter, *dc, Normalized(box));
    }
    return TRUE;
}

}  // namespace

Painter::Painter(const DeviceContext& dc) : m_cr(CairoFor(dc))
{
    if (m_cr != nullptr) {
        // Edges must fall on whole pixels, without blended border pixels.
        cairo_set_antialias(m_cr.get(), CAIRO_ANTIALIAS_NONE);
    }
}

void Painter::Fill(const RECT& rect, COLORREF rgb) const
{
    // Callers pass rectangles they have shrunk without checking them, so empty ones are ignored
    // here.
    if (m_cr == nullptr || IsEmpty(rect)) {
        return;
    }
    cairo_t* cr = m_cr.get();
    cairo_save(cr);
    cairo_rectangle(cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    SetSourceColor(cr, rgb);
    // Writes the colour over the old pixel, alpha included, instead of blending. The save and
    // restore around it keep this operator from later drawing with the same painter.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_fill(cr);
    cairo_restore(cr);
}

void SetSourceColor(cairo_t* cr, COLORREF rgb)
{
    cairo_set_source_rgb(cr, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0);
}

PixelAccess::PixelAccess(const DeviceContext& dc) : m_dc(dc), m_surface(dc.Target()), m_drawable(dc.DrawableRect())
{
    if (m_surface != nullptr) {
        // Cairo may still have drawing pending, which must reach the memory before it is read or
        // written directly.
        cairo_surface_flush(m_surface);
    }
}

PixelAccess::~PixelAccess()
{
    if (m_touched) {
        // Tells cairo that the memory was changed behind its back, so that it does not use
        // outdated content.
        cairo_surface_mark_dirty(m_surface);
    }
}

// Takes logical coordinates and gives null outside the drawable part, so the clip also limits
// direct access. The pointer may be written through, hence a hit counts as a change even if the
// caller only reads.
std::uint32_t* PixelAccess::At(int x, int y)
{
    const int sx = x + m_dc.origin.x;
    const int sy = y + m_dc.origin.y;
    if (m_surface == nullptr || !Contains(m_drawable, sx, sy)) {
        return nullptr;
    }
    m_touched = true;
    // The stride is in bytes, so the row is found on a byte pointer before the cast to 32-bit
    // pixels.
    unsigned char* row = cairo_image_surface_get_data(m_surface) +
                         static_cast<std::ptrdiff_t>(sy) * cairo_image_surface_get_stride(m_surface);
    return reinterpret_cast<std::uint32_t*>(row) + sx;
}

COLORREF PixelColor(std::uint32_t pixel)
{
    // A pixel keeps red in its upper colour byte and a COLORREF in its lowest: 0xFF112233 becomes
    // 0x00332211. The alpha is dropped.
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}

std::uint32_t OpaquePixel(COLORREF rgb)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(rgb)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(rgb)) << 8) | GetBValue(rgb);
}

ContextHolder CreateCairoFor(HDC handle)
{
    auto* dc = Lookup<DeviceContext>(handle);
    return dc != nullptr ? CairoFor(*dc) : nullptr;
}

}  // namespace gdi

using namespace gdi;

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop)
{
    auto* to = Lookup<DeviceContext>(dest);
    auto* from = Lookup<DeviceContext>(source);
    // Plain copying is the only raster operation supported.
    if (to == nullptr || from == nullptr || rop != SRCCOPY) {
        return FALSE;
    }
    cairo_surface_t* pixels = from->Target();
    const Painter painter(*to);
    // A copy with nothing to move or nowhere to go counts as done.
    if (width <= 0 || height <= 0 || pixels == nullptr || !painter) {
        return TRUE;
    }
    // The source block in source surface coordinates, cut to what the source holds.
    RECT block = {xSource, ySource, xSource + width, ySource + height};
    Offset(block, from->origin);
    // Cut to the source's whole area; a clip set on the source context does not limit what is
    // read.
    block = Intersect(block, from->Area());
    if (IsEmpty(block)) {
        return TRUE;
    }
    // Leads from source surface coordinates to logical coordinates of the destination, whose own
    // origin the painter adds. With x = 100, xSource = 10 and a source origin of 5 the shift is
    // 85, so surface column 15 lands on 100.
    const POINT shift = {x - xSource - from->origin.x, y - ySource - from->origin.y};
    cairo_t* cr = painter.Cairo();
    // Within one surface the two blocks may overlap, as in scrolling, so the source is copied
    // before it can be overwritten.
    if (pixels == to->Target()) {
        const SurfaceHolder copy = CopyOfRegion(pixels, block);
        // The copy begins at the block's corner instead of the surface's, so that corner is added
        // to the shift.
        cairo_set_source_surface(cr, copy.get(), block.left + shift.x, block.top + shift.y);
    } else {
        cairo_set_source_surface(cr, pixels, shift.x, shift.y);
    }
    // The filter belongs to the source pattern, so it can be set only after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    Offset(block, shift);
    cairo_rectangle(cr, block.left, block.top, block.right - block.left, block.bottom - block.top);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_fill(cr);
    return TRUE;
}

COLORREF GetPixel(HDC handle, int x, int y)
{
    auto* dc = Lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    // Gives CLR_INVALID for a point outside the clip or the surface, as well as for an unknown
    // context.
    PixelAccess pixels(*dc);
    const std::uint32_t* pixel = pixels.At(x, y);
    return pixel != nullptr ? PixelColor(*pixel) : CLR_INVALID;
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color)
{
    auto* dc = Lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return CLR_INVALID;
    }
    PixelAccess pixels(*dc);
    std::uint32_t* pixel = pixels.At(x, y);
    if (pixel == nullptr) {
        return CLR_INVALID;
    }
    *pixel = OpaquePixel(dc->Resolve(color));
    // Returns the colour as stored, so a palette index comes back as its RGB value.
    return PixelColor(*pixel);
}

int FillRect(HDC handle, LPCRECT rect, HBRUSH brush)
{
    auto* dc = Lookup<DeviceContext>(handle);
    COLORREF rgb = 0;
    if (dc == nullptr || rect == nullptr) {
        return 0;
    }
    // A hollow or unknown brush fills nothing, yet the call still reports success.
    if (FillBrushColor(*dc, brush, rgb)) {
        Painter(*dc).Fill(*rect, rgb);
    }
    return 1;
}

int FrameRect(HDC handle, LPCRECT rect, HBRUSH brush)
{
    auto* dc = Lookup<DeviceContext>(handle);
    COLORREF rgb = 0;
    if (dc == nullptr || rect == nullptr || IsEmpty(*rect)) {
        return 0;
    }
    if (FillBrushColor(*dc, brush, rgb)) {
        const Painter painter(*dc);
        const RECT& r = *rect;
        // The frame is one pixel thick. The sides leave out the rows already drawn by the top and
        // bottom lines.
        painter.Fill({r.left, r.top, r.right, r.top + 1}, rgb);
        painter.Fill({r.left, r.bottom - 1, r.right, r.bottom}, rgb);
        painter.Fill({r.left, r.top + 1, r.left + 1, r.bottom - 1}, rgb);
        painter.Fill({r.right - 1, r.top + 1, r.right, r.bottom - 1}, rgb);
    }
    return 1;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom)
{
    return DrawShape(handle, {left, top, right, bottom}, DrawRectangle);
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom)
{
    return DrawShape(handle, {left, top, right, bottom}, DrawEllipse);
}

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous)
{
    auto* dc = Lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return FALSE;
    }
    // The position is in logical coordinates and belongs to the state, so SaveDC and RestoreDC
    // keep it too.
    if (previous != nullptr) {
        *previous = dc->state.position;
    }
    dc->state.position = {x, y};
    return TRUE;
}

BOOL LineTo(HDC handle, int x, int y)
{
    auto* dc = Lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return FALSE;
    }
    const Painter painter(*dc);
    if (painter) {
        DrawLine(painter, *dc, dc->state.position, {x, y});
    }
    // The position moves on even when nothing could be drawn, so a chain of lines stays connected.
    dc->state.position = {x, y};
    return TRUE;
}

BOOL DrawFocusRect(HDC handle, LPCRECT rect)
{
    auto* dc = Lookup<DeviceContext>(handle);
    if (dc == nullptr || rect == nullptr) {
        return FALSE;
    }
    if (IsEmpty(*rect)) {
        return TRUE;
    }
    // Every other pixel of the frame is inverted, so a second call takes the frame away.
    PixelAccess pixels(*dc);
    const auto invert = [&](int x, int y) {
        std::uint32_t* pixel = pixels.At(x, y);
        // The pattern is fixed to the surface, not to the rectangle, so contexts with different
        // origins pick the same pixels and can undo each other's frame.
        if (pixel != nullptr && (x + dc->origin.x + y + dc->origin.y) % 2 == 0) {
            const std::uint32_t alpha = *pixel >> 24;
            const std::uint32_t color = *pixel & 0x00FFFFFF;
            // Colours are premultiplied, so a channel is at most alpha and its inverse is alpha
            // minus channel. Repeating alpha in three bytes does this in one subtraction: with
            // alpha 0x80, 0x30 turns into 0x50 and the next call turns it back.
            const std::uint32_t alphas = alpha * 0x010101u;
            *pixel = (*pixel & 0xFF000000) | (alphas - color);
        }
    };
    const RECT& r = *rect;
    for (int x = r.left; x < r.right; ++x) {
        invert(x, r.top);
        // In a frame one pixel high both lines are the same row, and a second inversion would
        // cancel the first.
        if (r.bottom - 1 > r.top) {
            invert(x, r.bottom - 1);
        }
    }
    // The corners belong to the rows above, so the columns leave them out to avoid inverting them
    // twice.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        invert(r.left, y);
        // The same guard for a frame one pixel wide.
        if (r.right - 1 > r.left) {
            invert(r.right - 1, y);
        }
    }
    return TRUE;
}
