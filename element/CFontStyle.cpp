/*
 * Copies and archives one text style. The copy constructor and both assignments end in
 * AssignFields, so a new field has to be added there as well as in both branches of Serialize.
 */
#include "element/CFontStyle.h"

#include "base/CArchive.h"

#include <utility>

namespace {

// Copies every field; the family string is moved when the source is about to go.
template <class Source>
void AssignFields(CFontStyle& target, Source&& source)
{
    target.m_Color = source.m_Color;
    target.m_SpareValue = source.m_SpareValue;
    // Inside this function the named source is an lvalue, so without the forward a move assignment
    // would copy the family string too.
    target.m_FontFamily = std::forward<Source>(source).m_FontFamily;
    target.m_FontSize = source.m_FontSize;
    target.m_Bold = source.m_Bold;
    target.m_Italic = source.m_Italic;
    target.m_Underline = source.m_Underline;
    target.m_SpareFlag = source.m_SpareFlag;
}

}  // namespace

CFontStyle::CFontStyle() = default;

CFontStyle::CFontStyle(const CFontStyle& other) : CObject()
{
    *this = other;
}

CFontStyle::~CFontStyle() = default;

CFontStyle& CFontStyle::operator=(const CFontStyle& other)
{
    AssignFields(*this, other);
    return *this;
}

CFontStyle& CFontStyle::operator=(CFontStyle&& other) noexcept
{
    AssignFields(*this, std::move(other));
    return *this;
}

void CFontStyle::Serialize(CArchive& archive)
{
    // The record carries no version number or field names, so both branches must keep the same
    // fields in the same order.
    if (archive.IsStoring()) {
        archive << m_Color << m_SpareValue << m_FontFamily << m_FontSize << m_Bold << m_Italic << m_Underline
                << m_SpareFlag;
    } else {
        archive >> m_Color >> m_SpareValue >> m_FontFamily >> m_FontSize >> m_Bold >> m_Italic >> m_Underline >>
            m_SpareFlag;
    }
}
