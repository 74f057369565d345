/*
 * Implements the element's side of the host interface. The constructor fills in default styles and
 * three sample panels, then loads the element's HTML into a preview object that Draw paints into
 * the host's rectangle. Move, SetSiteStructure and SetID hand host data to members, while many of
 * the remaining hooks return fixed values or ignore their arguments.
 */
#include "element/CCorvaneExtension.h"

#include "gdi/CDC.h"

namespace {

constexpr int interfaceVersion = 9;

struct SamplePanel {
    const WCHAR* title;
    const WCHAR* icon;
};

constexpr SamplePanel samplePanels[] = {
    {u"Heading 1", u"apple"},
    {u"Heading 2", u"windows"},
    {u"Heading 3", u"linux"},
};

constexpr const WCHAR* sampleDescription =
    u"Lorem ipsum dolor sit amet, consectetur adipisicing elit. Saepe, eaque amet deleniti hic quas qui "
    u"cumque delectus aliquid, eius quia quod, quae, aliquam aspernatur facilis.";

constexpr const WCHAR* sampleFeatures[] = {u"Feature 1", u"Feature 2", u"Feature 3", u"Feature 4", u"Feature 5"};

constexpr COLORREF white = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF badgeBlue = RGB(0x46, 0xA4, 0xDA);

// Sets just three fields. Family, bold, italic and underline keep what the CFontStyle already
// holds, which is why the title's bold is set separately.
void SetStyle(CFontStyle& style, COLORREF color, int size, BOOL spareFlag)
{
    style.m_Color = color;
    style.m_FontSize = size;
    style.m_SpareFlag = spareFlag;
}

}  // namespace

CCorvaneExtension::CCorvaneExtension()
{
    // Runs before GetInlineFrameHTML is called, so the settings and sample panels are already in
    // place at that point.
    SetDefaults();
    m_SpareValue = 0;
    m_Preview.LoadHtml(GetInlineFrameHTML());
}

CCorvaneExtension::~CCorvaneExtension() = default;

// Appends the sample panels to m_Panels without emptying it, so it expects a list with no panels
// yet.
void CCorvaneExtension::SetDefaults()
{
    m_ID = 0;
    m_Layout = 0;
    m_TextAlign = 0;

    // The default sizes 14 and 10 are both in the Style page's font size list, so they appear
    // there as selected entries.
    SetStyle(m_TitleStyle, white, 14, TRUE);
    m_TitleStyle.m_Bold = TRUE;
    SetStyle(m_DescriptionStyle, white, 10, FALSE);
    SetStyle(m_DateStyle, white, 10, TRUE);
    SetStyle(m_ButtonStyle, badgeBlue, 10, TRUE);

    // The numeric defaults from here on lie within the ranges that the Style page offers; the
    // badge size of 50, for instance, is within 0 to 999.
    m_RulerMargin = 8;
    m_TitleMargin = 0;
    m_DescriptionMargin = 20;
    m_DateMargin = 0;
    m_ButtonMargin = 20;
    m_PanelPadding = 20;
    m_RulerColor = RGB(0xAF, 0xDC, 0xF8);
    m_RulerWidth = 3;
    m_ButtonBackground = white;
    m_PanelBackground = RGB(0x70, 0xC0, 0xEC);
    m_PanelBorderColor = RGB(0x70, 0xC0, 0xC4);
    m_BadgeColor = white;
    m_BadgeBackground = badgeBlue;
    m_BadgeBorderColor = RGB(0xAF, 0xDC, 0xF8);
    m_BadgeBorderWidth = 3;
    m_BadgeSize = 50;
    m_IconSize = 24;
    m_ButtonPaddingH = 10;
    m_ButtonPaddingV = 6;
    m_PanelBorderRadius = 4;
    m_ButtonBorderRadius = 0;
    m_MonetarySymbol = u"$";
    m_Breakpoint = 480;

    // One object serves all three samples: the features are added once, before the loop, and each
    // pass overwrites the remaining fields. Adding them inside the loop would pile them up from
    // panel to panel.
    CProduct panel;
    for (const WCHAR* feature : sampleFeatures) {
        panel.m_Features.Add(feature);
    }
    for (const SamplePanel& sample : samplePanels) {
        panel.m_Title = sample.title;
        panel.m_Icon = sample.icon;
        panel.m_Description = sampleDescription;
        panel.m_Date = u"28/03/2018";
        panel.m_ButtonText = u"Read more";
        panel.m_Url.Empty();
        m_Panels.Add(panel);
    }

    m_ShadowColor = RGB(0, 0, 0);
    m_ShadowOffsetX = 0;
    m_ShadowOffsetY = 0;
    m_ShadowBlur = 0;
    m_ShadowAlpha = 44;
}

