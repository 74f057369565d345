// The text style of one kind of text in a panel.
#pragma once

#include "base/CObject.h"
#include "base/CString.h"

class CFontStyle : public CObject {
    DECLARE_SERIAL(CFontStyle)

public:
    CFontStyle();
    CFontStyle(const CFontStyle& other);
    // Copies all eight fields, the spare ones included.
    CFontStyle& operator=(const CFontStyle& other);
    CFontStyle& operator=(CFontStyle&& other) noexcept;
    ~CFontStyle() override;

    // Writes or reads the text-style record.
    void Serialize(CArchive& archive) override;

    COLORREF m_Color = RGB(0, 0, 0);
    int m_SpareValue = -1;
    CString m_FontFamily = u"Arial";  // written into the style sheet unchanged
    int m_FontSize = 12;              // points
    BOOL m_Bold = FALSE;
    BOOL m_Italic = FALSE;
    BOOL m_Underline = FALSE;
    BOOL m_SpareFlag = FALSE;
};
