/*
 * Makes fonts from a full description or from a point size, both ending in one creation call that
 * attaches the handle.
 */
#include "gdi/CFont.h"

#include "gdi/AfxGdi.h"

#include "base/WinMath.h"

#include <algorithm>
#include <cstdlib>
#include <string>

CFont* CFont::FromHandle(HFONT h)
{
    return static_cast<CFont*>(CGdiObject::FromHandle(h));
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* font)
{
    return Attach(::CreateFontIndirect(font));
}

BOOL CFont::CreatePointFont(int pointSize, LPCWSTR faceName)
{
    LOGFONTW font{};
    font.lfCharSet = DEFAULT_CHARSET;
    // There are 720 tenths of a point in an inch: size 120 at 96 dots per inch gives 96 * 120 /
    // 720 = 16. The minus sign asks for character height, not cell height.
    font.lfHeight = -std::abs(MulDiv(AfxGetScreenDpi(), pointSize, 720));
    if (faceName != nullptr) {
        // Leaves the last element of the zeroed array alone, so a long name is cut but still
        // terminated.
        const auto length = std::min<std::size_t>(std::char_traits<char16_t>::length(faceName), LF_FACESIZE - 1);
        std::char_traits<char16_t>::copy(font.lfFaceName, faceName, length);
    }
    return CreateFontIndirect(&font);
}

int CFont::GetLogFont(LOGFONTW* font) const
{
    return GetObject(sizeof(LOGFONTW), font);
}
