// Bitmaps: compatible bitmaps, device-independent bitmaps turned into pixels, PNG files.
#include "gdi/AfxGdi.h"
#include "gdi/GdiInternals.h"
#include "gdi/GdiObjects.h"
#include "gdi/SurfaceHolder.h"

#include "base/CString.h"

#include <cstring>

namespace gdi {
namespace {

// Limits both sides of every bitmap made here from a DIB, a PNG or a requested size. At the limit
// a 32-bit picture takes 65536 bytes a row and 1 GiB in all, so the size calculations stay in
// range.
constexpr int kMaxBitmapSide = 16384;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;  // BI_RGB

// Builds the value from little-endian bytes one at a time, so p needs no alignment. Each byte is
// widened to unsigned first, because shifting a high top byte by 24 could overflow an int. The
// caller must have checked that four bytes are there.
std::int32_t ReadInt32(const BYTE* p)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

// Gives 0 to 65535 and never a negative number, as the bytes are promoted to int without a sign.
int ReadInt16(const BYTE* p)
{
    return p[0] | (p[1] << 8);
}

// A bitmap over the surface, which it owns from then on.
HBITMAP NewBitmap(SurfaceHolder surface)
{
    return static_cast<HBITMAP>(Register(std::make_unique<Bitmap>(std::move(surface), 32, false)));
}

// A new ARGB32 surface starts with every byte zero, which is transparent; painting black raises
// the alpha to 255.
SurfaceHolder OpaqueBlackSurface(int width, int height)
{
    SurfaceHolder surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const ContextHolder cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    cairo_paint(cr.get());
    return surface;
}

// The fields of a BITMAPINFOHEADER that decoding needs.
struct DibLayout {
    int width;
    int height;
    // Set when the stored height is positive: the first row in memory is then the lowest one of
    // the picture.
    bool bottomUp;
    int bitCount;
    // Table entries of four bytes each that lie between the header and the pixels.
    std::size_t colorCount;
    // Bytes from one stored row to the next, padding included.
    std::size_t rowBytes;
};

// Fills layout only when it returns true. It checks the header alone; whether the colour table and
// the rows fit in the data is left to BitmapFromPackedDib.
bool ReadLayout(const BYTE* data, std::size_t size, DibLayout& layout)
{
    if (size < kInfoHeaderSize) {
        return false;
    }
    const std::int32_t headerSize = ReadInt32(data);
    const std::int32_t width = ReadInt32(data + 4);
    const std::int32_t height = ReadInt32(data + 8);
    const int bitCount = ReadInt16(data + 14);
    const std::int32_t colorsUsed = ReadInt32(data + 32);
    const bool knownDepth = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24 || bitCount == 32;
    // The signed comparison comes first, so a negative header size is refused before the cast to
    // an unsigned type. Headers longer than 40 bytes pass, since only the first 40 are read. The
    // height limits also keep the negation below from overflowing.
    if (headerSize < static_cast<std::int32_t>(kInfoHeaderSize) || static_cast<std::size_t>(headerSize) > size ||
        ReadInt16(data + 12) != 1 || static_cast<std::uint32_t>(ReadInt32(data + 16)) != kUncompressed || !knownDepth ||
        width <= 0 || width > kMaxBitmapSide || height == 0 || height < -kMaxBitmapSide || height > kMaxBitmapSide ||
        colorsUsed < 0 || colorsUsed > 256) {
        return false;
    }
    layout.width = width;
    layout.height = height < 0 ? -height : height;
    layout.bottomUp = height > 0;
    layout.bitCount = bitCount;
    // Deeper bitmaps may carry a table too (for palette devices); it only moves the rows.
    const std::size_t fullTable = bitCount <= 8 ? std::size_t{1} << bitCount : 0;
    // A count of zero means a full table: 16 entries at 4 bits. A stated count of 10 gives 10
    // entries, and pixels with the values 10 to 15 then come out black.
    layout.colorCount = colorsUsed > 0 ? static_cast<std::size_t>(colorsUsed) : fullTable;
    // Rows are padded to a multiple of four bytes. For 5 pixels of 24 bits, (120 + 31) / 32 is 4,
    // so a row takes 16 bytes: 15 of pixels and one of padding.
    layout.rowBytes = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitCount) + 31) / 32 * 4;
    return true;
}

