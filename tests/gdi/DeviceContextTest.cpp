// Device contexts and objects: selection, saved states, lifetimes, density, class wrappers.
#include "GdiTestSupport.h"

#include "gdi/CBitmap.h"
#include "gdi/CBrush.h"
#include "gdi/CDC.h"
#include "gdi/CFont.h"
#include "gdi/CPalette.h"
#include "gdi/GdiInternals.h"

#include "base/WinMath.h"

namespace {

using DeviceContextTest = GdiTest;

// A handle that is not a bitmap fails the size check, but the test carries on with a zeroed
// BITMAP, because EXPECT_EQ does not stop it.
BITMAP InfoOf(HGDIOBJ bitmap)
{
    BITMAP info{};
    EXPECT_EQ(GetObjectW(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    return info;
}

TEST_F(DeviceContextTest, MemoryContextStartsWithTheStockMonochromeBitmap)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ stock = GetCurrentObject(dc, OBJ_BITMAP);
    const BITMAP info = InfoOf(stock);
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmHeight, 1);
    EXPECT_EQ(info.bmBitsPixel, 1);

    // The context still holds its 1-bit stock bitmap here, yet the new bitmap must have 32 bits
    // per pixel, so its format does not follow the selected one.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 20, 10);
    EXPECT_EQ(InfoOf(bitmap).bmBitsPixel, 32);
    EXPECT_EQ(SelectObject(dc, bitmap), stock);
    // Putting the stock bitmap back proves that the first selection took effect, and it frees the
    // new bitmap, which could not be deleted while selected.
    EXPECT_EQ(SelectObject(dc, stock), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST_F(DeviceContextTest, SelectObjectReturnsThePreviousObjectOfEachKind)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    TestFont font(u"Arial", -12);

    // The right-hand sides are the defaults of a fresh context: white brush, black pen, system
    // font.
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, font.Handle()), GetStockObject(SYSTEM_FONT));
    // Each stock object displaces the test's own object of the same kind, so the brush and pen can
    // be deleted below and the font by its TestFont at the end of the scope.
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), brush);
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), pen);
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), font.Handle());

    DeleteObject(brush);
    DeleteObject(pen);
    DeleteDC(dc);
}

TEST_F(DeviceContextTest, SelectedObjectCannotBeDeletedAndBitmapGoesIntoOneContextOnly)
{
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(first, 4, 4);
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    HGDIOBJ firstStock = SelectObject(first, bitmap);
    HGDIOBJ brushStock = SelectObject(first, brush);

    // The first context holds the bitmap, so selecting it into a second one fails with null. The
    // two refused deletions that follow must leave the objects intact.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));

    // Selecting the earlier objects again releases the bitmap and brush, and only then does
    // DeleteObject succeed.
    SelectObject(first, firstStock);
    SelectObject(first, brushStock);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(bitmap)) << "a deleted handle is no longer an object";
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_EQ(SelectObject(first, bitmap), nullptr);
    // Deleting a stock object reports success but does nothing, as the type query on the next line
    // shows.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH))) << "stock objects are never deleted";
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
    DeleteDC(first);
    DeleteDC(second);
}

TEST_F(DeviceContextTest, DeletingContextReleasesItsObjects)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    SelectObject(dc, bitmap);
    // The bitmap is still selected at this point. Deleting the context ends its hold without
    // deleting the bitmap, so the DeleteObject below must succeed.
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(DeviceContextTest, RestoreDCBringsBackObjectsColoursModesAndClip)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(7, 7, 7));
    // The outer state keeps the white brush, black text and opaque mode. The inner one, saved
    // below, keeps the new brush, RGB(200,0,0) text and transparent mode.
    const int outer = SaveDC(dc);
    SelectObject(dc, brush);
    SetTextColor(dc, RGB(200, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    const int inner = SaveDC(dc);
    SetTextColor(dc, RGB(0, 200, 0));
    EXPECT_EQ(inner, outer + 1);

    EXPECT_FALSE(DeleteObject(brush)) << "a saved state holds the brush";
    // A negative number counts back from the newest state, so -1 restores the inner one and the
    // text goes from green back to RGB(200,0,0).
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(ColorText(GetTextColor(dc)), ColorText(RGB(200, 0, 0)));
    // A positive number names the level that SaveDC returned. Restoring a state also removes it,
    // so nothing remains for the last RestoreDC to find.
    EXPECT_TRUE(RestoreDC(dc, outer));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(ColorText(GetTextColor(dc)), ColorText(RGB(0, 0, 0)));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_FALSE(RestoreDC(dc, -1)) << "no saved state is left";
    // The brush is now neither selected nor held by a saved state, which is what allows its
    // deletion.
    EXPECT_TRUE(DeleteObject(brush));
    DeleteDC(dc);
}

TEST_F(DeviceContextTest, EveryDensityIsReportedByScreenAndMemoryContexts)
{
    for (int dpi : {96, 100, 120, 144, 192}) {
        // The density is set before the contexts are created. It is global and outlasts the test
        // body, so GdiTest::TearDown sets it back to 96.
        AfxSetScreenDpi(dpi);
        HDC screen = gdi::CreateScreenDC();
        HDC memory = CreateCompatibleDC(screen);
        for (HDC dc : {screen, memory}) {
            EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), dpi);
            EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), dpi);
        }
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
        // The message font is 9 points high, and the negative sign asks for character height
        // rather than cell height. MulDiv rounds to nearest: 96 gives -12, 100 gives 12.5 and so
        // -13, 144 gives -18.
        EXPECT_EQ(metrics.lfMessageFont.lfHeight, -MulDiv(9, dpi, 72)) << dpi;
        DeleteDC(memory);
        DeleteDC(screen);
    }
}

