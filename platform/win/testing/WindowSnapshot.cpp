/*
 * Copies a window's picture out of the surface of its top-level window, where its children and
 * frame are drawn too; the PNG function saves that bitmap and deletes it.
 */
#include "win/testing/WindowSnapshot.h"

#include "gdi/AfxGdi.h"
#include "gdi/GdiInternals.h"
#include "win/core/WindowSurface.h"

HBITMAP AFXAPI AfxSnapshotWindow(HWND hwnd)
{
    if (!::IsWindowVisible(hwnd)) {
        return nullptr;
    }
    HWND top = ::GetAncestor(hwnd, GA_ROOT);
    ::RedrawWindow(top, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT topRect{};
    ::GetWindowRect(top, &topRect);
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    int width = r.right - r.left;
    int height = r.bottom - r.top;
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    cairo_surface_t* source = winsys::TopLevelSurface(top);
    cairo_surface_flush(source);
    const gdi::SurfaceHolder picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    {
        const gdi::ContextHolder cr(cairo_create(picture.get()));
        // The shift lines the window's corner up with the picture's: for a top-level window at 100
        // and a child at 130 it is -30.
        cairo_set_source_surface(cr.get(), source, topRect.left - r.left, topRect.top - r.top);
        // SOURCE copies alpha as it stands instead of blending.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr.get());
    }
    return gdi::CreateBitmapFromSurface(picture.get());
}

BOOL AFXAPI AfxSnapshotWindowPng(HWND hwnd, LPCWSTR path)
{
    HBITMAP bitmap = AfxSnapshotWindow(hwnd);
    if (bitmap == nullptr) {
        return FALSE;
    }
    BOOL saved = AfxSaveBitmapPng(bitmap, path);
    ::DeleteObject(bitmap);
    return saved;
}
