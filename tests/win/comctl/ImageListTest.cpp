// Image lists and icons: made from bitmaps and from a module's resources, drawn with their
// transparency, and given to windows as their icons.
#include "AllocationFailure.h"
#include "ControlTestParent.h"

#include "gdi/AfxGdi.h"
#include "gdi/CDC.h"
#include "win/afx/CImageList.h"
#include "win/afx/CWnd.h"
#include "win/core/WinIcon.h"

#include "base/ScopeExit.h"
#include "base/WinResource.h"
#include "gdi/GdiInternals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

namespace {

// Checks icons and image lists by drawing them on a white canvas and reading single pixels back.
// The one icon used is built in memory, registered as resource 4242 and loaded by number in the
// tests, so no picture file is needed. Its left half is red and its right half transparent, so one
// pixel from each half shows whether both colour and transparency survived. Counts of live icons
// and GDI objects, taken before and after the work, show whether anything was left behind.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A 32-bit packed bitmap of size x size, bottom-up: the left half opaque red, the right half
// fully transparent.
std::vector<unsigned char> HalfRedDib(int size)
{
    // A 40-byte header is followed by 4 bytes a pixel, which makes 4136 bytes for size 32. Filling
    // with zeros already gives the right half its alpha of 0, so only the left half is written
    // below.
    std::vector<unsigned char> data(40 + static_cast<size_t>(size * size * 4), 0);
    auto put32 = [&](size_t at, std::uint32_t v) { std::memcpy(&data[at], &v, 4); };
    // These are the fields of a BITMAPINFOHEADER: its own size, the width, the height, one plane
    // and 32 bits a pixel. The last two are 16-bit fields of which only the low byte needs
    // setting. The positive height is what marks the rows as bottom-up.
    put32(0, 40);
    put32(4, static_cast<std::uint32_t>(size));
    put32(8, static_cast<std::uint32_t>(size));
    data[12] = 1;
    data[14] = 32;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size / 2; ++x) {
            // Bytes within a pixel run blue, green, red, alpha. For x = 1 in the first row the
            // pixel starts at 44, so red is byte 46 and alpha byte 47.
            size_t at = 40 + static_cast<size_t>((y * size + x) * 4);
            data[at + 2] = 255;  // red
            data[at + 3] = 255;  // opaque
        }
    }
    return data;
}

const std::vector<unsigned char>& IconData()
{
    // A local static is built on the first call, so the bytes are ready when g_testIcon is
    // initialised, and it is destroyed after g_testIcon, whose registration was given a pointer
    // into it.
    static const std::vector<unsigned char> data = HalfRedDib(32);
    return data;
}

// The registered data is the packed bitmap itself, with no icon directory in front of it.
const CResourceRegistration g_testIcon(RT_GROUP_ICON, MAKEINTRESOURCE(4242), IconData().data(),
                                       static_cast<DWORD>(IconData().size()));

// A white memory picture to draw on.
struct WhiteCanvas {
    WhiteCanvas()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap = CreateCompatibleBitmap(dc, 40, 40);
        old = SelectObject(dc, bitmap);
        RECT all{0, 0, 40, 40};
        dc.FillSolidRect(&all, kWhite);
    }
    // The old bitmap goes back first, since a selected bitmap cannot be deleted. The members are
    // destroyed after this body, so dc is still usable here.
    ~WhiteCanvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
    }
    CDC dc;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

}  // namespace

TEST(ImageList, NoColourAndDefaultColourKeepTheirValues)
{
    EXPECT_EQ(CLR_NONE, 0xFFFFFFFFU);
    EXPECT_EQ(CLR_DEFAULT, 0xFF000000U);
}

TEST(ImageList, IconsFromResourcesKeepTheirTransparencyWhenDrawn)
{
    HICON icon = LoadIconW(nullptr, MAKEINTRESOURCE(4242));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCE(4243)), nullptr);
    WhiteCanvas canvas;
    // The 32-pixel icon is shrunk to 16 and covers pixels 4 to 19: red up to 11, transparent from
    // 12. So x = 6 tests the red half, x = 17 the transparent half, and (30, 30) lies outside the
    // icon.
    EXPECT_TRUE(DrawIconEx(canvas.dc, 4, 4, icon, 16, 16, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(canvas.dc.GetPixel(6, 10), kRed);
    EXPECT_EQ(canvas.dc.GetPixel(17, 10), kWhite) << "the transparent half leaves the background";
    EXPECT_EQ(canvas.dc.GetPixel(30, 30), kWhite);
    EXPECT_TRUE(DestroyIcon(icon));
    // The handle is dead after the first call, so destroying it again reports failure.
    EXPECT_FALSE(DestroyIcon(icon));
}

TEST(ImageList, AppendsIconsScaledToItsSizeAndGrowsAsNeeded)
{
    int icons = AfxLiveIconCount();
    {
        CImageList images;
        // There is room for one image at first, with growth by one, so the second and third Add
        // both have to enlarge the list.
        ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
        EXPECT_EQ(CImageList::FromHandle(images.GetSafeHandle()), &images);
        HICON icon = LoadIconW(nullptr, MAKEINTRESOURCE(4242));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(images.Add(icon), i);
        }
        // Destroyed before anything is drawn, which shows that the list holds copies and does not
        // depend on the icon.
        DestroyIcon(icon);
        EXPECT_EQ(images.GetImageCount(), 3);
        WhiteCanvas canvas;
        // Image 2 covers pixels 10 to 25, with its halves meeting at 18: x = 12 is red and x = 22
        // is left white. Index 3, tried below, is one past the last image.
        EXPECT_TRUE(images.Draw(&canvas.dc, 2, POINT{10, 10}, ILD_TRANSPARENT));
        EXPECT_EQ(canvas.dc.GetPixel(12, 12), kRed);
        EXPECT_EQ(canvas.dc.GetPixel(22, 12), kWhite);
        EXPECT_FALSE(images.Draw(&canvas.dc, 3, POINT{0, 0}, ILD_NORMAL));
    }
    EXPECT_EQ(AfxLiveIconCount(), icons) << "the list frees its images";
}