int CCorvaneExtension::GetVersion()
{
    return interfaceVersion;
}

void CCorvaneExtension::Draw(HDC dc, const RECT* rect)
{
    CRect bounds(rect);
    // Swaps reversed edges: a left of 200 and a right of 100 become 100 and 200.
    bounds.NormalizeRect();
    // FromHandle wraps the host's device context without taking ownership, so nothing is released
    // here.
    m_Preview.Draw(CDC::FromHandle(dc), &bounds);
}

void CCorvaneExtension::Move(const RECT* rect)
{
    // Keeps a copy, so the host's rectangle need not outlive the call; the pointer must not be
    // null.
    m_Rect = *rect;
}

void CCorvaneExtension::SetSiteStructure(LPCWSTR xml)
{
    m_SiteStructure.Parse(xml);
}

void CCorvaneExtension::SetID(int id)
{
    m_ID = id;
}

CString CCorvaneExtension::GetDocumentReadyScript()
{
    return CString();
}

// Hooks of the host interface that this element does not need.

CString CCorvaneExtension::GetHeaderHtml()
{
    return CString();
}
CString CCorvaneExtension::GetAssetFileName(int /*index*/)
{
    return CString();
}
CString CCorvaneExtension::GetURL(int /*index*/)
{
    return CString();
}
CString CCorvaneExtension::GetTheme()
{
    return CString();
}

int CCorvaneExtension::UseDIV()
{
    return 1;
}
int CCorvaneExtension::GetDisplayMode()
{
    return 1;
}
// Reports 1 without copying anything.
int CCorvaneExtension::CopyFiles(LPCWSTR /*source*/, LPCWSTR /*destination*/)
{
    return 1;
}

// Leaves both references untouched, so the caller keeps the width and height it passed in.
void CCorvaneExtension::GetMinimumSize(int& /*width*/, int& /*height*/) {}
void CCorvaneExtension::SetUniqueName(LPCWSTR /*name*/) {}
void CCorvaneExtension::SetAssetFileName(int /*index*/, LPCWSTR /*fileName*/) {}
void CCorvaneExtension::SetURL(int /*index*/, LPCWSTR /*url*/) {}
void CCorvaneExtension::SetRootFolder(LPCWSTR /*folder*/) {}
void CCorvaneExtension::SetSharedFolder(LPCWSTR /*folder*/) {}
void CCorvaneExtension::SetStyleSheet(LPCWSTR /*styleSheet*/) {}

CString CCorvaneExtension::GetBkColor()
{
    return CString();
}
CString CCorvaneExtension::GetBkImage()
{
    return CString();
}
// Empty whatever SetUniqueName was given, since that setter discards its argument.
CString CCorvaneExtension::GetUniqueName()
{
    return CString();
}
CString CCorvaneExtension::GetStartofPageHTML()
{
    return CString();
}
CString CCorvaneExtension::GetBeginOfBodyHTML()
{
    return CString();
}
CString CCorvaneExtension::GetEndOfBodyHTML()
{
    return CString();
}

// Agrees with GetAssetFileName, which has no name to give for any index.
int CCorvaneExtension::GetAssetCount()
{
    return 0;
}
// Likewise matches GetURL, which returns an empty string for every index.
int CCorvaneExtension::GetURLCount()
{
    return 0;
}
int CCorvaneExtension::IncludePngFix()
{
    return 0;
}
