/*
 * Tests for the graphics library once per newly constructed holder and keeps only the answer,
 * which copies take over; the destructor consults it before clearing the image.
 */
#include "controls/CImageHolder.h"

#include "base/WinModule.h"

namespace {

// Loads the library by name and frees it again at once.
BOOL GdiPlusLoads()
{
    HMODULE library = LoadLibraryW(u"GDIPLUS.DLL");
    if (library == nullptr)
        return FALSE;
    // Gives back the reference just taken, so the probe does not keep the library loaded.
    FreeLibrary(library);
    return TRUE;
}

}  // namespace

CImageHolder::CImageHolder()
{
    m_bGdiPlusPresent = GdiPlusLoads();
}

CImageHolder::CImageHolder(const CImageHolder& other)
    : CPictureHolder(other), m_bGdiPlusPresent(other.m_bGdiPlusPresent), m_strText(other.m_strText)
{}

CImageHolder& CImageHolder::operator=(const CImageHolder& other)
{
    CPictureHolder::operator=(other);
    m_bGdiPlusPresent = other.m_bGdiPlusPresent;
    m_strText = other.m_strText;
    return *this;
}

CImageHolder::~CImageHolder()
{
    if (m_bGdiPlusPresent && !m_image.IsNull())
        m_image.Destroy();
}
