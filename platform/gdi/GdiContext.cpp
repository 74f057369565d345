// Device contexts: creation, selection of objects, saved states, attributes and clipping.
#include "gdi/AfxGdi.h"
#include "gdi/GdiInternals.h"
#include "gdi/GdiObjects.h"
#include "gdi/GdiRects.h"

namespace gdi {
namespace {

// Stock objects fill the slots from the start, so drawing code can use the brush, pen, font and
// palette without null tests. The bitmap slot is null except in a memory context.
DcState DefaultState(DWORD contextType)
{
    DcState state;
    state.bitmap = contextType == OBJ_MEMDC ? StockBitmap() : nullptr;
    state.brush = static_cast<Brush*>(StockObject(WHITE_BRUSH));
    state.pen = static_cast<Pen*>(StockObject(BLACK_PEN));
    state.font = static_cast<Font*>(StockObject(SYSTEM_FONT));
    state.palette = static_cast<Palette*>(StockObject(DEFAULT_PALETTE));
    return state;
}

RECT SurfaceRect(cairo_surface_t* surface)
{
    return {0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
}

HDC NewContext(DWORD contextType, cairo_surface_t* surface, POINT origin, RECT bounds)
{
    // Register takes over ownership of the context and gives back the handle that Lookup finds it
    // by.
    return static_cast<HDC>(Register(std::make_unique<DeviceContext>(contextType, surface, origin, bounds)));
}

// Sets one drawing attribute of a context; the value it had, or invalid for no context.
template <class T>
T ReplaceAttribute(HDC handle, T DcState::*attribute, T value, T invalid)
{
    // The member pointer lets one function serve the int and the COLORREF attributes; each caller
    // supplies the failure value that fits its type.
    auto* dc = Lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return invalid;
    }
    const T previous = dc->state.*attribute;
    dc->state.*attribute = value;
    return previous;
}

// One drawing attribute of a context, or invalid for no context.
template <class T>
T ReadAttribute(HDC handle, T DcState::*attribute, T invalid)
{
    auto* dc = Lookup<DeviceContext>(handle);
    return dc != nullptr ? dc->state.*attribute : invalid;
}

template <class T>
HGDIOBJ Swap(T*& slot, T* next)
{
    T* previous = slot;
    // Holding the new object before releasing the old one matters when both are the same: its
    // count then does not drop to nothing in between.
    Hold(next);
    Release(previous);
    slot = next;
    return HandleOf(previous);
}

HGDIOBJ SelectBitmap(DeviceContext& dc, Bitmap* bitmap)
{
    // Only a memory context draws into a bitmap; the others have a surface of their own or none.
    if (dc.type != OBJ_MEMDC) {
        return nullptr;
    }
    // Selecting the current bitmap again is allowed, and a stock bitmap may sit in several
    // contexts at once.
    if (bitmap != dc.state.bitmap && !bitmap->stock && bitmap->selections > 0) {
        return nullptr;  // a bitmap can be selected into one context only
    }
    return Swap(dc.state.bitmap, bitmap);
}

int ClipResult(const DeviceContext& dc)
{
    return IsEmpty(dc.DrawableRect()) ? NULLREGION : SIMPLEREGION;
}

int ScreenMillimetres(int pixels)
{
    // Multiplies before dividing to keep the precision of whole numbers: 1920 pixels at 96 dpi
    // give 487680 / 960 = 508 mm.
    return pixels * 254 / (AfxGetScreenDpi() * 10);
}

}  // namespace

DeviceContext::DeviceContext(DWORD contextType, cairo_surface_t* target, POINT surfaceOrigin, RECT surfaceBounds)
    : Object(contextType, false),
      surface(target != nullptr ? cairo_surface_reference(target) : nullptr),
      origin(surfaceOrigin),
      bounds(surfaceBounds),
      state(DefaultState(contextType))
{
    // Matched by the ReleaseState in the destructor.
    HoldState(state);
}

DeviceContext::~DeviceContext()
{
    ReleaseState(state);
    // Saved states hold their objects as well, so a context deleted without its RestoreDC calls
    // must release them here.
    for (const DcState& kept : saved) {
        ReleaseState(kept);
    }
}

cairo_surface_t* DeviceContext::Target() const
{
    // For a memory context the selected bitmap is read at each call, so selecting another one
    // redirects the drawing at once. The slot is not null there: it starts with the stock bitmap
    // and SelectBitmap puts in only existing ones.
    return type == OBJ_MEMDC ? state.bitmap->surface.get() : surface.get();
}

// The area in surface coordinates. Without a target it is empty, even for a screen context whose
// bounds hold the screen size.
RECT DeviceContext::Area() const
{
    if (Target() == nullptr) {
        return {0, 0, 0, 0};
    }
    return type == OBJ_MEMDC ? SurfaceRect(Target()) : bounds;
}

RECT DeviceContext::DrawableRect() const
{
    // The clip is stored in surface coordinates, like the area, so the two can be intersected
    // directly.
    return state.clipped ? Intersect(Area(), state.clip) : Area();
}

// Turns a COLORREF into plain RGB. A high byte of 1 marks a palette index, so 0x01000003 gives
// entry 3 of the selected palette; an index past the end gives the first entry. For other values
// the high byte is dropped.
COLORREF DeviceContext::Resolve(COLORREF color) const
{
    if ((color >> 24) == 0x01) {
        const std::size_t index = color & 0xFFFF;
        const auto& entries = state.palette->entries;
        const PALETTEENTRY entry = index < entries.size() ? entries[index] : entries.front();
        return RGB(entry.peRed, entry.peGreen, entry.peBlue);
    }
    return color & 0x00FFFFFF;
}

cairo_surface_t* SurfaceOf(HDC handle)
{
    auto* dc = Lookup<DeviceContext>(handle);
    return dc != nullptr ? dc->Target() : nullptr;
}

POINT OriginOf(HDC handle)
{
    auto* dc = Lookup<DeviceContext>(handle);
    return dc != nullptr ? dc->origin : POINT{0, 0};
}

HDC CreateSurfaceDC(cairo_surface_t* surface, POINT origin, const RECT& clip)
{
    // PixelAccess works on the memory of image surfaces, so other kinds are refused.
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return nullptr;
    }
    // Cutting the clip to the surface keeps later direct pixel access within its memory.
    return NewContext(OBJ_DC, surface, origin, Intersect(clip, SurfaceRect(surface)));
}