// Looks up an opaque colour. Entries are stored blue, green, red, and their fourth byte is
// ignored. An index past a short table gives opaque black instead of reading into the pixels.
std::uint32_t TableColor(const BYTE* table, std::size_t count, std::size_t index)
{
    if (index >= count) {
        return 0xFF000000;
    }
    const BYTE* quad = table + index * 4;
    return 0xFF000000u | (static_cast<std::uint32_t>(quad[2]) << 16) | (static_cast<std::uint32_t>(quad[1]) << 8) |
           quad[0];
}

std::uint32_t DibPixel(const DibLayout& layout, const BYTE* row, const BYTE* table, int x)
{
    const auto ux = static_cast<std::size_t>(x);
    switch (layout.bitCount) {
    // The leftmost pixel is in the highest bit: x = 10 reads byte 1 and shifts it right by 5.
    case 1: return TableColor(table, layout.colorCount, (row[ux / 8] >> (7 - ux % 8)) & 1);
    // Even columns are in the high half of the byte, odd ones in the low half.
    case 4: return TableColor(table, layout.colorCount, (row[ux / 2] >> (ux % 2 == 0 ? 4 : 0)) & 0x0F);
    case 8: return TableColor(table, layout.colorCount, row[ux]);
    case 24: {
        const BYTE* p = row + ux * 3;
        return 0xFF000000u | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
    }
    default: {
        const BYTE* p = row + ux * 4;  // the fourth byte of a plain 32-bit bitmap is not alpha
        return 0xFF000000u | (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
    }
    }
}

std::string SystemPath(LPCWSTR path)
{
    CString normalised(path);
    normalised.Replace(u'\\', u'/');
    return normalised.ToUtf8();
}

}  // namespace

// Expects header, colour table and pixels in one block without gaps. ReadLayout checks the header,
// the sizes are then compared with the block, and DibPixel converts each pixel. Gives null for
// anything it does not accept.
HBITMAP BitmapFromPackedDib(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const BYTE*>(data);
    DibLayout layout{};
    if (bytes == nullptr || !ReadLayout(bytes, size, layout)) {
        return nullptr;
    }
    const std::size_t headerSize = static_cast<std::size_t>(ReadInt32(bytes));
    const std::size_t tableBytes = layout.colorCount * 4;
    const std::size_t pixelBytes = layout.rowBytes * static_cast<std::size_t>(layout.height);
    // Written as subtractions so that nothing can wrap: ReadLayout has ensured that the header
    // fits in size, and the second test runs only once the table is known to fit too.
    if (size - headerSize < tableBytes || size - headerSize - tableBytes < pixelBytes) {
        return nullptr;
    }
    const BYTE* table = bytes + headerSize;
    const BYTE* pixels = table + tableBytes;
    SurfaceHolder surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout.width, layout.height));
    unsigned char* out = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < layout.height; ++y) {
        // With three bottom-up rows, output row 0 reads stored row 2 and output row 2 reads stored
        // row 0.
        const int sourceRow = layout.bottomUp ? layout.height - 1 - y : y;
        const BYTE* row = pixels + layout.rowBytes * static_cast<std::size_t>(sourceRow);
        // The stride is cairo's own and counts bytes, so the row is found on the byte pointer
        // before the cast to whole pixels.
        auto* target = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < layout.width; ++x) {
            target[x] = DibPixel(layout, row, table, x);
        }
    }
    // Cairo has to be told that the pixels were written behind its back, or it may go on using
    // what it knew of the surface before.
    cairo_surface_mark_dirty(surface.get());
    return NewBitmap(std::move(surface));
}

// The surface still belongs to the bitmap; a caller that wants to keep it must take its own
// reference.
cairo_surface_t* SurfaceOf(HBITMAP handle)
{
    auto* bitmap = Lookup<Bitmap>(handle);
    return bitmap != nullptr ? bitmap->surface.get() : nullptr;
}

HBITMAP CreateBitmapFromSurface(cairo_surface_t* surface)
{
    if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        return nullptr;
    }
    // The extra reference goes to the bitmap and the caller keeps its own. Both share the same
    // pixels, so drawing through one shows in the other.
    return NewBitmap(SurfaceHolder(cairo_surface_reference(surface)));
}

}  // namespace gdi

using namespace gdi;

// The context must exist, but nothing about its format is consulted: a non-empty bitmap is ARGB32
// whatever dc is.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    if (Lookup<DeviceContext>(dc) == nullptr || width < 0 || height < 0 || width > kMaxBitmapSide ||
        height > kMaxBitmapSide) {
        return nullptr;
    }
    if (width == 0 || height == 0) {
        return static_cast<HBITMAP>(HandleOf(StockBitmap()));  // as the device does for an empty size
    }
    return NewBitmap(OpaqueBlackSurface(width, height));
}

