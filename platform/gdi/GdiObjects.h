// Internal to platform/gdi: the objects behind graphics handles and the table of live ones.
#pragma once

#include "gdi/SurfaceHolder.h"
#include "gdi/WinGdi.h"

#include <cairo.h>

#include <memory>
#include <vector>

namespace gdi {

// Base of every object a handle points to.
struct Object {
    Object(DWORD objectType, bool isStock) : type(objectType), stock(isStock) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    DWORD type;
    bool stock;
    int selections = 0;  // device contexts and saved states that hold this object
};

struct Bitmap : Object {
    Bitmap(SurfaceHolder pixels, WORD bits, bool isStock);
    int Width() const;
    int Height() const;

    SurfaceHolder surface;  // ARGB32, premultiplied
    WORD bitsPixel;         // what GetObject reports: 1 for the stock bitmap, else 32
};

struct Brush : Object {
    Brush(UINT brushStyle, COLORREF brushColor, int systemColor, bool isStock)
        : Object(OBJ_BRUSH, isStock), style(brushStyle), color(brushColor), sysColor(systemColor)
    {}
    COLORREF Color() const;  // the system colour now, for a system colour brush

    UINT style;
    COLORREF color;
    int sysColor;  // COLOR_ index of a system colour brush, else -1
};

struct Pen : Object {
    Pen(UINT penStyle, int penWidth, COLORREF penColor, bool isStock)
        : Object(OBJ_PEN, isStock), style(penStyle), width(penWidth), color(penColor)
    {}

    UINT style;
    int width;
    COLORREF color;
};

struct FontFace;  // the text engine's resolved face, made on first use

struct Font : Object {
    Font(const LOGFONTW& description, bool isStock);
    ~Font() override;
    const FontFace& Face();

    LOGFONTW logFont;
    std::unique_ptr<FontFace> face;
};

struct Palette : Object {
    Palette(std::vector<PALETTEENTRY> paletteEntries, bool isStock)
        : Object(OBJ_PAL, isStock), entries(std::move(paletteEntries))
    {}

    std::vector<PALETTEENTRY> entries;
};

// What SaveDC keeps and RestoreDC brings back.
struct DcState {
    Bitmap* bitmap = nullptr;  // memory contexts only
    Brush* brush = nullptr;
    Pen* pen = nullptr;
    Font* font = nullptr;
    Palette* palette = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    POINT position = {0, 0};
    bool clipped = false;
    RECT clip = {0, 0, 0, 0};  // surface coordinates, when clipped
};

struct DeviceContext : Object {
    DeviceContext(DWORD contextType, cairo_surface_t* target, POINT surfaceOrigin, RECT surfaceBounds);
    ~DeviceContext() override;
    // The pixels drawn on: the selected bitmap's, or the surface given at creation.
    cairo_surface_t* Target() const;
    // The part of the target this context covers, in surface coordinates.
    RECT Area() const;
    // That part within the clip rectangle: where drawing lands.
    RECT DrawableRect() const;
    // A colour as drawn: palette indexes looked up, the palette flag dropped.
    COLORREF Resolve(COLORREF color) const;

    SurfaceHolder surface;  // window and screen contexts; null for memory contexts
    POINT origin;           // where (0, 0) lies on the surface
    RECT bounds;            // the part of the surface this context may draw on
    DcState state;
    std::vector<DcState> saved;
};

// The handle of an object, and back. Lookups give null for a handle that is not live or not
// of that kind.
void* HandleOf(Object* object);
Object* LookupObject(const void* handle);
template <class T>
T* Lookup(const void* handle)
{
    return dynamic_cast<T*>(LookupObject(handle));
}

// Takes ownership of a new object and returns its handle.
void* Register(std::unique_ptr<Object> object);
// Removes and frees a live, non-stock object.
void Destroy(Object* object);
int LiveCount(DWORD objectType);

// Stock objects by GetStockObject index, made on first use; the stock 1x1 bitmap of new
// memory contexts.
Object* StockObject(int index);
Bitmap* StockBitmap();

// Selection bookkeeping.
void Hold(Object* object);
void Release(Object* object);
void HoldState(const DcState& state);
void ReleaseState(const DcState& state);

// Called when a handle goes away, so that the class library's temporary wrappers forget it.
void ForgetTemporaryWrapper(void* handle);

}  // namespace gdi