HDC CreateScreenDC()
{
    // Has no surface, so drawing on it does nothing; it serves for attributes and device
    // measurements.
    return NewContext(OBJ_DC, nullptr, {0, 0}, {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

}  // namespace gdi

using namespace gdi;

HDC CreateCompatibleDC(HDC handle)
{
    // A null handle is accepted; anything else must be an existing context. It is only checked, as
    // the new context takes no settings from it.
    if (handle != nullptr && Lookup<DeviceContext>(handle) == nullptr) {
        return nullptr;
    }
    return NewContext(OBJ_MEMDC, nullptr, {0, 0}, {0, 0, 0, 0});
}

BOOL DeleteDC(HDC handle)
{
    auto* dc = Lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return FALSE;
    }
    Destroy(dc);
    return TRUE;
}

int SaveDC(HDC handle)
{
    auto* dc = Lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return 0;
    }
    dc->saved.push_back(dc->state);
    // The copy and the current state now refer to the same objects, so they need a second set of
    // holds.
    HoldState(dc->state);
    // The depth of the stack, counted from 1, is the number RestoreDC accepts.
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC handle, int savedDC)
{
    auto* dc = Lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return FALSE;
    }
    const int count = static_cast<int>(dc->saved.size());
    // A negative number counts back from the newest state: with three saved, -1 means level 3 and
    // -3 means level 1. Zero is refused by the check below.
    const int level = savedDC < 0 ? count + savedDC + 1 : savedDC;
    if (level < 1 || level > count) {
        return FALSE;
    }
    // States newer than the wanted one are discarded with their holds. Restoring level 1 of three
    // drops 3 and 2, then uses up 1.
    while (static_cast<int>(dc->saved.size()) > level) {
        ReleaseState(dc->saved.back());
        dc->saved.pop_back();
    }
    // The current state's holds have to be given up before it is overwritten.
    ReleaseState(dc->state);
    dc->state = dc->saved.back();  // its holds pass to the current state
    dc->saved.pop_back();
    return TRUE;
}

