// Screenshots of an X server as xwd writes them: a big-endian header of 25 numbers, the window's
// name, a colour table, then the pixels. Only the true-colour Z pixmaps of 24 and 32 bits per
// pixel that a server of depth 24 gives are read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct XwdPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

// The picture in the bytes of an xwd file; false with error set when they hold no picture that
// can be read.
bool DecodeXwd(std::string_view bytes, XwdPicture& picture, std::string& error);
