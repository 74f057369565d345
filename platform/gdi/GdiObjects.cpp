// The table of live graphics objects, stock objects and the object calls of the flat API.
#include "gdi/GdiObjects.h"

#include "gdi/AfxGdi.h"

#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_set>

namespace gdi {
namespace {

// Every graphics handle is the address of an object, and a process-wide set behind one mutex says
// which addresses are live. Register puts a new object in the set and Destroy takes it out, so the
// flat calls can turn a handle back into an object, or find it unknown, before touching its
// memory. Stock objects pass through the same set but are flagged, left out of the counts and kept
// by DeleteObject. Hold and Release count the contexts and saved states that use an object, and
// DeleteObject refuses it while that count is above zero.
struct ObjectTable {
    std::mutex lock;
    std::unordered_set<Object*> live;
    std::map<DWORD, int> counts;  // non-stock objects by type; memory contexts count as OBJ_DC
};

ObjectTable& Table()
{
    static ObjectTable* table = new ObjectTable;  // never freed: handles may be used during exit
    return *table;
}

DWORD CountedType(DWORD type)
{
    return type == OBJ_MEMDC ? static_cast<DWORD>(OBJ_DC) : type;
}

LOGFONTW MakeLogFont(const char16_t* face, LONG height, LONG weight, BYTE pitchAndFamily)
{
    // Zeroed first because the face name is copied without its terminator; a face passed here must
    // have fewer than LF_FACESIZE characters.
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = ANSI_CHARSET;
    font.lfPitchAndFamily = pitchAndFamily;
    std::char_traits<char16_t>::copy(font.lfFaceName, face, std::char_traits<char16_t>::length(face));
    return font;
}

std::vector<PALETTEENTRY> DefaultPaletteEntries()
{
    static constexpr BYTE colors[20][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},
                                           {0, 0, 128},     {128, 0, 128},   {0, 128, 128},   {192, 192, 192},
                                           {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164},
                                           {128, 128, 128}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                           {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
    std::vector<PALETTEENTRY> entries;
    for (const auto& c : colors) {
        entries.push_back({c[0], c[1], c[2], 0});
    }
    return entries;
}

// Makes a fresh object on each call and gives null for an index with no stock object; StockObject
// calls it once per index and keeps the results.
std::unique_ptr<Object> MakeStockObject(int index)
{
    const auto brush = [](COLORREF color) { return std::make_unique<Brush>(BS_SOLID, color, -1, true); };
    const auto pen = [](UINT style, COLORREF color) { return std::make_unique<Pen>(style, 1, color, true); };
    const auto font = [](const char16_t* face, LONG height, LONG weight, BYTE pitch) {
        return std::make_unique<Font>(MakeLogFont(face, height, weight, pitch), true);
    };
    switch (index) {
    case WHITE_BRUSH: return brush(RGB(255, 255, 255));
    case LTGRAY_BRUSH: return brush(RGB(192, 192, 192));
    case GRAY_BRUSH: return brush(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return brush(RGB(64, 64, 64));
    case BLACK_BRUSH: return brush(RGB(0, 0, 0));
    case NULL_BRUSH: return std::make_unique<Brush>(BS_NULL, RGB(0, 0, 0), -1, true);
    case WHITE_PEN: return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return pen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN: return pen(PS_NULL, RGB(0, 0, 0));
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return font(u"Courier New", 16, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    case ANSI_VAR_FONT:
    // A negative height asks for the character height, a positive one, as in the other stock
    // fonts, for the whole cell.
    case DEFAULT_GUI_FONT: return font(u"Arial", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return font(u"Arial", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    case DEFAULT_PALETTE: return std::make_unique<Palette>(DefaultPaletteEntries(), true);
    default: return nullptr;
    }
}

// Copies all or nothing: a null buffer asks for the size needed, a size below that (negative ones
// too) gives 0, and a larger size still copies just the needed bytes.
int CopyOut(const void* data, int needed, int size, LPVOID buffer)
{
    if (buffer == nullptr) {
        return needed;
    }
    if (size < needed) {
        return 0;
    }
    std::memcpy(buffer, data, static_cast<std::size_t>(needed));
    return needed;
}

}  // namespace

Bitmap::Bitmap(SurfaceHolder pixels, WORD bits, bool isStock)
    : Object(OBJ_BITMAP, isStock), surface(std::move(pixels)), bitsPixel(bits)
{}

int Bitmap::Width() const
{
    return cairo_image_surface_get_width(surface.get());
}

int Bitmap::Height() const
{
    return cairo_image_surface_get_height(surface.get());
}

COLORREF Brush::Color() const
{
    return sysColor >= 0 ? GetSysColor(sysColor) : color;
}

void* HandleOf(Object* object)
{
    return object;
}

Object* LookupObject(const void* handle)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    // The pointer is only compared with the set's members here, not followed, so a stale or
    // foreign handle gives null instead of a read from freed memory.
    auto* object = static_cast<Object*>(const_cast<void*>(handle));
    return table.live.contains(object) ? object : nullptr;
}

void* Register(std::unique_ptr<Object> object)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    // When the tables cannot grow, the object is freed and neither table keeps it.
    table.live.insert(object.get());
    try {
        // Stock objects live until the process ends, so counting them would keep the live counts
        // from returning to zero.
        if (!object->stock) {
            ++table.counts[CountedType(object->type)];
        }
    } catch (...) {
        table.live.erase(object.get());
        throw;
    }
    // Ownership is given up last, so that an exception above still frees the object.
    return HandleOf(object.release());
}

// The caller rules out stock objects first, as DeleteObject does: the count drops here
// unconditionally, though Register never raised it for them.
void Destroy(Object* object)
{
    {
        auto& table = Table();
        std::lock_guard guard(table.lock);
        table.live.erase(object);
        --table.counts[CountedType(object->type)];
    }
    // Runs after the lock is released, as the delete does: the mutex is not recursive, so code
    // reached from here could not otherwise look up a handle.
    ForgetTemporaryWrapper(HandleOf(object));
    delete object;
}

int LiveCount(DWORD objectType)
{
    auto& table = Table();
    std::lock_guard guard(table.lock);
    // Contexts of both kinds are stored under OBJ_DC, so pass a type through CountedType first. A
    // type not seen yet gets an entry of 0.
    return table.counts[objectType];
}

Object* StockObject(int index)
{
    // The whole table is built on the first call, once even with several threads; indexes without
    // a stock object stay null.
    static std::array<Object*, DEFAULT_GUI_FONT + 1> stock = [] {
        std::array<Object*, DEFAULT_GUI_FONT + 1> made{};
        for (int i = 0; i <= DEFAULT_GUI_FONT; ++i) {
            if (auto object = MakeStockObject(i)) {
                made[static_cast<std::size_t>(i)] = static_cast<Object*>(Register(std::move(object)));
            }
        }
        return made;
    }();
    if (index < 0 || index > DEFAULT_GUI_FONT) {
        return nullptr;
    }
    return stock[static_cast<std::size_t>(index)];
}

Bitmap* StockBitmap()
{
    static Bitmap* bitmap = [] {
        SurfaceHolder pixel(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
        const ContextHolder cr(cairo_create(pixel.get()));
        // A new ARGB32 surface starts transparent; painting makes the single pixel opaque black.
        cairo_set_source_rgb(cr.get(), 0, 0, 0);
        cairo_paint(cr.get());
        return static_cast<Bitmap*>(Register(std::make_unique<Bitmap>(std::move(pixel), 1, true)));
    }();
    return bitmap;
}

void Hold(Object* object)
{
    // Null is accepted because a state may lack objects, such as the bitmap of a context that is
    // not a memory context.
    if (object != nullptr) {
        ++object->selections;
    }
}

void Release(Object* object)
{
    if (object != nullptr) {
        --object->selections;
    }
}

// Each copy of a state that is kept needs its own HoldState, matched by one ReleaseState on the
// same objects; otherwise DeleteObject would free an object in use or refuse it forever.
void HoldState(const DcState& state)
{
    Hold(state.bitmap);
    Hold(state.brush);
    Hold(state.pen);
    Hold(state.font);
    Hold(state.palette);
}

void ReleaseState(const DcState& state)
{
    Release(state.bitmap);
    Release(state.brush);
    Release(state.pen);
    Release(state.font);
    Release(state.palette);
}

}  // namespace gdi

using namespace gdi;

HGDIOBJ GetStockObject(int index)
{
    Object* object = StockObject(index);
    return object != nullptr ? HandleOf(object) : nullptr;
}

BOOL DeleteObject(HGDIOBJ handle)
{
    Object* object = LookupObject(handle);
    // Contexts are refused here and stay live.
    if (object == nullptr || object->type == OBJ_DC || object->type == OBJ_MEMDC) {
        return FALSE;
    }
    // Reports success but keeps the object, so callers may delete stock handles without harm to
    // other users.
    if (object->stock) {
        return TRUE;
    }
    // Contexts hold plain pointers to their objects. A pen selected in one context and kept in one
    // saved state has a count of 2 and can go only after both let go.
    if (object->selections > 0) {
        return FALSE;
    }
    Destroy(object);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle)
{
    Object* object = LookupObject(handle);
    return object != nullptr ? object->type : 0;
}

int GetObjectW(HGDIOBJ handle, int size, LPVOID buffer)
{
    Object* object = LookupObject(handle);
    // A null object fails each cast in turn, so an unknown handle ends at the final return of 0,
    // as a context does.
    if (auto* bitmap = dynamic_cast<Bitmap*>(object)) {
        const LONG width = bitmap->Width();
        // One-bit rows are rounded up to 16-bit words: width 1 gives 2 bytes, width 17 gives 4. At
        // 32 bits, width 10 gives 40.
        const LONG rowBytes = bitmap->bitsPixel == 1 ? (width + 15) / 16 * 2 : width * 4;
        const BITMAP info = {0, width, bitmap->Height(), rowBytes, 1, bitmap->bitsPixel, nullptr};
        return CopyOut(&info, sizeof info, size, buffer);
    }
    if (auto* brush = dynamic_cast<Brush*>(object)) {
        const LOGBRUSH info = {brush->style, brush->Color(), 0};
        return CopyOut(&info, sizeof info, size, buffer);
    }
    if (auto* pen = dynamic_cast<Pen*>(object)) {
        const LOGPEN info = {pen->style, {pen->width, 0}, pen->color};
        return CopyOut(&info, sizeof info, size, buffer);
    }
    if (auto* font = dynamic_cast<Font*>(object)) {
        return CopyOut(&font->logFont, sizeof font->logFont, size, buffer);
    }
    if (auto* palette = dynamic_cast<Palette*>(object)) {
        // A palette reports just its entry count, as a WORD; the entries come from
        // GetPaletteEntries.
        const WORD count = static_cast<WORD>(palette->entries.size());
        return CopyOut(&count, sizeof count, size, buffer);
    }
    return 0;
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    return static_cast<HBRUSH>(Register(std::make_unique<Brush>(BS_SOLID, color, -1, false)));
}

HBRUSH GetSysColorBrush(int index)
{
    static std::map<int, Object*> brushes;
    static std::mutex lock;
    if (index < 0 || index > COLOR_MENUBAR) {
        return nullptr;
    }
    std::lock_guard guard(lock);
    // The slot starts null and is filled once, so repeated calls for an index return the same
    // handle. If Register throws, it stays null and the next call tries again.
    Object*& brush = brushes[index];
    if (brush == nullptr) {
        // The colour 0 is not used: with a system index of 0 or more, Color asks GetSysColor at
        // each call. Being stock, the brush survives DeleteObject, which keeps the cached pointer
        // valid.
        brush = static_cast<Object*>(Register(std::make_unique<Brush>(BS_SOLID, 0, index, true)));
    }
    return static_cast<HBRUSH>(HandleOf(brush));
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL) {
        return nullptr;
    }
    // Widths of zero or less become 1.
    return static_cast<HPEN>(
        Register(std::make_unique<Pen>(static_cast<UINT>(style), width < 1 ? 1 : width, color, false)));
}

HFONT CreateFontIndirectW(const LOGFONTW* font)
{
    if (font == nullptr) {
        return nullptr;
    }
    // The caller's face name may fill the whole array, so the copy is cut to LF_FACESIZE - 1
    // characters and a terminator.
    LOGFONTW copy = *font;
    copy.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(Register(std::make_unique<Font>(copy, false)));
}

HPALETTE CreatePalette(const LOGPALETTE* palette)
{
    if (palette == nullptr || palette->palVersion != 0x300 || palette->palNumEntries == 0) {
        return nullptr;
    }
    std::vector<PALETTEENTRY> entries(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return static_cast<HPALETTE>(Register(std::make_unique<Palette>(std::move(entries), false)));
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, LPPALETTEENTRY entries)
{
    auto* palette = Lookup<Palette>(handle);
    if (palette == nullptr) {
        return 0;
    }
    const UINT size = static_cast<UINT>(palette->entries.size());
    if (entries == nullptr) {
        return size;
    }
    UINT copied = 0;
    // Stops at the palette's end or at count: with 20 entries, start 18 and count 5 copy 2. A
    // start past the end copies none.
    for (UINT i = start; i < size && copied < count; ++i, ++copied) {
        entries[copied] = palette->entries[i];
    }
    return copied;
}

// Takes the table lock once per type, so the sum is not a single snapshot while other threads
// create or delete objects.
int AFXAPI AfxLiveGdiObjectCount()
{
    return LiveCount(OBJ_BITMAP) + LiveCount(OBJ_BRUSH) + LiveCount(OBJ_PEN) + LiveCount(OBJ_FONT) +
           LiveCount(OBJ_PAL) + LiveCount(OBJ_DC);
}

int AFXAPI AfxLiveGdiObjectCount(DWORD objectType)
{
    return LiveCount(CountedType(objectType));
}
