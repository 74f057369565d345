// Holder of one picture and its image object. Holders only reserve their place in their
// owners: none is ever filled or drawn.
#pragma once

#include "controls/CImage.h"

#include "base/CString.h"
#include "com/CPictureHolder.h"

class CImageHolder : public CPictureHolder {
public:
    // No picture, an empty image and text; probes whether the graphics library is present.
    CImageHolder();
    // A copy shares the picture and takes the probe result and the text; its image is its own.
    CImageHolder(const CImageHolder& other);
    CImageHolder& operator=(const CImageHolder& other);
    virtual ~CImageHolder();

    // TRUE when the graphics library could be loaded when the holder was made.
    BOOL IsGdiPlusPresent() const { return m_bGdiPlusPresent; }

private:
    CImage m_image;
    BOOL m_bGdiPlusPresent = FALSE;
    CString m_strText;
};