BOOL AFXAPI AfxSaveBitmapPng(HBITMAP handle, LPCWSTR path)
{
    auto* bitmap = Lookup<Bitmap>(handle);
    if (bitmap == nullptr || path == nullptr) {
        return FALSE;
    }
    // Completes drawing that cairo may still hold back, so that the file gets the final pixels.
    cairo_surface_flush(bitmap->surface.get());
    return cairo_surface_write_to_png(bitmap->surface.get(), SystemPath(path).c_str()) == CAIRO_STATUS_SUCCESS;
}

// Earlier contents of bytes are dropped even when the handle is refused. The result is complete
// only when TRUE is returned, as the data is appended piece by piece.
BOOL AFXAPI AfxEncodeBitmapPng(HBITMAP handle, std::vector<BYTE>& bytes)
{
    bytes.clear();
    auto* bitmap = Lookup<Bitmap>(handle);
    if (bitmap == nullptr) {
        return FALSE;
    }
    cairo_surface_flush(bitmap->surface.get());
    // Captures nothing, so it converts to the plain function pointer cairo expects; the vector
    // travels through closure instead.
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<BYTE>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    return cairo_surface_write_to_png_stream(bitmap->surface.get(), append, &bytes) == CAIRO_STATUS_SUCCESS;
}

namespace {

// A decoded PNG picture as ARGB32 whatever the file's format (itself when it is already, a
// redrawn copy otherwise, so that opaque pictures get their alpha set); null when it did not decode.
SurfaceHolder AsArgb32(SurfaceHolder decoded)
{
    // Cairo reports a failed decode through an error surface and not a null pointer, hence the
    // status test.
    if (cairo_surface_status(decoded.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    if (cairo_image_surface_get_format(decoded.get()) == CAIRO_FORMAT_ARGB32) {
        return decoded;
    }
    SurfaceHolder pixels(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(decoded.get()),
                                                    cairo_image_surface_get_height(decoded.get())));
    const ContextHolder cr(cairo_create(pixels.get()));
    cairo_set_source_surface(cr.get(), decoded.get(), 0, 0);
    // Replaces the target pixels, alpha included, instead of blending with them.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    return pixels;
}

// An ARGB32 picture as a new 32-bit bitmap; null when there is none or it is too large.
HBITMAP BitmapFromPng(SurfaceHolder pixels)
{
    if (!pixels || cairo_image_surface_get_width(pixels.get()) > kMaxBitmapSide ||
        cairo_image_surface_get_height(pixels.get()) > kMaxBitmapSide) {
        return nullptr;
    }
    return NewBitmap(std::move(pixels));
}

// A cursor over borrowed bytes, which must outlive the decoding. position never passes size.
struct PngBytesReader {
    const BYTE* bytes;
    std::size_t size;
    std::size_t position;
};

// Cairo asks for exactly length bytes, so a request that runs past the end is an error and not a
// short read.
cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length)
{
    auto* reader = static_cast<PngBytesReader*>(closure);
    // Comparing with what is left cannot wrap, unlike adding length to position: with 10 bytes and
    // position 8, a request for 4 is refused because only 2 remain.
    if (length > reader->size - reader->position) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(data, reader->bytes + reader->position, length);
    reader->position += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// The reader can live on the stack because cairo finishes reading before the call returns. No side
// limit applies here; BitmapFromPng adds it for the callers that make bitmaps.
SurfaceHolder gdi::DecodePngSurface(const void* data, std::size_t size)
{
    PngBytesReader reader = {static_cast<const BYTE*>(data), size, 0};
    return AsArgb32(SurfaceHolder(cairo_image_surface_create_from_png_stream(ReadPngBytes, &reader)));
}

HBITMAP AFXAPI AfxLoadBitmapPng(LPCWSTR path)
{
    if (path == nullptr) {
        return nullptr;
    }
    return BitmapFromPng(AsArgb32(SurfaceHolder(cairo_image_surface_create_from_png(SystemPath(path).c_str()))));
}

// An empty vector fails at the first read and so gives null.
HBITMAP AFXAPI AfxDecodeBitmapPng(const std::vector<BYTE>& bytes)
{
    return BitmapFromPng(DecodePngSurface(bytes.data(), bytes.size()));
}
