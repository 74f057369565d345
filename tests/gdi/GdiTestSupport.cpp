/*
 * Gives the drawing tests a fixture, a white off-screen canvas, a scoped font and readable texts
 * for colours and rectangles. The fixture compares the number of live graphics objects before and
 * after each test, so a leaked handle fails the test that made it. Canvas and TestFont therefore
 * delete what they create in their destructors, which run when the test body ends, before TearDown
 * counts.
 */
#include "GdiTestSupport.h"

#include "gdi/CDC.h"
#include "gdi/CGdiObject.h"

#include <algorithm>
#include <cstdio>

std::string ColorText(COLORREF color)
{
    // CLR_INVALID has all bits set, so without this case it would print as RGB(255,255,255), just
    // like white.
    if (color == CLR_INVALID) {
        return "CLR_INVALID";
    }
    char text[32];
    std::snprintf(text, sizeof text, "RGB(%d,%d,%d)", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

std::string RectText(const RECT& rect)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%d,%d)-(%d,%d)", rect.left, rect.top, rect.right, rect.bottom);
    return text;
}

void GdiTest::SetUp()
{
    m_liveAtStart = AfxLiveGdiObjectCount();
}

void GdiTest::TearDown()
{
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
    // The density is global, so a changed value would carry over into the next test.
    AfxSetScreenDpi(96);
    EXPECT_EQ(AfxLiveGdiObjectCount(), m_liveAtStart) << "graphics objects were left undeleted";
}

Canvas::Canvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_dc(CreateCompatibleDC(nullptr)),
      m_bitmap(CreateCompatibleBitmap(m_dc, width, height)),
      m_previous(SelectObject(m_dc, m_bitmap))
{
    const RECT all = {0, 0, width, height};
    FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

Canvas::~Canvas()
{
    // The bitmap must leave the context first, since a selected one cannot be deleted.
    SelectObject(m_dc, m_previous);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

RECT Canvas::InkBounds(COLORREF background) const
{
    // The bounds start inside out, so the first ink pixel sets all four sides. A lone pixel at (3,
    // 2) gives (3,2)-(4,3), and no ink at all gives an empty rectangle.
    RECT ink = {m_width, m_height, 0, 0};
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (At(x, y) != background) {
                ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x + 1),
                       std::max<LONG>(ink.bottom, y + 1)};
            }
        }
    }
    return ink.right > ink.left ? ink : RECT{0, 0, 0, 0};
}

int Canvas::Count(COLORREF color) const
{
    int count = 0;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            count += At(x, y) == color ? 1 : 0;
        }
    }
    return count;
}

TestFont::TestFont(const char16_t* face, LONG height, LONG weight)
{
    LOGFONTW description{};
    description.lfHeight = height;
    description.lfWeight = weight;
    // The copy omits the terminating null, which the zeroed structure supplies, so the name must
    // be shorter than lfFaceName.
    std::char_traits<char16_t>::copy(description.lfFaceName, face, std::char_traits<char16_t>::length(face));
    m_font = CreateFontIndirectW(&description);
}

TestFont::~TestFont()
{
    DeleteObject(m_font);
}

// The font configuration library keeps a few blocks of its parsed configuration for the whole
// process without a pointer the leak checker can follow; they are its own, not the program's.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