TEST(ImageList, AWindowKeepsOneBigAndOneSmallIcon)
{
    ControlTestParent parent;
    HICON big = LoadIconW(nullptr, MAKEINTRESOURCE(4242));
    HICON small = LoadIconW(nullptr, MAKEINTRESOURCE(4242));
    // WM_SETICON returns the icon that was set before, hence 0 on first use and the big icon when
    // it is cleared below. The window does not own its icons, so the test destroys both.
    EXPECT_EQ(SendMessageW(parent.Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big)), 0);
    EXPECT_EQ(SendMessageW(parent.Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small)), 0);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(parent.Handle(), WM_GETICON, ICON_BIG, 0)), big);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(parent.Handle(), WM_GETICON, ICON_SMALL, 0)), small);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(parent.Handle(), WM_SETICON, ICON_BIG, 0)), big);
    DestroyIcon(big);
    DestroyIcon(small);
}

TEST(ImageList, IconsFoundThroughTheResourceSearchBecomeAWindowsIcons)
{
    ControlTestParent parent;
    CWnd* wnd = CWnd::FromHandle(parent.Handle());
    HICON icon = LoadIconW(AfxFindResourceHandle(MAKEINTRESOURCE(4242), RT_GROUP_ICON), MAKEINTRESOURCE(4242));
    ASSERT_NE(icon, nullptr);
    wnd->SetIcon(icon, TRUE);
    wnd->SetIcon(icon, FALSE);
    EXPECT_EQ(wnd->GetIcon(TRUE), icon);
    EXPECT_EQ(wnd->GetIcon(FALSE), icon);
    DestroyIcon(icon);
}

// The picture GetIconInfo gives holds the only reference to its pixels: deleting it frees them.
TEST(ImageList, TheBitmapOfAnIconsPictureOwnsItsPixelsAlone)
{
    HICON icon = LoadIconW(nullptr, MAKEINTRESOURCE(4242));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_EQ(cairo_surface_get_reference_count(gdi::SurfaceOf(info.hbmColor)), 1u);
    DeleteObject(info.hbmColor);
    DestroyIcon(icon);
}

// Icons, their pictures and image lists made while each allocation in turn fails: every icon,
// bitmap and context made on the way is gone again, and under the leak checker every picture.
TEST(ImageList, AFailingAllocationLeavesNoIconBitmapOrPictureBehind)
{
    // Each guard is made directly after the thing it frees, so a bad_alloc from a later step
    // unwinds through the guards already in place and releases what exists so far.
    const auto work = [] {
        HICON icon = LoadIconW(nullptr, MAKEINTRESOURCE(4242));
        const ScopeExit destroyIcon([icon] { DestroyIcon(icon); });
        ICONINFO info{};
        GetIconInfo(icon, &info);
        const ScopeExit deleteBitmap([&info] { DeleteObject(info.hbmColor); });
        HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
        const ScopeExit destroyList([list] { ImageList_Destroy(list); });
        ImageList_ReplaceIcon(list, -1, icon);
        ImageList_Add(list, info.hbmColor, nullptr);
    };
    work();  // what lives as long as the program (stock objects, resources) is made once here
    const int icons = AfxLiveIconCount();
    const int objects = AfxLiveGdiObjectCount();
    std::size_t skipped = 0;
    // Each round lets one more allocation succeed before the failure, until a round ends without
    // one. If the work made 12 allocations, rounds 0 to 11 would fail, round 12 would run through,
    // and skipped would end at 13.
    for (bool failed = true; failed; ++skipped) {
        SCOPED_TRACE(skipped);
        const testalloc::FailingAllocation failing(skipped);
        try {
            work();
        } catch (const std::bad_alloc&) {
        }
        EXPECT_EQ(AfxLiveIconCount(), icons);
        EXPECT_EQ(AfxLiveGdiObjectCount(), objects);
        failed = failing.Failed();
    }
    EXPECT_GT(skipped, 10u) << "the work allocates";
}
