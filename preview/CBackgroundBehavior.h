// The background behaviour: paints a copy of the host's pixels, captured by the renderer, into
// the element's bounds below the element's content.
#pragma once

#include "gdi/CDC.h"
#include "preview/CElementBehavior.h"

class CBackgroundBehavior : public CElementBehavior {
public:
    CBackgroundBehavior();
    ~CBackgroundBehavior() override;

    // Copies the captured pixels from (0, 0) to (left, top), right - left by bottom - top.
    void PaintBehavior(LONG left, LONG top, LONG right, LONG bottom, HDC hdc) override;
    // Gives up the capture: the earlier bitmap selected back, the context and the capture deleted.
    void DropBackground();

    CDC m_BackgroundDC;   // memory context holding the capture; no handle before the first capture
    HBITMAP m_OldBitmap;  // the context's bitmap before the capture was selected in
};
