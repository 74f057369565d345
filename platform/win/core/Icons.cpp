// Icons as ARGB32 pictures, their loading from resources, drawing, and the window's icons.
#include "win/core/WindowIcons.h"

#include "base/ScopeExit.h"
#include "base/WinResource.h"
#include "gdi/GdiInternals.h"

#include <cairo.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>

// An icon is one ARGB32 surface, and its handle is the address of this struct. Deleting the struct
// releases the surface.
struct HICON__ {
    gdi::SurfaceHolder surface;
};

namespace {

// Handles of the icons not yet destroyed. Looking a handle up here tells whether it is valid
// without dereferencing it, so a stale or null one is refused.
std::set<HICON>& LiveIcons()
{
    static std::set<HICON> icons;
    return icons;
}

bool IsIcon(HICON icon)
{
    return icon != nullptr && LiveIcons().count(icon) != 0;
}

HICON WrapSurface(gdi::SurfaceHolder surface)
{
    // The unique_ptr frees the icon if the insertion throws. After release, the icon lives until
    // DestroyIcon.
    auto icon = std::unique_ptr<HICON__>(new HICON__{std::move(surface)});
    LiveIcons().insert(icon.get());
    return icon.release();
}

std::uint32_t ReadU32(const unsigned char* p)
{
    std::uint32_t v = 0;
    // Copied bytewise because resource data need not be aligned for a 32-bit read.
    std::memcpy(&v, p, 4);
    return v;
}

// A 32-bit packed DIB with its alpha, premultiplied for cairo; null when the data is not one.
gdi::SurfaceHolder SurfaceFromDib32(const unsigned char* data, std::size_t size)
{
    constexpr std::size_t kHeader = 40;
    if (size < kHeader || ReadU32(data) < kHeader) {
        return nullptr;
    }
    auto width = static_cast<std::int32_t>(ReadU32(data + 4));
    auto height = static_cast<std::int32_t>(ReadU32(data + 8));
    std::uint16_t bits = 0;
    std::memcpy(&bits, data + 14, 2);
    // A positive height means the rows are stored from the bottom up, a negative one from the top
    // down.
    bool bottomUp = height > 0;
    height = bottomUp ? height : -height;
    std::size_t offset = ReadU32(data);
    // The limits on width and height also keep the size product small. A 32 by 32 picture after a
    // 40-byte header needs 40 + 32 * 32 * 4 = 4136 bytes; shorter data is refused before a pixel
    // is read.
    if (bits != 32 || width <= 0 || height <= 0 || width > 1024 || height > 1024 ||
        size < offset + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return nullptr;
    }
    gdi::SurfaceHolder surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    unsigned char* out = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        // Rows of 32-bit pixels need no padding, so width * 4 is the source stride. With 32
        // bottom-up rows, y = 0 reads stored row 31.
        const unsigned char* row = data + offset + static_cast<std::size_t>(bottomUp ? height - 1 - y : y) * width * 4;
        auto* dest = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const unsigned char* px = row + static_cast<std::ptrdiff_t>(x) * 4;
            std::uint32_t a = px[3];
            // Adding 127 rounds to the nearest value: a colour of 200 with alpha 128 gives 25727 /
            // 255 = 100. Alpha 255 leaves the colour as it is, and alpha 0 makes it 0.
            auto premultiply = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            dest[x] = (a << 24) | (premultiply(px[2]) << 16) | (premultiply(px[1]) << 8) | premultiply(px[0]);
        }
    }
    // Cairo must be told of pixels written behind its back before it uses the surface again.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

gdi::SurfaceHolder CopySurface(cairo_surface_t* source)
{
    int w = cairo_image_surface_get_width(source);
    int h = cairo_image_surface_get_height(source);
    gdi::SurfaceHolder copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    const gdi::ContextHolder cr(cairo_create(copy.get()));
    cairo_set_source_surface(cr.get(), source, 0, 0);
    // SOURCE replaces the destination with colour and alpha alike instead of blending onto it.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    return copy;
}

