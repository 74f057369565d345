// The element object and the host's interface to it: every setting of one vendrel, its panels,
// text styles, site structure, publishing folders and preview renderer.
#pragma once

#include "base/CArray.h"
#include "base/CRect.h"
#include "base/CString.h"
#include "base/CStringArray.h"
#include "controls/CImageHolder.h"
#include "element/CFontStyle.h"
#include "element/CXmlDocument.h"
#include "element/ProductList.h"
#include "preview/CHtmlPreview.h"
#include "win/core/WinUser.h"

class CArchive;

class AFX_EXPORT CCorvaneExtension {
public:
    CCorvaneExtension();
    CCorvaneExtension(const CCorvaneExtension&) = delete;
    CCorvaneExtension& operator=(const CCorvaneExtension&) = delete;

    // The host calls these through the virtual table: their order is part of the interface.
    virtual ~CCorvaneExtension();
    virtual int GetVersion();
    // Paints the preview into the rectangle of the device context.
    virtual void Draw(HDC dc, const RECT* rect);
    // Runs the properties sheet.
    virtual void Properties(HWND parent);
    // Published markup with the placeholder "$ID$"; the argument is not used.
    virtual CString GetHtml(LPCWSTR text);
    virtual CString GetHeaderHtml();
    virtual int UseDIV();
    virtual void Move(const RECT* rect);
    // Stores or loads the element's record.
    virtual void Serialize(CArchive& archive);
    virtual int GetDisplayMode();
    virtual void GetMinimumSize(int& width, int& height);
    virtual CString GetBkColor();
    virtual CString GetBkImage();
    virtual CString GetUniqueName();
    virtual void SetUniqueName(LPCWSTR name);
    virtual void SetSiteStructure(LPCWSTR xml);
    virtual void SetID(int id);
    virtual int GetAssetCount();
    virtual int GetURLCount();
    virtual CString GetAssetFileName(int index);
    virtual void SetAssetFileName(int index, LPCWSTR fileName);
    virtual CString GetStartofPageHTML();
    virtual int IncludePngFix();
    virtual CString GetURL(int index);
    virtual void SetURL(int index, LPCWSTR url);
    virtual CString GetDocumentReadyScript();
    // Adds the files the published page needs.
    virtual void IncludeResource(CStringArray& list);
    virtual CString GetTheme();
    // Keeps a copy of the host's "extension|folder" table.
    virtual void SetPublishFolders(CStringArray& table);
    virtual void SetRootFolder(LPCWSTR folder);
    virtual void SetSharedFolder(LPCWSTR folder);
    virtual void SetStyleSheet(LPCWSTR styleSheet);
    virtual CString GetBeginOfBodyHTML();
    virtual CString GetEndOfBodyHTML();
    // Published style sheet with the placeholder "$ID$".
    virtual CString GetCSS();
    // Adds the font families the published page needs.
    virtual void IncludeFonts(CStringArray& list);
    virtual int CopyFiles(LPCWSTR source, LPCWSTR destination);

    // The publishing sub-folder for the file's extension, lower-cased, or empty.
    CString GetPublishSubFolder(LPCWSTR fileName);
    // GetPublishSubFolder with a trailing backslash, after creating it under the root.
    CString PrepareImagesFolder(LPCWSTR rootFolder, LPCWSTR fileName);

    CArray<CImageHolder, CImageHolder&> m_Images;  // never filled, not stored
    CXmlDocument m_SiteStructure;
    int m_SpareValue = 0;
    CFontStyle m_TitleStyle;
    CFontStyle m_DescriptionStyle;
    CFontStyle m_DateStyle;
    CFontStyle m_ButtonStyle;
    CFontStyle m_SpareStyle;
    int m_RulerMargin = 0;
    int m_TitleMargin = 0;
    int m_DescriptionMargin = 0;
    int m_DateMargin = 0;
    int m_ButtonMargin = 0;
    CString m_SpareText;
    CProductArray m_Panels;
    CStringArray m_SpareList;
    int m_PanelPadding = 0;
    int m_TextAlign = 0;  // 0 left, 1 center, 2 right, 3 justify
    CRect m_Rect;
    int m_Breakpoint = 0;  // page width at or below which the panels stand in one column
    int m_Layout = 0;
    int m_ID = 0;
    COLORREF m_RulerColor = 0;
    int m_RulerWidth = 0;
    COLORREF m_ButtonBackground = 0;
    COLORREF m_PanelBackground = 0;
    COLORREF m_PanelBorderColor = 0;
    COLORREF m_BadgeColor = 0;
    COLORREF m_BadgeBackground = 0;
    COLORREF m_BadgeBorderColor = 0;
    int m_BadgeBorderWidth = 0;
    int m_BadgeSize = 0;
    int m_IconSize = 0;
    int m_ButtonPaddingH = 0;
    int m_ButtonPaddingV = 0;
    COLORREF m_ShadowColor = 0;
    int m_ShadowOffsetX = 0;
    int m_ShadowOffsetY = 0;
    int m_ShadowBlur = 0;
    int m_ShadowAlpha = 0;  // 0 to 255
    CString m_MonetarySymbol;
    CString m_LinkTarget;  // target of the button links; empty for none
    int m_PanelBorderRadius = 0;
    int m_ButtonBorderRadius = 0;
    CStringArray m_PublishFolders;
    CHtmlPreview m_Preview;
    CString m_FontAwesomeCss;  // the host's icon font style sheet, read on first use

protected:
    // The complete preview page: fixed rules, style sheet, icon font rules and markup.
    CString GetInlineFrameHTML();
    // Default settings; appends the three sample panels.
    void SetDefaults();
};
