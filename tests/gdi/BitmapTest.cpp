// Bitmaps from resources and packed device-independent bitmaps, and PNG files.
#include "GdiTestSupport.h"

#include "gdi/CBitmap.h"
#include "gdi/GdiInternals.h"

#include "base/WinResource.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using BitmapTest = GdiTest;

// The next number up, kTestBitmapId + 1, must stay unregistered: the tests use it as the bitmap
// that can't be found.
constexpr UINT kTestBitmapId = 4711;

// A 3 by 2 bitmap of 24 bits, rows bottom-up and padded to 4 bytes: the top row is red, green,
// blue; the bottom row black, white, grey.
std::vector<BYTE> PackedDib(int bitCount, std::int32_t height, std::vector<BYTE> table, std::vector<BYTE> rows)
{
    // A 40-byte BITMAPINFOHEADER. Fields not written below stay zero, among them the compression
    // at offset 16, which means plain rows.
    std::vector<BYTE> dib(40, 0);
    // Writes the low byte first, as the format requires: a width of 3 becomes 3, 0, 0, 0.
    const auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            dib[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
        }
    };
    put32(0, 40);
    put32(4, 3);
    // The conversion keeps the two's complement bits, so -2 is stored as FE FF FF FF and marks the
    // rows as top-down.
    put32(8, static_cast<std::uint32_t>(height));
    dib[12] = 1;
    dib[14] = static_cast<BYTE>(bitCount);
    // The number of colours, at four bytes each: a table of 24 bytes gives 6, an empty one 0.
    put32(32, static_cast<std::uint32_t>(table.size() / 4));
    dib.insert(dib.end(), table.begin(), table.end());
    dib.insert(dib.end(), rows.begin(), rows.end());
    return dib;
}

// Pixels are stored as blue, green, red, so 0, 0, 255 is red. Three pixels take 9 bytes and 3
// bytes of padding bring each row to 12. The first line here is the bottom row.
const std::vector<BYTE> kRows24 = {0, 0, 0,   255, 255, 255, 128, 128, 128, 0, 0, 0,
                                   0, 0, 255, 0,   255, 0,   255, 0,   0,   0, 0, 0};
// The order of these definitions matters, since objects in one file are initialised from top to
// bottom: kDib24 copies the bytes of kRows24, and the resource below takes the address and size of
// kDib24.
const std::vector<BYTE> kDib24 = PackedDib(24, 2, {}, kRows24);
AFX_RESOURCE(RT_BITMAP, MAKEINTRESOURCE(kTestBitmapId), kDib24.data(), static_cast<DWORD>(kDib24.size()))

void ExpectTestPicture(HBITMAP bitmap)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Listed from the top, as GetPixel counts, so the first row here is the second one in kRows24.
    const COLORREF expected[2][3] = {{RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)},
                                     {RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 128, 128)}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(ColorText(GetPixel(dc, x, y)), ColorText(expected[y][x])) << x << "," << y;
        }
    }
    // The old bitmap goes back before the context is deleted, because callers delete their bitmap
    // next and GDI does not delete one that is still selected.
    SelectObject(dc, old);
    DeleteDC(dc);
}

TEST_F(BitmapTest, LoadBitmapMakesANewThirtyTwoBitCopyEachTime)
{
    HBITMAP first = LoadBitmapW(AfxFindResourceHandle(MAKEINTRESOURCE(kTestBitmapId), RT_BITMAP),
                                MAKEINTRESOURCE(kTestBitmapId));
    HBITMAP second = LoadBitmapW(nullptr, MAKEINTRESOURCE(kTestBitmapId));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    BITMAP info{};
    GetObjectW(first, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(info.bmBitsPixel, 32);
    ExpectTestPicture(first);
    EXPECT_TRUE(DeleteObject(first));
    // Checked after the first copy is gone, which shows that the two don't share pixels.
    ExpectTestPicture(second);
    EXPECT_TRUE(DeleteObject(second));
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCE(kTestBitmapId + 1)), nullptr);
}

TEST_F(BitmapTest, ClassLibraryBitmapLoadsThroughTheResourceSearch)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(kTestBitmapId));
    ExpectTestPicture(bitmap);
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(kTestBitmapId + 1));
}

