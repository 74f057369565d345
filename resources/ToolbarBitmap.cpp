// The toolbar picture of the element, 16 by 16 pixels: a vertical ruler with two round badges
// and a panel beside each, drawn as character art and compiled into a 24-bit device-independent
// bitmap resource.
#include "resources/ResourceIds.h"

#include "base/Types.h"
#include "base/WinResource.h"

#include <array>
#include <cstddef>

namespace {

constexpr int side = 16;

// '.' background, 'r' ruler, 'b' badge, 'w' icon in the badge, 'p' panel.
constexpr const char* art[side] = {
    ".......rr.......",
    "......bbbb.pppp.",
    ".....bbwwbbpppp.",
    ".....bbwwbbpppp.",
    "......bbbb.pppp.",
    ".......rr..pppp.",
    ".......rr.......",
    ".......rr.......",
    ".......rr.......",
    ".pppp.bbbb......",
    ".ppppbbwwbb.....",
    ".ppppbbwwbb.....",
    ".pppp.bbbb......",
    ".pppp..rr.......",
    ".......rr.......",
    ".......rr.......",
};

constexpr COLORREF ColorOf(char key)
{
    switch (key) {
    case 'r': return RGB(0xAF, 0xDC, 0xF8);
    case 'b': return RGB(0x46, 0xA4, 0xDA);
    case 'w': return RGB(0xFF, 0xFF, 0xFF);
    case 'p': return RGB(0x70, 0xC0, 0xEC);
    default: return RGB(0xFF, 0xFF, 0xFF);
    }
}

constexpr std::size_t headerSize = 40;
constexpr std::size_t rowSize = side * 3;  // 48 bytes: already a multiple of four
constexpr std::size_t dibSize = headerSize + rowSize * side;

constexpr void PutLittleEndian(std::array<BYTE, dibSize>& bytes, std::size_t offset, DWORD value, int width)
{
    for (int i = 0; i < width; ++i) {
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
    }
}

// Header (size, width, height, planes, bits per pixel, no compression, image size), then the
// rows from the bottom up, each pixel as blue, green, red.
constexpr std::array<BYTE, dibSize> MakeDib()
{
    std::array<BYTE, dibSize> bytes{};
    PutLittleEndian(bytes, 0, headerSize, 4);
    PutLittleEndian(bytes, 4, side, 4);
    PutLittleEndian(bytes, 8, side, 4);
    PutLittleEndian(bytes, 12, 1, 2);
    PutLittleEndian(bytes, 14, 24, 2);
    PutLittleEndian(bytes, 20, rowSize * side, 4);
    for (int y = 0; y < side; ++y) {
        const std::size_t row = headerSize + rowSize * static_cast<std::size_t>(side - 1 - y);
        for (int x = 0; x < side; ++x) {
            const COLORREF color = ColorOf(art[y][x]);
            const std::size_t pixel = row + 3 * static_cast<std::size_t>(x);
            bytes[pixel] = GetBValue(color);
            bytes[pixel + 1] = GetGValue(color);
            bytes[pixel + 2] = GetRValue(color);
        }
    }
    return bytes;
}

constexpr std::array<BYTE, dibSize> toolbarDib = MakeDib();

}  // namespace

AFX_RESOURCE(RT_BITMAP, MAKEINTRESOURCEW(IDB_TOOLBAR), toolbarDib.data(), static_cast<DWORD>(toolbarDib.size()))
