// The "Style" page of the element's properties sheet: a working copy of every style setting
// and of the four text styles, shown as the items of a property grid; every edit and reset in
// the grid goes straight into the copy.
#pragma once

#include "editor/CPropertyGridCtrl.h"
#include "element/CFontStyle.h"

#include "base/CString.h"
#include "gdi/WinGdi.h"
#include "win/afx/CPropertyPage.h"

class CExtGridCellFontComboBox;
class CExtPropertyItem;
class CExtPropertyStore;

class CVendrelPage2 : public CPropertyPage {
    DECLARE_DYNCREATE(CVendrelPage2)

public:
    CVendrelPage2();
    // Deletes the store (with its categories and values) first, then the grid control.
    ~CVendrelPage2() override;

    // Builds the store on the first call, from the page's settings; later calls return it.
    CExtPropertyStore* BuildPropertyStore();
    // The "Font Family" value of the category: the installed TrueType families, sorted, with
    // the current family selected (else "Arial", else none); free text allowed.
    void AddFontFamilyProperty(CExtPropertyItem* pCategory, LPCWSTR strCurrentFamily);
    // The "Font Size" value of the category: the 26 sizes, the current one selected if listed.
    void AddFontSizeProperty(CExtPropertyItem* pCategory, int nCurrentSize);
    // Copies the value of an edited or reset item into its member; TRUE for the items whose
    // value is an integer and for "Link Target".
    bool OnPropertyChanged(CExtPropertyItem* pItem);

    COLORREF m_RulerColor = 0;
    int m_RulerWidth = 0;
    int m_TextAlign = 0;  // 0 left, 1 center, 2 right
    COLORREF m_PanelBackground = 0;
    COLORREF m_PanelBorderColor = 0;
    int m_PanelBorderRadius = 0;
    COLORREF m_ButtonBackground = 0;
    COLORREF m_BadgeColor = 0;
    COLORREF m_BadgeBackground = 0;
    COLORREF m_BadgeBorderColor = 0;
    int m_BadgeBorderWidth = 0;
    int m_BadgeSize = 0;
    int m_IconSize = 0;
    int m_RulerMargin = 0;
    int m_TitleMargin = 0;
    int m_DescriptionMargin = 0;
    int m_DateMargin = 0;
    int m_ButtonMargin = 0;
    COLORREF m_ShadowColor = 0;
    int m_ShadowOffsetX = 0;
    int m_ShadowOffsetY = 0;
    int m_ShadowBlur = 0;
    int m_ShadowAlpha = 0;
    CFontStyle m_DescriptionStyle;
    CFontStyle m_ButtonStyle;
    CFontStyle m_DateStyle;
    CFontStyle m_TitleStyle;
    int m_Breakpoint = 0;
    int m_PanelPadding = 0;
    int m_ButtonPaddingH = 0;
    int m_ButtonPaddingV = 0;
    int m_ButtonBorderRadius = 0;
    CString m_MonetarySymbol;  // no item: passes through the sheet
    CString m_LinkTarget;
    int m_Layout = 0;  // no item: passes through the sheet
    CExtPropertyStore* m_PropertyStore = nullptr;
    CPropertyGridCtrl m_PropertyGrid;

protected:
    DECLARE_MESSAGE_MAP()
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnHelp();

private:
    CFontStyle* StyleOfCategory(const CString& category);
    void TakeStyleValue(CExtPropertyItem* pItem, const CString& name, const CString& category);
    void AddGeneralItems(CExtPropertyItem* pCategory);
    void AddButtonItems(CExtPropertyItem* pCategory);
    void AddTextStyleItems(CExtPropertyItem* pCategory, const CFontStyle& style, LPCWSTR marginDescription,
                           int nMargin);
    void AddShadowItems(CExtPropertyItem* pCategory);
};

// The font enumeration callback that fills a font-family cell (lParam); returns 1 always.
int CALLBACK EnumFontFamilyProc(const LOGFONTW* pLogFont, const TEXTMETRICW* pMetrics, DWORD dwFontType, LPARAM lParam);
