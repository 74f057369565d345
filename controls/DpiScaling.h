// Lengths designed for 96 dots per inch, scaled for the screen's density. Densities within a
// tenth of 96 keep the designed lengths.
#pragma once

inline int ScaleForDpi(int value, int dpi)
{
    if (dpi == 96) {
        return value;
    }
    double factor = dpi / 96.0;
    if (factor < 1.1) {
        factor = 1.0;
    }
    return static_cast<int>(factor * value + 0.5);
}
