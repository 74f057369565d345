// The toolbar picture of the element, 16 by 16 pixels: a vertical ruler with two round badges
// and a panel beside each, drawn as character art and compiled into a 24-bit device-independent
// bitmap resource.
#include "resources/PixelArt.h"
#include "resources/ResourceIds.h"

#include "base/Types.h"
#include "base/WinResource.h"

namespace {

constexpr int side = 16;

// '.' background, 'r' ruler, 'b' badge, 'w' icon in the badge, 'p' panel.
constexpr const char* art[side] = {
    ".......rr.......", "......bbbb.pppp.", ".....bbwwbbpppp.", ".....bbwwbbpppp.",
    "......bbbb.pppp.", ".......rr..pppp.", ".......rr.......", ".......rr.......",
    ".......rr.......", ".pppp.bbbb......", ".ppppbbwwbb.....", ".ppppbbwwbb.....",
    ".pppp.bbbb......", ".pppp..rr.......", ".......rr.......", ".......rr.......",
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

constexpr auto toolbarDib = pixelart::MakePackedDib<24, side>(art, ColorOf);

}  // namespace

AFX_RESOURCE(RT_BITMAP, MAKEINTRESOURCEW(IDB_TOOLBAR), toolbarDib.data(), static_cast<DWORD>(toolbarDib.size()))