TEST_F(BitmapTest, TopDownAndPalettedBitmapsDecode)
{
    // Swaps the two rows of 12 bytes. Together with the height of -2 this describes the same
    // picture, so one check serves for both forms.
    std::vector<BYTE> topDownRows(kRows24.begin() + 12, kRows24.end());
    topDownRows.insert(topDownRows.end(), kRows24.begin(), kRows24.begin() + 12);
    const std::vector<BYTE> topDown = PackedDib(24, -2, {}, topDownRows);
    const std::vector<BYTE> table = {0, 0, 255, 0, 0,   255, 0,   0, 255, 0,   0,   0,
                                     0, 0, 0,   0, 255, 255, 255, 0, 128, 128, 128, 0};
    // Each byte is an index into the table: 3, 4, 5 are black, white and grey for the bottom row,
    // and 0, 1, 2 are red, green and blue for the top one. A fourth byte pads each row.
    const std::vector<BYTE> paletted = PackedDib(8, 2, table, {3, 4, 5, 0, 0, 1, 2, 0});
    for (const auto* dib : {&topDown, &paletted}) {
        HBITMAP bitmap = gdi::BitmapFromPackedDib(dib->data(), dib->size());
        ASSERT_NE(bitmap, nullptr);
        ExpectTestPicture(bitmap);
        DeleteObject(bitmap);
    }
}

TEST_F(BitmapTest, DamagedBitmapDataIsRefused)
{
    struct Damage {
        const char* what;
        std::size_t offset;
        BYTE value;
    };
    // Each entry changes one byte of a good bitmap. The values are small, so the low byte is
    // enough for most fields. Offset 33 is the second byte of the colour count, where 1 means 256
    // colours: a table of 1024 bytes, though the whole data has only 64.
    const Damage damages[] = {{"header size", 0, 12}, {"width", 4, 0},        {"height", 8, 0},       {"planes", 12, 2},
                              {"bit count", 14, 16},  {"compression", 16, 1}, {"colours used", 33, 1}};
    for (const Damage& damage : damages) {
        std::vector<BYTE> dib = kDib24;
        dib[damage.offset] = damage.value;
        EXPECT_EQ(gdi::BitmapFromPackedDib(dib.data(), dib.size()), nullptr) << damage.what;
    }
    EXPECT_EQ(gdi::BitmapFromPackedDib(kDib24.data(), kDib24.size() - 1), nullptr) << "rows cut short";
    EXPECT_EQ(gdi::BitmapFromPackedDib(kDib24.data(), 39), nullptr) << "header cut short";
}

// Every pixel of bitmap's top-left width x height is the canvas's.
void ExpectSamePixels(HBITMAP bitmap, const Canvas& canvas, int width, int height)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            EXPECT_EQ(ColorText(GetPixel(dc, x, y)), ColorText(canvas.At(x, y))) << x << "," << y;
        }
    }
    SelectObject(dc, old);
    DeleteDC(dc);
}

TEST_F(BitmapTest, PngFileRoundTripKeepsEveryPixel)
{
    Canvas canvas(5, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // With x up to 4 and y up to 3 the parts stay within 0 to 255, the last one between
            // 135 and 255. Red depends on x alone and green on y alone, so no two pixels are equal
            // and a swapped or shifted one is noticed.
            SetPixel(canvas.Dc(), x, y, RGB(x * 50, y * 60, 255 - x * y * 10));
        }
    }
    const std::string folder = ::testing::TempDir();
    const std::u16string path = std::u16string(folder.begin(), folder.end()) + u"gdi-round-trip.png";
    // Saves under a path with backslashes and loads with forward slashes, so both spellings must
    // lead to the same file.
    std::u16string windowsPath = path;
    for (auto& c : windowsPath) {
        c = c == u'/' ? u'\\' : c;
    }
    ASSERT_TRUE(AfxSaveBitmapPng(canvas.Bitmap(), windowsPath.c_str()));
    HBITMAP loaded = AfxLoadBitmapPng(path.c_str());
    ASSERT_NE(loaded, nullptr);
    BITMAP info{};
    GetObjectW(loaded, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 4);
    ExpectSamePixels(loaded, canvas, 5, 4);
    DeleteObject(loaded);
    std::remove(std::string(folder + "gdi-round-trip.png").c_str());
}

