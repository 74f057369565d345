/*
 * Turns the bytes of an xwd dump into 0xRRGGBB pixels. The header is read into an array of
 * numbers, the format and then the sizes are checked against it, and only after that is the
 * picture written, so a failure leaves the caller's picture as it was.
 */
#include "XwdPicture.h"

#include <array>
#include <bit>

namespace {

// The header's numbers, in the order of the file.
enum Field {
    // The values index the header array, so their order matters: kWidth is 4 and is read from
    // bytes 16 to 19. The last five of the 25 numbers have no name here.
    kHeaderSize,
    kFileVersion,
    kPixmapFormat,
    kPixmapDepth,
    kWidth,
    kHeight,
    kXOffset,
    kByteOrder,
    kBitmapUnit,
    kBitmapBitOrder,
    kBitmapPad,
    kBitsPerPixel,
    kBytesPerLine,
    kVisualClass,
    kRedMask,
    kGreenMask,
    kBlueMask,
    kBitsPerRgb,
    kColormapEntries,
    kColorCount,
    kFieldCount = 25,
};
constexpr uint32_t kZPixmap = 2;
constexpr uint32_t kTrueColor = 4;
constexpr size_t kColorEntrySize = 12;

uint32_t BigEndian(std::string_view bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        // The cast stops a byte of 0x80 or more from being sign-extended over the others. The
        // caller ensures that four bytes are there.
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    }
    return value;
}

// One channel of a pixel as 0..255, from a mask of 8 contiguous bits.
uint32_t Channel(uint32_t pixel, uint32_t mask)
{
    // Pixel 0x123456 with mask 0xFF00 gives 0x3400, shifted by 8 to 0x34.
    return (pixel & mask) >> std::countr_zero(mask);
}

bool EightBitMask(uint32_t mask)
{
    // Zero is ruled out first, since its 32 trailing zeros would make the shift undefined.
    return mask != 0 && (mask >> std::countr_zero(mask)) == 0xFF;
}

}  // namespace

bool DecodeXwd(std::string_view bytes, XwdPicture& picture, std::string& error)
{
    std::array<uint32_t, kFieldCount> header{};
    if (bytes.size() < header.size() * 4) {
        error = "the file is shorter than its header";
        return false;
    }
    for (size_t i = 0; i < header.size(); ++i) {
        header[i] = BigEndian(bytes, i * 4);
    }
    const uint32_t bitsPerPixel = header[kBitsPerPixel];
    if (header[kFileVersion] != 7 || header[kPixmapFormat] != kZPixmap || header[kVisualClass] != kTrueColor ||
        (bitsPerPixel != 24 && bitsPerPixel != 32) || !EightBitMask(header[kRedMask]) ||
        !EightBitMask(header[kGreenMask]) || !EightBitMask(header[kBlueMask])) {
        error = "not a true-colour Z pixmap of 24 or 32 bits per pixel";
        return false;
    }
    const uint64_t width = header[kWidth];
    const uint64_t height = header[kHeight];
    const uint64_t stride = header[kBytesPerLine];
    // The header size counts the window's name too, so the colour table begins right after it.
    const uint64_t start = uint64_t{header[kHeaderSize]} + uint64_t{header[kColorCount]} * kColorEntrySize;
    const uint64_t bytesPerPixel = bitsPerPixel / 8;
    // In 64 bits these sums cannot wrap, so passing this check keeps each read below inside the
    // bytes. The stride may exceed the row's pixels because of padding.
    if (width == 0 || height == 0 || width > 1 << 15 || height > 1 << 15 || stride < width * bytesPerPixel ||
        start + stride * height > bytes.size()) {
        error = "the picture's size does not fit the file";
        return false;
    }
    const bool mostSignificantFirst = header[kByteOrder] != 0;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.assign(width * height, 0);
    for (uint64_t y = 0; y < height; ++y) {
        for (uint64_t x = 0; x < width; ++x) {
            const uint64_t at = start + y * stride + x * bytesPerPixel;
            uint32_t pixel = 0;
            for (uint64_t i = 0; i < bytesPerPixel; ++i) {
                const uint32_t byte = static_cast<uint8_t>(bytes[at + i]);
                // Bytes 56 34 12 00 with the least significant first give 0x00123456.
                pixel |= mostSignificantFirst ? byte << (8 * (bytesPerPixel - 1 - i)) : byte << (8 * i);
            }
            picture.pixels[y * width + x] = Channel(pixel, header[kRedMask]) << 16 |
                                            Channel(pixel, header[kGreenMask]) << 8 | Channel(pixel, header[kBlueMask]);
        }
    }
    return true;
}
