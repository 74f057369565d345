// The element's properties sheet: the Panels and Style pages on copies of the element's panels
// and style settings, copied back only when the sheet ends with OK.
#include "element/CCorvaneExtension.h"

#include "editor/CVendrelPage1.h"
#include "editor/CVendrelPage2.h"
#include "editor/StyleSettingsCopy.h"

#include "win/afx/CPropertySheet.h"

namespace {

void CopyPanels(const CProductArray& from, CProductArray& to)
{
    to.SetSize(from.GetSize());
    for (INT_PTR i = 0; i < from.GetSize(); ++i) {
        to[i] = from[i];
    }
}

}  // namespace

void CCorvaneExtension::Properties(HWND parent)
{
    CPropertySheet sheet(u"Vendrel", CWnd::FromHandle(parent), 0);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
    CVendrelPage1 panelsPage;
    CVendrelPage2 stylePage;
    panelsPage.m_psp.dwFlags |= PSP_HASHELP;
    stylePage.m_psp.dwFlags |= PSP_HASHELP;
    sheet.AddPage(&panelsPage);
    sheet.AddPage(&stylePage);

    panelsPage.m_SiteStructure = &m_SiteStructure;
    CopyPanels(m_Panels, panelsPage.m_Panels);
    CopyStyleSettings(*this, stylePage);
    if (sheet.DoModal() != IDOK) {
        return;
    }
    CopyPanels(panelsPage.m_Panels, m_Panels);
    CopyStyleSettings(stylePage, *this);
    m_Preview.LoadHtml(GetInlineFrameHTML());
}
