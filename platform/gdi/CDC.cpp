/*
 * Passes drawing calls to the global functions through the wrapped handle, and maps handles back
 * to objects so that selections can return what was selected before. Attach and Detach keep the
 * object's handle and the map in step, and creation and deletion go through them. Handles without
 * an attached object get temporary wrappers, and pointers to those must not be used after
 * DeleteTempMap.
 */
#include "gdi/CDC.h"

#include "gdi/CBitmap.h"
#include "gdi/CBrush.h"
#include "gdi/CFont.h"
#include "gdi/CPalette.h"
#include "gdi/CPen.h"
#include "gdi/WrapperMap.h"

namespace gdi {
namespace {

// Sets the handle directly and not through Attach, which would register the wrapper as an attached
// object.
CDC* MakeWrapper(void* handle)
{
    auto* wrapper = new CDC;
    wrapper->m_hDC = static_cast<HDC>(handle);
    return wrapper;
}

// Without this, destroying a temporary wrapper would run the destructor with a handle and delete a
// context that the wrapper does not own.
void EmptyWrapper(CDC* wrapper)
{
    wrapper->m_hDC = nullptr;
}

}  // namespace

WrapperMap<CDC>& DeviceContextMap()
{
    // Created on first use and never destroyed, so a CDC with static lifetime can still detach
    // itself while the program exits.
    static auto* map = new WrapperMap<CDC>(MakeWrapper, EmptyWrapper);
    return *map;
}

}  // namespace gdi

namespace {

// The selection overloads share this. Null selects nothing and returns null. The typed overloads
// cast the result down, which holds because a selection gives back an object of the same kind and
// temporary wrappers are made in the class of their kind.
CGdiObject* SelectHandle(HDC dc, CGdiObject* object)
{
    if (object == nullptr) {
        return nullptr;
    }
    return CGdiObject::FromHandle(::SelectObject(dc, object->m_hObject));
}

}  // namespace

CDC::~CDC()
{
    // Detaching first takes the handle out of the map before it is deleted.
    if (m_hDC != nullptr) {
        ::DeleteDC(Detach());
    }
}

CDC* CDC::FromHandle(HDC h)
{
    // Handles of pens, bitmaps and other objects are turned away here, so they never get a CDC
    // wrapper.
    if (::GetObjectType(h) != OBJ_DC && ::GetObjectType(h) != OBJ_MEMDC) {
        return nullptr;
    }
    return gdi::DeviceContextMap().FromHandle(h);
}

void CDC::DeleteTempMap()
{
    gdi::DeviceContextMap().DeleteTemporaries();
}

// Expects an object that holds no context: the old handle would be overwritten, neither deleted
// nor taken out of the map.
BOOL CDC::Attach(HDC h)
{
    if (h == nullptr) {
        return FALSE;
    }
    m_hDC = h;
    gdi::DeviceContextMap().Attach(h, this);
    return TRUE;
}

// Hands the context to the caller, who must delete it from now on. Calling it on an empty object
// is harmless and gives null.
HDC CDC::Detach()
{
    HDC h = m_hDC;
    if (h != nullptr) {
        gdi::DeviceContextMap().Detach(h, this);
    }
    m_hDC = nullptr;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    return Attach(::CreateCompatibleDC(dc != nullptr ? dc->m_hDC : nullptr));
}

// The object is empty afterwards whatever the deletion returns, so the destructor will not try the
// same handle again.
BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr) {
        return FALSE;
    }
    return ::DeleteDC(Detach());
}

int CDC::SaveDC()
{
    return ::SaveDC(m_hDC);
}

BOOL CDC::RestoreDC(int savedDC)
{
    return ::RestoreDC(m_hDC, savedDC);
}

// Returns the base type because the index decides which kind of object is replaced.
CGdiObject* CDC::SelectStockObject(int index)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    return SelectHandle(m_hDC, object);
}

CPen* CDC::SelectObject(CPen* pen)
{
    return static_cast<CPen*>(SelectHandle(m_hDC, pen));
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return static_cast<CBrush*>(SelectHandle(m_hDC, brush));
}

CFont* CDC::SelectObject(CFont* font)
{
    return static_cast<CFont*>(SelectHandle(m_hDC, font));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return static_cast<CBitmap*>(SelectHandle(m_hDC, bitmap));
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL forceBackground)
{
    // Returns before the palette is dereferenced for its handle; the current palette stays
    // selected.
    if (palette == nullptr) {
        return nullptr;
    }
    return CPalette::FromHandle(::SelectPalette(m_hDC, *palette, forceBackground));
}

UINT CDC::RealizePalette()
{
    return ::RealizePalette(m_hDC);
}