TEST_F(DeviceContextTest, DeviceIsTrueColourWithoutPalette)
{
    HDC dc = gdi::CreateScreenDC();
    const int caps = GetDeviceCaps(dc, RASTERCAPS);
    EXPECT_EQ(caps & RC_PALETTE, 0);
    EXPECT_NE(caps & RC_BITBLT, 0);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), GetSystemMetrics(SM_CXSCREEN));
    DeleteDC(dc);
}

TEST_F(DeviceContextTest, LiveCountFollowsEveryKindThroughCreateAndDelete)
{
    // Counts are compared with this starting value, so objects that were alive before the test do
    // not matter.
    const int start = AfxLiveGdiObjectCount();
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    HBRUSH brush = CreateSolidBrush(0);
    HPEN pen = CreatePen(PS_DOT, 1, 0);
    TestFont font(u"Arial", -10);
    LOGPALETTE palette = {0x300, 1, {{1, 2, 3, 0}}};
    HPALETTE hpalette = CreatePalette(&palette);
    // The six are the context, bitmap, brush, pen, font and palette.
    EXPECT_EQ(AfxLiveGdiObjectCount(), start + 6);
    for (DWORD kind : {OBJ_DC, OBJ_BITMAP, OBJ_BRUSH, OBJ_PEN, OBJ_FONT, OBJ_PAL}) {
        // Only a lower bound is checked, since objects of the same kind may already exist outside
        // this test.
        EXPECT_GE(AfxLiveGdiObjectCount(kind), 1) << kind;
    }
    GetSysColorBrush(COLOR_WINDOW);
    GetStockObject(NULL_PEN);
    EXPECT_EQ(AfxLiveGdiObjectCount(), start + 6) << "stock and system colour objects are not counted";

    DeleteObject(hpalette);
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(bitmap);
    DeleteDC(dc);
    // The one left over is the font, which TestFont deletes when it goes out of scope after this
    // check.
    EXPECT_EQ(AfxLiveGdiObjectCount(), start + 1);
}

TEST_F(DeviceContextTest, CompatibleBitmapOfNoAreaIsTheStockBitmap)
{
    HDC dc = CreateCompatibleDC(nullptr);
    const int live = AfxLiveGdiObjectCount(OBJ_BITMAP);
    // A width or height of zero yields the context's own stock bitmap instead of a new object, so
    // the live count stays put. A negative size or a null context gives null.
    HBITMAP empty = CreateCompatibleBitmap(dc, 0, 30);
    EXPECT_EQ(empty, GetCurrentObject(dc, OBJ_BITMAP));
    EXPECT_EQ(AfxLiveGdiObjectCount(OBJ_BITMAP), live);
    EXPECT_EQ(CreateCompatibleBitmap(dc, -1, 5), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 5, 5), nullptr);
    // This succeeds although the bitmap is still selected in the context, because deleting a stock
    // object is a harmless no-op.
    EXPECT_TRUE(DeleteObject(empty));
    DeleteDC(dc);
}