TEST_F(BitmapTest, PngBytesRoundTripKeepsEveryPixel)
{
    Canvas canvas(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            SetPixel(canvas.Dc(), x, y, RGB(x * 80, y * 120, 200 - x * 30));
        }
    }
    std::vector<BYTE> png;
    ASSERT_TRUE(AfxEncodeBitmapPng(canvas.Bitmap(), png));
    HBITMAP decoded = AfxDecodeBitmapPng(png);
    ASSERT_NE(decoded, nullptr);
    ExpectSamePixels(decoded, canvas, 3, 2);
    DeleteObject(decoded);

    // Cuts the data to nothing, to the 8 bytes of the PNG signature alone, and to half its length.
    for (std::size_t cut : {std::size_t{0}, std::size_t{8}, png.size() / 2}) {
        EXPECT_EQ(AfxDecodeBitmapPng(std::vector<BYTE>(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(cut))),
                  nullptr)
            << cut << " bytes";
    }
    // png still holds the good picture here, so the check after it shows that a failed encoding
    // empties the output.
    EXPECT_FALSE(AfxEncodeBitmapPng(nullptr, png));
    EXPECT_TRUE(png.empty());
}

TEST_F(BitmapTest, UnreadablePngGivesNoBitmap)
{
    const std::string folder = ::testing::TempDir();
    const std::string name = folder + "gdi-not-a.png";
    std::FILE* file = std::fopen(name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not a picture", file);
    std::fclose(file);
    EXPECT_EQ(AfxLoadBitmapPng(std::u16string(name.begin(), name.end()).c_str()), nullptr);
    EXPECT_EQ(AfxLoadBitmapPng(u"/nonexistent/folder/none.png"), nullptr);
    EXPECT_FALSE(AfxSaveBitmapPng(nullptr, u"/tmp/none.png"));
    std::remove(name.c_str());
}

// The PNG bytes of a 1 by 1 surface of the format, painted with the colour.
std::vector<BYTE> OnePixelPng(cairo_format_t format, double red, double green, double blue, double alpha)
{
    const gdi::SurfaceHolder surface(cairo_image_surface_create(format, 1, 1));
    {
        // The inner block ends the drawing context before the surface is written out.
        const gdi::ContextHolder cr(cairo_create(surface.get()));
        cairo_set_source_rgba(cr.get(), red, green, blue, alpha);
        // Stores colour and alpha as given instead of blending them with what the surface already
        // holds.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr.get());
    }
    std::vector<BYTE> png;
    // Cairo takes a plain function pointer, so the lambda captures nothing and reaches the vector
    // through closure. The data may come in several pieces, hence the appending.
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<BYTE>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_write_to_png_stream(surface.get(), append, &png);
    return png;
}

TEST_F(BitmapTest, DecodedPngSurfacesAreArgb32WithTheirAlpha)
{
    struct Case {
        const char* name;
        cairo_format_t format;
        double alpha;
        std::uint32_t pixel;  // premultiplied ARGB
    };
    // Both are pure blue. At alpha 0.5 the alpha byte is 0x80, and blue is multiplied by it, so it
    // is stored as 0x80 too instead of 0xFF.
    const Case cases[] = {
        {"opaque picture", CAIRO_FORMAT_RGB24, 1.0, 0xFF0000FFu},  // no alpha in the file
        {"translucent picture", CAIRO_FORMAT_ARGB32, 0.5, 0x80000080u},
    };
    for (const Case& c : cases) {
        const std::vector<BYTE> png = OnePixelPng(c.format, 0, 0, 1, c.alpha);
        const gdi::SurfaceHolder surface = gdi::DecodePngSurface(png.data(), png.size());
        ASSERT_NE(surface, nullptr) << c.name;
        EXPECT_EQ(cairo_image_surface_get_format(surface.get()), CAIRO_FORMAT_ARGB32) << c.name;
        std::uint32_t pixel = 0;
        // Cairo keeps an ARGB32 pixel as one 32-bit number in the machine's byte order, so copying
        // it whole makes the comparison independent of that order.
        std::memcpy(&pixel, cairo_image_surface_get_data(surface.get()), sizeof pixel);
        EXPECT_EQ(pixel, c.pixel) << c.name;
        EXPECT_EQ(gdi::DecodePngSurface(png.data(), png.size() / 2), nullptr) << c.name << ", cut short";
    }
    EXPECT_EQ(gdi::DecodePngSurface(nullptr, 0), nullptr);
}

TEST_F(BitmapTest, SurfaceBitmapsShareTheirPixels)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2);
    HBITMAP bitmap = gdi::CreateBitmapFromSurface(surface);
    // Gives up the caller's reference straight away. The bitmap has to keep the surface alive by
    // itself, or reading its width below would touch freed memory.
    cairo_surface_destroy(surface);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(gdi::SurfaceOf(bitmap)), 2);
    EXPECT_EQ(gdi::CreateBitmapFromSurface(nullptr), nullptr);
    EXPECT_TRUE(DeleteObject(bitmap));
}

}  // namespace
