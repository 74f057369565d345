// The class library's device context.
#pragma once

#include "base/CObject.h"
#include "base/CString.h"
#include "gdi/WinGdi.h"

class CGdiObject;
class CBitmap;
class CBrush;
class CFont;
class CPalette;
class CPen;

class CDC : public CObject {
public:
    HDC m_hDC = nullptr;

    CDC() = default;
    ~CDC() override;  // deletes the attached context

    // The object attached to h, or a temporary wrapper that lives until DeleteTempMap.
    static CDC* FromHandle(HDC h);
    // Frees the temporary wrappers (the contexts themselves stay).
    static void DeleteTempMap();

    operator HDC() const { return m_hDC; }  // NOLINT: as in the class library
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL Attach(HDC h);  // FALSE for null
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* dc);  // null: compatible with the screen
    BOOL DeleteDC();
    int SaveDC();
    BOOL RestoreDC(int savedDC);

    // Selection: each returns the previously selected object of that kind (a temporary
    // wrapper unless it is attached to an object), or null on failure.
    CGdiObject* SelectStockObject(int index);
    CGdiObject* SelectObject(CGdiObject* object);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);
    UINT RealizePalette();
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    int GetDeviceCaps(int index) const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(LPCRECT rect);
    int GetClipBox(LPRECT rect) const;

    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop);
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const;
    COLORREF SetPixel(int x, int y, COLORREF color);
    // Fills with a colour; as in the class library this leaves color as the background colour.
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int width, int height, COLORREF color);
    void FillRect(LPCRECT rect, CBrush* brush);
    void FrameRect(LPCRECT rect, CBrush* brush);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(LPCRECT rect);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(LPCRECT rect);
    // A one-pixel frame: top and left in topLeft, bottom and right in bottomRight.
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight);
    void DrawFocusRect(LPCRECT rect);
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags);
    BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state);
    POINT MoveTo(int x, int y);  // the previous current position
    POINT MoveTo(POINT point);
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point);

    int DrawText(const CString& text, LPRECT rect, UINT format);
    int DrawText(LPCWSTR text, int count, LPRECT rect, UINT format);
    BOOL TextOut(int x, int y, const CString& text);
    BOOL TextOut(int x, int y, LPCWSTR text, int count);
    SIZE GetTextExtent(const CString& text) const;
    SIZE GetTextExtent(LPCWSTR text, int count) const;
    BOOL GetTextMetrics(LPTEXTMETRICW metrics) const;
};