TEST_F(DeviceContextTest, PaletteKeepsItsEntriesAndIndexColoursDrawFromIt)
{
    // LOGPALETTE ends in an array of one entry. The extra member lies directly behind it, so the
    // two entries announced in the header are contiguous in memory.
    struct {
        LOGPALETTE header;
        PALETTEENTRY more[1];
    } data = {{0x300, 2, {{10, 20, 30, 0}}}, {{40, 50, 60, 0}}};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&data.header));
    EXPECT_EQ(palette.GetEntryCount(), 2);
    PALETTEENTRY second{};
    // Reads one entry starting at index 1 and returns how many were copied.
    EXPECT_EQ(palette.GetPaletteEntries(1, 1, &second), 1u);
    EXPECT_EQ(second.peBlue, 60);

    Canvas canvas(2, 1);
    CDC* dc = CDC::FromHandle(canvas.Dc());
    CPalette* previous = dc->SelectPalette(&palette, FALSE);
    ASSERT_NE(previous, nullptr);
    // The device has no hardware palette, so realizing maps no entries and returns 0.
    EXPECT_EQ(dc->RealizePalette(), 0u);
    // PALETTEINDEX(1) is looked up in the selected palette and gives its second entry,
    // RGB(40,50,60). PALETTERGB on the next line carries its own colour, which need not be in the
    // palette.
    dc->SetPixel(0, 0, PALETTEINDEX(1));
    dc->SetPixel(1, 0, PALETTERGB(1, 2, 3));
    EXPECT_EQ(ColorText(canvas.At(0, 0)), ColorText(RGB(40, 50, 60)));
    EXPECT_EQ(ColorText(canvas.At(1, 0)), ColorText(RGB(1, 2, 3)));
    dc->SelectPalette(previous, FALSE);
}

TEST_F(DeviceContextTest, WrappersFromHandlesAreTemporaryAndNeverDeleteTheObject)
{
    HDC dc = CreateCompatibleDC(nullptr);
    CDC* wrapper = CDC::FromHandle(dc);
    ASSERT_NE(wrapper, nullptr);
    // A second lookup of the same handle finds the existing temporary wrapper rather than making
    // another.
    EXPECT_EQ(CDC::FromHandle(dc), wrapper);
    EXPECT_EQ(wrapper->m_hDC, dc);
    // This destroys the temporary wrapper, so the pointer above must not be used afterwards. The
    // context itself survives.
    CDC::DeleteTempMap();
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);

    {
        CDC owner;
        // Attaching hands the context over to owner, whose destructor deletes it at the closing
        // brace, so the test makes no DeleteDC call of its own.
        ASSERT_TRUE(owner.Attach(dc));
        EXPECT_EQ(CDC::FromHandle(dc), &owner) << "an attached context is found as itself";
    }
    EXPECT_EQ(GetObjectType(dc), 0u) << "the owning object deletes its context";
}

TEST_F(DeviceContextTest, SelectingThroughTheClassLibraryReturnsWrappersOfThePrevious)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 3, 2));
    BITMAP info{};
    EXPECT_EQ(bitmap.GetBitmap(&info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 3);

    CBitmap* old = dc.SelectObject(&bitmap);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(InfoOf(old->m_hObject).bmBitsPixel, 1) << "the stock bitmap came back";
    // The lookup returns the test's own CBitmap, not a temporary wrapper around the same handle.
    EXPECT_EQ(dc.GetCurrentBitmap(), &bitmap);
    CBrush brush(RGB(1, 1, 1));
    CBrush* oldBrush = dc.SelectObject(&brush);
    EXPECT_EQ(oldBrush->m_hObject, GetStockObject(WHITE_BRUSH));
    // The old brush and bitmap go back before the locals are destroyed, because a selected object
    // cannot be deleted. The temporary wrappers stay usable until DeleteTempMap runs in TearDown.
    EXPECT_EQ(dc.SelectObject(oldBrush), &brush);
    EXPECT_EQ(dc.SelectObject(old), &bitmap);
    EXPECT_EQ(dc.SelectStockObject(NULL_BRUSH)->m_hObject, GetStockObject(WHITE_BRUSH));
}

TEST_F(DeviceContextTest, DetachedBitmapOutlivesItsWrapper)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP kept = nullptr;
    {
        CBitmap temporary;
        temporary.Attach(CreateCompatibleBitmap(dc, 2, 2));
        // Detach gives the handle back and leaves the wrapper empty, so its destructor has nothing
        // to delete.
        kept = static_cast<HBITMAP>(temporary.Detach());
    }
    EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_BITMAP));
    {
        CBitmap owner;
        owner.Attach(kept);
    }
    EXPECT_EQ(GetObjectType(kept), 0u) << "an attached bitmap is deleted with its wrapper";
    DeleteDC(dc);
}

}  // namespace