// Returns the object that was selected before, or null on failure. A palette ends in the default
// case, because it is selected through SelectPalette.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ objectHandle)
{
    auto* dc = Lookup<DeviceContext>(handle);
    Object* object = LookupObject(objectHandle);
    if (dc == nullptr || object == nullptr) {
        return nullptr;
    }
    switch (object->type) {
    case OBJ_BITMAP: return SelectBitmap(*dc, static_cast<Bitmap*>(object));
    case OBJ_BRUSH: return Swap(dc->state.brush, static_cast<Brush*>(object));
    case OBJ_PEN: return Swap(dc->state.pen, static_cast<Pen*>(object));
    case OBJ_FONT: return Swap(dc->state.font, static_cast<Font*>(object));
    default: return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC handle, UINT objectType)
{
    auto* dc = Lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return nullptr;
    }
    switch (objectType) {
    // Contexts other than memory contexts have no bitmap, so this slot alone needs a null test.
    case OBJ_BITMAP: return dc->state.bitmap != nullptr ? HandleOf(dc->state.bitmap) : nullptr;
    case OBJ_BRUSH: return HandleOf(dc->state.brush);
    case OBJ_PEN: return HandleOf(dc->state.pen);
    case OBJ_FONT: return HandleOf(dc->state.font);
    case OBJ_PAL: return HandleOf(dc->state.palette);
    default: return nullptr;
    }
}

// The last argument, the background flag, has no effect.
HPALETTE SelectPalette(HDC handle, HPALETTE paletteHandle, BOOL)
{
    auto* dc = Lookup<DeviceContext>(handle);
    auto* palette = Lookup<Palette>(paletteHandle);
    if (dc == nullptr || palette == nullptr) {
        return nullptr;
    }
    return static_cast<HPALETTE>(Swap(dc->state.palette, palette));
}

UINT RealizePalette(HDC)
{
    return 0;  // a true-colour device maps no palette entries
}

// The answers describe the screen and are the same for each kind of context; an index not listed
// gives 0.
int GetDeviceCaps(HDC handle, int index)
{
    if (Lookup<DeviceContext>(handle) == nullptr) {
        return 0;
    }
    switch (index) {
    case TECHNOLOGY: return DT_RASDISPLAY;
    case HORZSIZE: return ScreenMillimetres(GetSystemMetrics(SM_CXSCREEN));
    case VERTSIZE: return ScreenMillimetres(GetSystemMetrics(SM_CYSCREEN));
    case HORZRES: return GetSystemMetrics(SM_CXSCREEN);
    case VERTRES: return GetSystemMetrics(SM_CYSCREEN);
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    // The device has more colours than a table could list, which is reported as -1.
    case NUMCOLORS: return -1;
    case RASTERCAPS: return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT;
    case LOGPIXELSX:
    case LOGPIXELSY: return AfxGetScreenDpi();
    default: return 0;
    }
}

int SetBkMode(HDC handle, int mode)
{
    // Both valid modes are non-zero, so 0 can stand for failure.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    return ReplaceAttribute(handle, &DcState::bkMode, mode, 0);
}

int GetBkMode(HDC handle)
{
    return ReadAttribute(handle, &DcState::bkMode, 0);
}

COLORREF SetBkColor(HDC handle, COLORREF color)
{
    return ReplaceAttribute(handle, &DcState::bkColor, color, CLR_INVALID);
}

COLORREF GetBkColor(HDC handle)
{
    return ReadAttribute(handle, &DcState::bkColor, CLR_INVALID);
}

COLORREF SetTextColor(HDC handle, COLORREF color)
{
    return ReplaceAttribute(handle, &DcState::textColor, color, CLR_INVALID);
}

COLORREF GetTextColor(HDC handle)
{
    return ReadAttribute(handle, &DcState::textColor, CLR_INVALID);
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom)
{
    auto* dc = Lookup<DeviceContext>(handle);
    if (dc == nullptr) {
        return ERROR;
    }
    RECT rect = {left, top, right, bottom};
    // Callers give logical coordinates; adding the origin turns them into the surface coordinates
    // of the stored clip.
    Offset(rect, dc->origin);
    // The clip can only shrink here. A wider one comes back through RestoreDC, since it is part of
    // the saved state.
    dc->state.clip = dc->state.clipped ? Intersect(dc->state.clip, rect) : rect;
    dc->state.clipped = true;
    return ClipResult(*dc);
}

int GetClipBox(HDC handle, LPRECT rect)
{
    auto* dc = Lookup<DeviceContext>(handle);
    if (dc == nullptr || rect == nullptr) {
        return ERROR;
    }
    *rect = dc->DrawableRect();
    // Back to logical coordinates: with an origin of (10, 20), a surface corner at (10, 20) is
    // reported as (0, 0).
    Offset(*rect, {-dc->origin.x, -dc->origin.y});
    return ClipResult(*dc);
}
