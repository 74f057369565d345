// The icons of the site tree, 16 by 16 pixels with transparency: a house for the web site (also
// the Select Page dialog's icon), a blank page for a page and a folder for a folder. Each is an
// icon group holding one 32-bit device-independent bitmap.
#include "resources/PixelArt.h"
#include "resources/ResourceIds.h"

#include "base/Types.h"
#include "base/WinResource.h"

namespace {

constexpr int side = 16;

// 'r' roof, 'c' chimney, 'w' wall, 'n' window, 'd' door.
constexpr const char* houseArt[side] = {
    "................", ".......rr..cc...", "......rrrr.cc...", ".....rrrrrrcc...",
    "....rrrrrrrr....", "...rrrrrrrrrr...", "..rrrrrrrrrrrr..", ".rrrrrrrrrrrrrr.",
    "...wwwwwwwwww...", "...wnnwwwwnnw...", "...wnnwwwwnnw...", "...wwwwddwwww...",
    "...wwwwddwwww...", "...wwwwddwwww...", "...wwwwddwwww...", "...wwwwddwwww...",
};

// 'o' outline, 'w' paper, 'g' the folded corner's back.
constexpr const char* pageArt[side] = {
    "................", "..ooooooooo.....", "..owwwwwwwoo....", "..owwwwwwwogo...",
    "..owwwwwwwoggo..", "..owwwwwwwoooo..", "..owwwwwwwwwwo..", "..owwwwwwwwwwo..",
    "..owwwwwwwwwwo..", "..owwwwwwwwwwo..", "..owwwwwwwwwwo..", "..owwwwwwwwwwo..",
    "..owwwwwwwwwwo..", "..owwwwwwwwwwo..", "..oooooooooooo..", "................",
};

// 'o' outline, 'y' the folder's back with its tab, 'f' its front.
constexpr const char* folderArt[side] = {
    "................", "................", ".oooo...........", ".oyyyoooooooooo.",
    ".oyyyyyyyyyyyyo.", ".oooooooooooooo.", ".offffffffffffo.", ".offffffffffffo.",
    ".offffffffffffo.", ".offffffffffffo.", ".offffffffffffo.", ".offffffffffffo.",
    ".offffffffffffo.", ".oooooooooooooo.", "................", "................",
};

constexpr COLORREF HouseColor(char key)
{
    switch (key) {
    case 'r': return RGB(0xC0, 0x39, 0x2B);
    case 'c': return RGB(0x7F, 0x4A, 0x2A);
    case 'w': return RGB(0xE8, 0xD0, 0xA0);
    case 'n': return RGB(0x5D, 0xAD, 0xE2);
    case 'd': return RGB(0x8B, 0x5A, 0x2B);
    default: return pixelart::kTransparent;
    }
}

constexpr COLORREF PageColor(char key)
{
    switch (key) {
    case 'o': return RGB(0x60, 0x70, 0x80);
    case 'w': return RGB(0xFF, 0xFF, 0xFF);
    case 'g': return RGB(0xD0, 0xD8, 0xE0);
    default: return pixelart::kTransparent;
    }
}

constexpr COLORREF FolderColor(char key)
{
    switch (key) {
    case 'o': return RGB(0xB0, 0x80, 0x20);
    case 'y': return RGB(0xE8, 0xB8, 0x40);
    case 'f': return RGB(0xF8, 0xD8, 0x70);
    default: return pixelart::kTransparent;
    }
}

constexpr auto houseDib = pixelart::MakePackedDib<32, side>(houseArt, HouseColor);
constexpr auto pageDib = pixelart::MakePackedDib<32, side>(pageArt, PageColor);
constexpr auto folderDib = pixelart::MakePackedDib<32, side>(folderArt, FolderColor);

}  // namespace

AFX_RESOURCE(RT_GROUP_ICON, MAKEINTRESOURCEW(IDI_WEB_SITE), houseDib.data(), static_cast<DWORD>(houseDib.size()))
AFX_RESOURCE(RT_GROUP_ICON, MAKEINTRESOURCEW(IDI_PAGE), pageDib.data(), static_cast<DWORD>(pageDib.size()))
AFX_RESOURCE(RT_GROUP_ICON, MAKEINTRESOURCEW(IDI_FOLDER), folderDib.data(), static_cast<DWORD>(folderDib.size()))
