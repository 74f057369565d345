// Shared helpers of the preview tests: a pixel canvas and fixtures with COM (and a browser).
#pragma once

#include "gdi/CDC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace previewtest {

// A memory device context with a bitmap of its own, freed with the canvas.
class PixelCanvas {
public:
    PixelCanvas(int width, int height);
    ~PixelCanvas();
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;

    CDC* Dc() { return &m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    COLORREF At(int x, int y) const { return m_dc.GetPixel(x, y); }
    // Stripes of colours that no page of the tests paints.
    void FillPattern();
    void Fill(COLORREF color);
    std::vector<COLORREF> Pixels() const;
    // The smallest rectangle holding every pixel of the colour; empty when there is none.
    RECT BoundsOf(COLORREF color) const;
    // Writes the canvas next to the test binary, to look at after a failure.
    void Save(const std::string& name) const;

private:
    int m_width;
    int m_height;
    CDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

std::string RectText(const RECT& rect);

// COM initialised for every test; the screen back at 96 dpi after each.
class ComTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// As ComTest, skipped where no browser can be found.
class BrowserTest : public ComTest {
protected:
    void SetUp() override;
};

// Chromium's own picture of the page at width x height, for comparison; false when it fails.
bool ReferenceScreenshot(const std::string& html, int width, int height, PixelCanvas& canvas);

}  // namespace previewtest