// The font remains selected and owned as before. The result may be a temporary wrapper, so it
// should not be stored.
CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

int CDC::GetDeviceCaps(int index) const
{
    return ::GetDeviceCaps(m_hDC, index);
}

int CDC::SetBkMode(int mode)
{
    return ::SetBkMode(m_hDC, mode);
}

int CDC::GetBkMode() const
{
    return ::GetBkMode(m_hDC);
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    return ::SetBkColor(m_hDC, color);
}

COLORREF CDC::GetBkColor() const
{
    return ::GetBkColor(m_hDC);
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    return ::SetTextColor(m_hDC, color);
}

COLORREF CDC::GetTextColor() const
{
    return ::GetTextColor(m_hDC);
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    return ::IntersectClipRect(m_hDC, left, top, right, bottom);
}

int CDC::IntersectClipRect(LPCRECT rect)
{
    return ::IntersectClipRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}

int CDC::GetClipBox(LPRECT rect) const
{
    return ::GetClipBox(m_hDC, rect);
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop)
{
    // A null source is passed on as a null handle, for raster operations that read no source.
    return ::BitBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr, xSource, ySource, rop);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    return ::GetPixel(m_hDC, x, y);
}

COLORREF CDC::GetPixel(POINT point) const
{
    return ::GetPixel(m_hDC, point.x, point.y);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    return ::SetPixel(m_hDC, x, y, color);
}

// An opaque text call without any text paints the rectangle in the background colour, so no brush
// has to be made. The colour must therefore be set first.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    ::SetBkColor(m_hDC, color);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color)
{
    // Right and bottom lie just outside the filled area. A negative size puts them before x or y,
    // which Draw3dRect uses.
    const RECT rect = {x, y, x + width, y + height};
    FillSolidRect(&rect, color);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    ::FillRect(m_hDC, rect, brush != nullptr ? static_cast<HBRUSH>(*brush) : nullptr);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush)
{
    ::FrameRect(m_hDC, rect, brush != nullptr ? static_cast<HBRUSH>(*brush) : nullptr);
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    return ::Rectangle(m_hDC, left, top, right, bottom);
}

BOOL CDC::Rectangle(LPCRECT rect)
{
    return ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    return ::Ellipse(m_hDC, left, top, right, bottom);
}

BOOL CDC::Ellipse(LPCRECT rect)
{
    return ::Ellipse(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

// For a 10 by 5 frame at the origin, the top strip covers x 0 to 8 and the left strip y 0 to 3.
// The right strip runs from 10 back to 9, which is column 9, and the bottom strip from 5 back to
// 4, which is row 4. The top right and bottom left corners thus take the bottomRight colour.
void CDC::Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight)
{
    FillSolidRect(x, y, width - 1, 1, topLeft);
    FillSolidRect(x, y, 1, height - 1, topLeft);
    FillSolidRect(x + width, y, -1, height, bottomRight);
    FillSolidRect(x, y + height, width, -1, bottomRight);
}

void CDC::DrawFocusRect(LPCRECT rect)
{
    ::DrawFocusRect(m_hDC, rect);
}

BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags)
{
    return ::DrawEdge(m_hDC, rect, edge, flags);
}

BOOL CDC::DrawFrameControl(LPRECT rect, UINT type, UINT state)
{
    return ::DrawFrameControl(m_hDC, rect, type, state);
}

POINT CDC::MoveTo(int x, int y)
{
    // Starts at zero so that the result is defined even if the call fails without writing it.
    POINT previous = {0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

POINT CDC::MoveTo(POINT point)
{
    return MoveTo(point.x, point.y);
}

BOOL CDC::LineTo(int x, int y)
{
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::LineTo(POINT point)
{
    return ::LineTo(m_hDC, point.x, point.y);
}

// Passes the stored length, so the text is not measured again by looking for its terminator.
int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    return ::DrawText(m_hDC, text.GetString(), text.GetLength(), rect, format);
}

int CDC::DrawText(LPCWSTR text, int count, LPRECT rect, UINT format)
{
    return ::DrawText(m_hDC, text, count, rect, format);
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    return ::TextOut(m_hDC, x, y, text.GetString(), text.GetLength());
}

BOOL CDC::TextOut(int x, int y, LPCWSTR text, int count)
{
    return ::TextOut(m_hDC, x, y, text, count);
}

SIZE CDC::GetTextExtent(const CString& text) const
{
    return GetTextExtent(text.GetString(), text.GetLength());
}

SIZE CDC::GetTextExtent(LPCWSTR text, int count) const
{
    // Zero is what the caller gets if measuring fails without writing a size.
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(m_hDC, text, count, &size);
    return size;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRICW metrics) const
{
    return ::GetTextMetrics(m_hDC, metrics);
}
