/*
 * Copies and archives one panel. A record is a version number, the texts, the two colours and last
 * the feature list, and reading has to follow exactly the order of writing.
 */
#include "element/CProduct.h"

#include "base/CArchive.h"

namespace {

constexpr int panelRecordVersion = 100;

}  // namespace

CProduct::CProduct() = default;

CProduct::CProduct(const CProduct& other) : CObject()
{
    *this = other;
}

CProduct::~CProduct() = default;

CProduct& CProduct::operator=(const CProduct& other)
{
    if (this == &other) {
        return *this;
    }
    m_Title = other.m_Title;
    m_Description = other.m_Description;
    m_Date = other.m_Date;
    m_Icon = other.m_Icon;
    m_ButtonText = other.m_ButtonText;
    m_Url = other.m_Url;
    m_Color = other.m_Color;
    m_IconColor = other.m_IconColor;
    m_Spare1 = other.m_Spare1;
    m_Spare2 = other.m_Spare2;
    m_Features.Copy(other.m_Features);
    return *this;
}

void CProduct::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive << panelRecordVersion;
        // This order differs from the declaration order in the class: button text and icon come
        // before the date, and the URL follows the spare strings.
        archive << m_Title << m_Description << m_ButtonText << m_Icon << m_Date << m_Spare1 << m_Spare2 << m_Url;
        archive << m_Color << m_IconColor;
    } else {
        int version = 0;
        archive >> version;  // any version reads the same way
        archive >> m_Title >> m_Description >> m_ButtonText >> m_Icon >> m_Date >> m_Spare1 >> m_Spare2 >> m_Url;
        archive >> m_Color >> m_IconColor;
    }
    // Shared by both directions, so the list must stay after the branch that handles the other
    // fields.
    m_Features.Serialize(archive);
}
