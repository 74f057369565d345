// One panel of the element: texts, icon, link, two spare colours and strings, a feature list.
#pragma once

#include "base/CArray.h"
#include "base/CObject.h"
#include "base/CString.h"
#include "base/CStringArray.h"

class CProduct : public CObject {
    DECLARE_SERIAL(CProduct)

public:
    CProduct();
    CProduct(const CProduct& other);
    ~CProduct() override;
    CProduct& operator=(const CProduct& other);

    // Writes or reads the panel record.
    void Serialize(CArchive& archive) override;

    CString m_Title;
    CString m_Description;  // may hold CR LF line breaks
    CString m_Date;
    CString m_Icon;        // icon font name without the "fa-" prefix; empty for none
    CString m_ButtonText;  // empty means no button
    CString m_Url;
    COLORREF m_Color = RGB(0xFF, 0xFF, 0xFF);
    COLORREF m_IconColor = RGB(0x26, 0x5A, 0x88);
    CString m_Spare1;
    CString m_Spare2;
    CStringArray m_Features;
};

// Each panel writes or reads its panel record; a panel's bytes are not its record. Declared with
// the class, so that no file that holds panels in an array archives them as bytes.
template <>
void AFXAPI SerializeElements<CProduct>(CArchive& ar, CProduct* pElements, INT_PTR nCount);

// Fewest bytes of a panel record, so that a count larger than the data can hold is refused.
template <>
ULONGLONG AFXAPI SerializedElementMinBytes<CProduct>();
