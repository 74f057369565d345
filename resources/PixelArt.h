// Pictures drawn as character art, one character a pixel, turned at compile time into packed
// device-independent bitmaps: 24-bit ones for bitmaps, 32-bit ones with alpha for icons.
#pragma once

#include "base/Types.h"

#include <array>
#include <cstddef>

namespace pixelart {

// The colour that a character of the art stands for; kTransparent marks no pixel at all.
using Palette = COLORREF (*)(char key);
constexpr COLORREF kTransparent = 0xFF000000;

constexpr std::size_t kHeaderSize = 40;

constexpr std::size_t RowSize(std::size_t width, int bitsPerPixel)
{
    return (width * static_cast<std::size_t>(bitsPerPixel) / 8 + 3) / 4 * 4;
}

constexpr std::size_t DibSize(std::size_t width, std::size_t height, int bitsPerPixel)
{
    return kHeaderSize + RowSize(width, bitsPerPixel) * height;
}

template <std::size_t Size>
constexpr void PutLittleEndian(std::array<BYTE, Size>& bytes, std::size_t offset, DWORD value, int width)
{
    for (int i = 0; i < width; ++i) {
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
    }
}

// Header (size, width, height, planes, bits per pixel, no compression, image size), then the
// rows from the bottom up, each pixel as blue, green, red (and alpha in 32-bit pictures, where
// transparent pixels are all zero). Every row of art must be Width characters long.
template <int BitsPerPixel, std::size_t Width, std::size_t Height>
constexpr std::array<BYTE, DibSize(Width, Height, BitsPerPixel)> MakePackedDib(const char* const (&art)[Height],
                                                                               Palette colorOf)
{
    static_assert(BitsPerPixel == 24 || BitsPerPixel == 32);
    constexpr std::size_t rowSize = RowSize(Width, BitsPerPixel);
    constexpr std::size_t pixelSize = BitsPerPixel / 8;
    std::array<BYTE, DibSize(Width, Height, BitsPerPixel)> bytes{};
    PutLittleEndian(bytes, 0, kHeaderSize, 4);
    PutLittleEndian(bytes, 4, Width, 4);
    PutLittleEndian(bytes, 8, Height, 4);
    PutLittleEndian(bytes, 12, 1, 2);
    PutLittleEndian(bytes, 14, BitsPerPixel, 2);
    PutLittleEndian(bytes, 20, rowSize * Height, 4);
    for (std::size_t y = 0; y < Height; ++y) {
        const std::size_t row = kHeaderSize + rowSize * (Height - 1 - y);
        for (std::size_t x = 0; x < Width; ++x) {
            if (art[y][x] == 0) {
                throw "a row of the art is shorter than the picture";  // stops compile-time evaluation
            }
            const COLORREF color = colorOf(art[y][x]);
            const std::size_t pixel = row + pixelSize * x;
            if (color == kTransparent) {
                continue;
            }
            bytes[pixel] = GetBValue(color);
            bytes[pixel + 1] = GetGValue(color);
            bytes[pixel + 2] = GetRValue(color);
            if constexpr (BitsPerPixel == 32) {
                bytes[pixel + 3] = 0xFF;
            }
        }
        if (art[y][Width] != 0) {
            throw "a row of the art is longer than the picture";
        }
    }
    return bytes;
}

}  // namespace pixelart
