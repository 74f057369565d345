// Shared helpers of the graphics tests: a leak-checking fixture and a small drawing canvas.
#pragma once

#include "gdi/AfxGdi.h"

#include <gtest/gtest.h>

#include <string>

// "RGB(r,g,b)", or "CLR_INVALID": compare these for readable failures.
std::string ColorText(COLORREF color);
std::string RectText(const RECT& rect);

// Every test leaves as many live graphics objects as it found, and the screen at 96 dpi.
class GdiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    int m_liveAtStart = 0;
};

// A memory context with a white bitmap selected; both are freed with the canvas.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC Dc() const { return m_dc; }
    HBITMAP Bitmap() const { return m_bitmap; }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }
    // The smallest rectangle holding every pixel that is not the background colour; empty if none.
    RECT InkBounds(COLORREF background = RGB(255, 255, 255)) const;
    int Count(COLORREF color) const;

private:
    int m_width;
    int m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_previous;
};

// A font made from a face and a character height in pixels; deleted with the object.
class TestFont {
public:
    TestFont(const char16_t* face, LONG height, LONG weight = FW_NORMAL);
    ~TestFont();
    TestFont(const TestFont&) = delete;
    TestFont& operator=(const TestFont&) = delete;

    HFONT Handle() const { return m_font; }

private:
    HFONT m_font;
};