// The icons set for one window; null means none. The handles are only remembered here, and
// replacing one does not destroy the icon.
struct WindowIcons {
    HICON big = nullptr;
    HICON small = nullptr;
};

std::map<HWND, WindowIcons>& IconsOfWindows()
{
    static std::map<HWND, WindowIcons> icons;
    return icons;
}

}  // namespace

HICON LoadIconW(HINSTANCE instance, LPCWSTR name)
{
    HRSRC found = FindResourceW(instance, name, RT_GROUP_ICON);
    HGLOBAL loaded = found != nullptr ? LoadResource(instance, found) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) {
        return nullptr;
    }
    std::size_t size = SizeofResource(instance, found);
    // The 32-bit reader comes first because it keeps the alpha channel. Data it refuses, such as a
    // picture of fewer colours, goes through an ordinary bitmap.
    if (gdi::SurfaceHolder surface = SurfaceFromDib32(static_cast<const unsigned char*>(data), size)) {
        return WrapSurface(std::move(surface));
    }
    HBITMAP opaque = gdi::BitmapFromPackedDib(data, size);
    if (opaque == nullptr) {
        return nullptr;
    }
    // CreateIconIndirect copies the pixels, so the bitmap is needed only until this function
    // returns.
    const ScopeExit deleteOpaque([opaque] { DeleteObject(opaque); });
    ICONINFO info{TRUE, 0, 0, nullptr, opaque};
    return CreateIconIndirect(&info);
}

HICON CreateIconIndirect(PICONINFO info)
{
    // Only the colour bitmap is used; the mask and hot spot are not read.
    cairo_surface_t* color = info != nullptr ? gdi::SurfaceOf(info->hbmColor) : nullptr;
    if (color == nullptr) {
        return nullptr;
    }
    cairo_surface_flush(color);
    return WrapSurface(CopySurface(color));
}

BOOL DestroyIcon(HICON icon)
{
    if (!IsIcon(icon)) {
        return FALSE;
    }
    LiveIcons().erase(icon);
    delete icon;
    return TRUE;
}

BOOL GetIconInfo(HICON icon, PICONINFO info)
{
    if (!IsIcon(icon) || info == nullptr) {
        return FALSE;
    }
    *info = ICONINFO{TRUE, 0, 0, nullptr, gdi::CreateBitmapFromSurface(CopySurface(icon->surface.get()).get())};
    return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT)
{
    if (!IsIcon(icon)) {
        return FALSE;
    }
    const gdi::ContextHolder holder = gdi::CreateCairoFor(dc);
    if (holder == nullptr) {
        return FALSE;
    }
    cairo_t* cr = holder.get();
    double w = cairo_image_surface_get_width(icon->surface.get());
    double h = cairo_image_surface_get_height(icon->surface.get());
    cairo_translate(cr, x, y);
    // A size of zero or less keeps the natural size; a 32-pixel icon with cx = 16 is scaled by
    // 0.5. Translating before scaling keeps x and y in unscaled units.
    cairo_scale(cr, cx > 0 ? cx / w : 1.0, cy > 0 ? cy / h : 1.0);
    cairo_set_source_surface(cr, icon->surface.get(), 0, 0);
    cairo_paint(cr);
    return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon)
{
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

int AfxLiveIconCount()
{
    return static_cast<int>(LiveIcons().size());
}

namespace winsys {

LRESULT DefIconMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto& all = IconsOfWindows();
    // Entries of destroyed windows are dropped on each icon message, as nothing here is told when
    // a window goes.
    for (auto it = all.begin(); it != all.end();) {
        it = IsWindow(it->first) ? std::next(it) : all.erase(it);
    }
    WindowIcons& icons = all[hwnd];
    // Any wParam other than ICON_BIG selects the small icon.
    HICON& slot = wParam == ICON_BIG ? icons.big : icons.small;
    if (message == WM_GETICON) {
        return reinterpret_cast<LRESULT>(slot);
    }
    HICON old = slot;
    slot = reinterpret_cast<HICON>(lParam);
    return reinterpret_cast<LRESULT>(old);
}

}  // namespace winsys
