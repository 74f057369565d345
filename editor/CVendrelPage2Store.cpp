// The Style page's property store: six categories and fifty values built from the page's
// settings, and the font family and size lists.
#include "editor/CExtGridCellFontComboBox.h"
#include "editor/CVendrelPage2.h"
#include "editor/StylePropertyItems.h"

#include "gdi/CDC.h"
#include "grid/CExtPropertyCategory.h"
#include "grid/CExtPropertyStore.h"

#include <memory>

namespace {

// Listed in the order in which the font size list shows them. TakeStyleValue reads the size back
// from the entry's text, so a size can be inserted anywhere without changing the meaning of the
// others.
constexpr int kFontSizes[] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 20,
                              22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96};

// No item of the store has an "Automatic" button.
constexpr BOOL kNoAutomatic = 0;
// Fills the colour argument of the button that kNoAutomatic turns off.
constexpr COLORREF kNoAutomaticColor = 0xFFFFFFFF;

void AddColor(CExtPropertyItem* pCategory, LPCWSTR strName, LPCWSTR strDescription, COLORREF color)
{
    AddColorProperty(pCategory, strName, strDescription, color, kNoAutomatic, kNoAutomaticColor);
}

// Appends a category and returns it for filling. The unique_ptr keeps ownership until InsertChild
// has returned, so an exception before that frees the category; afterwards the store owns it and
// the returned pointer must not be deleted by the caller.
CExtPropertyItem* AddCategory(CExtPropertyStore* pStore, LPCWSTR strName)
{
    auto category = std::make_unique<CExtPropertyCategory>(strName);
    category->SetDescription(u"");
    pStore->InsertChild(category.get(), -1);
    return category.release();
}

}  // namespace

// The cells receive the member values as they are during the first call. Settings copied into the
// page later do not reach cells that already exist, so the page must be filled before OnInitDialog
// asks for the store.
CExtPropertyStore* CVendrelPage2::BuildPropertyStore()
{
    if (m_PropertyStore != nullptr) {
        return m_PropertyStore;
    }
    m_PropertyStore = new CExtPropertyStore;
    m_PropertyStore->SetName(u"Page");
    // The order of these calls is the order on screen, since OnInitDialog turns category sorting
    // off. The category names are also keys: StyleOfCategory and kMarginItems compare against
    // them, so "Title" here must stay equal to "Title" there.
    AddGeneralItems(AddCategory(m_PropertyStore, u"General"));
    AddButtonItems(AddCategory(m_PropertyStore, u"Button"));
    // Description, Date and Title share one routine and differ in the style, the margin and the
    // margin's description. The style is passed by reference and only read while the cells are
    // filled.
    AddTextStyleItems(AddCategory(m_PropertyStore, u"Description"), m_DescriptionStyle,
                      u"Specifies description margin.", m_DescriptionMargin);
    AddTextStyleItems(AddCategory(m_PropertyStore, u"Date"), m_DateStyle, u"Specifies date margin.", m_DateMargin);
    AddTextStyleItems(AddCategory(m_PropertyStore, u"Title"), m_TitleStyle, u"Specifies title margin.", m_TitleMargin);
    AddShadowItems(AddCategory(m_PropertyStore, u"Shadow"));
    return m_PropertyStore;
}

// Apart from "Margin", the names used here occur in no other category, which lets
// OnPropertyChanged find their members without looking at the category.
void CVendrelPage2::AddGeneralItems(CExtPropertyItem* pCategory)
{
    AddColor(pCategory, u"Badge Color", u"Specifies the color of the badge", m_BadgeColor);
    AddColor(pCategory, u"Badge Background Color", u"Specifies the background color of the badge", m_BadgeBackground);
    AddColor(pCategory, u"Badge Border Color", u"Specifies the border color of the badge", m_BadgeBorderColor);
    AddRangeProperty(pCategory, u"Badge Border Width", u"Specifies the width of the badge border.", m_BadgeBorderWidth,
                     0, 99);
    AddRangeProperty(pCategory, u"Badge Size", u"Specifies the size of the badge.", m_BadgeSize, 0, 999);
    AddRangeProperty(pCategory, u"Breakpoint", u"Specifies the breakpoint where vendrel switches to stacked mode.",
                     m_Breakpoint, 0, 9999);
    AddRangeProperty(pCategory, u"Icon Size", u"Specifies the size of the icon.", m_IconSize, 0, 999);
    // General has no entry in kMarginItems, so an edit of this item ends in m_RulerMargin. Its
    // upper limit is 999, while the margins of the other categories stop at 99.
    AddRangeProperty(pCategory, u"Margin", u"Specifies margin from the ruler.", m_RulerMargin, 0, 999);
    AddRangeProperty(pCategory, u"Padding", u"Specifies padding between items.", m_PanelPadding, 0, 99);
    AddColor(pCategory, u"Panel Background Color", u"Specifies the background color of the panel", m_PanelBackground);
    AddColor(pCategory, u"Panel Border Color", u"Specifies the border color of the panel", m_PanelBorderColor);
    AddRangeProperty(pCategory, u"Panel Border Radius", u"Specifies the border radius.", m_PanelBorderRadius, 0, 500);
    AddColor(pCategory, u"Ruler Color", u"Specifies the ruler color", m_RulerColor);
    AddRangeProperty(pCategory, u"Ruler Width", u"Specifies the width of the vertical ruler.", m_RulerWidth, 0, 99);
    // The position of an option is the value kept in m_TextAlign: 0 selects "left" and 2 selects
    // "right". Reordering the options would change the meaning of stored settings.
    AddIndexComboProperty(pCategory, u"Text Alignment", u"Specifies the alignment of the text.", u"left|center|right",
                          m_TextAlign);
}

// Button has its own routine because it mixes the text style with settings kept directly in the
// page, such as the padding, the border radius and the link target.
void CVendrelPage2::AddButtonItems(CExtPropertyItem* pCategory)
{
    AddColor(pCategory, u"Background Color", u"Specifies the text color", m_ButtonBackground);
    AddBoolProperty(pCategory, u"Bold", u"Specifies whether to use Bold style", m_ButtonStyle.m_Bold);
    AddRangeProperty(pCategory, u"Border Radius", u"Specifies the border radius.", m_ButtonBorderRadius, 0, 500);
    AddFontFamilyProperty(pCategory, m_ButtonStyle.m_FontFamily);
    AddFontSizeProperty(pCategory, m_ButtonStyle.m_FontSize);
    AddBoolProperty(pCategory, u"Italic", u"Specifies whether to use Italic style", m_ButtonStyle.m_Italic);
    // A target outside the four options, for example a frame name, is shown as typed text, and
    // OnPropertyChanged reads the text rather than an index, so such a value survives editing.
    AddTextComboProperty(pCategory, u"Link Target", u"Specifies target window for links.", u"_blank|_self|_parent|_top",
                         m_LinkTarget);
    AddRangeProperty(pCategory, u"Margin", u"Specifies button margin.", m_ButtonMargin, 0, 99);
    AddRangeProperty(pCategory, u"Padding (horizontal)", u"Specifies horizontal button padding.", m_ButtonPaddingH, 0,
                     99);
    AddRangeProperty(pCategory, u"Padding (vertical)", u"Specifies vertical button padding.", m_ButtonPaddingV, 0, 99);
    AddColor(pCategory, u"Text Color", u"Specifies the text color", m_ButtonStyle.m_Color);
    // Button is the one category that offers this item, although TakeStyleValue would accept it
    // for the other text styles too.
    AddBoolProperty(pCategory, u"Underline", u"Specifies whether to use Underline style", m_ButtonStyle.m_Underline);
}

// Adds the six items shared by the plain text categories. Their names repeat from category to
// category, so an edit is told apart by the parent's name: "Bold" under "Date" goes to
// m_DateStyle.
void CVendrelPage2::AddTextStyleItems(CExtPropertyItem* pCategory, const CFontStyle& style, LPCWSTR marginDescription,
                                      int nMargin)
{
    AddBoolProperty(pCategory, u"Bold", u"Specifies whether to use Bold style", style.m_Bold);
    AddFontFamilyProperty(pCategory, style.m_FontFamily);
    AddFontSizeProperty(pCategory, style.m_FontSize);
    AddBoolProperty(pCategory, u"Italic", u"Specifies whether to use Italic style", style.m_Italic);
    AddRangeProperty(pCategory, u"Margin", marginDescription, nMargin, 0, 99);
    AddColor(pCategory, u"Text Color", u"Specifies the text color", style.m_Color);
}

// None of these names occurs in another category, so the short "Color" is enough for kColorItems
// to find m_ShadowColor.
void CVendrelPage2::AddShadowItems(CExtPropertyItem* pCategory)
{
    AddRangeProperty(pCategory, u"Alpha", u"Specifies shadow opacity.", m_ShadowAlpha, 0, 255);
    AddRangeProperty(pCategory, u"Blur", u"Specifies shadow blur.", m_ShadowBlur, 0, 99);
    AddRangeProperty(pCategory, u"Offset X", u"Specifies horizontal offset.", m_ShadowOffsetX, 0, 99);
    AddRangeProperty(pCategory, u"Offset Y", u"Specifies vertical offset.", m_ShadowOffsetY, 0, 99);
    AddColor(pCategory, u"Color", u"Specifies the shadow color", m_ShadowColor);
}

void CVendrelPage2::AddFontFamilyProperty(CExtPropertyItem* pCategory, LPCWSTR strCurrentFamily)
{
    AddPropertyValue<CExtGridCellFontComboBox>(pCategory, u"Font Family", u"Specifies the font name",
                                               RUNTIME_CLASS(CExtGridCellFontComboBox),
                                               [&](CExtGridCellFontComboBox& cell) {
                                                   // Needs the page's window, which exists by the time
                                                   // OnInitDialog builds the store. The device context
                                                   // is held only for the enumeration.
                                                   CDC* pDC = GetDC();
                                                   // With a null face name EnumFontsW reports one font
                                                   // of each typeface. It calls back before it returns,
                                                   // so the address of the local reference can be
                                                   // passed as lParam.
                                                   EnumFontsW(pDC != nullptr ? pDC->GetSafeHdc() : nullptr, nullptr,
                                                              EnumFontFamilyProc, reinterpret_cast<LPARAM>(&cell));
                                                   ReleaseDC(pDC);
                                                   // The selection has to wait until the enumeration
                                                   // has filled the list; before that there is nothing
                                                   // to match.
                                                   if (cell.SelectString(strCurrentFamily) < 0) {
                                                       cell.SelectString(u"Arial");
                                                   }
                                               });
}

void CVendrelPage2::AddFontSizeProperty(CExtPropertyItem* pCategory, int nCurrentSize)
{
    AddPropertyValue<CExtGridCellComboBox>(pCategory, u"Font Size", u"Specifies the font size",
                                           RUNTIME_CLASS(CExtGridCellComboBox), [&](CExtGridCellComboBox& cell) {
                                               for (int size : kFontSizes) {
                                                   CString text;
                                                   text.Format(u"%d", size);
                                                   cell.AddString(text, 0);
                                               }
                                               CString current;
                                               current.Format(u"%d", nCurrentSize);
                                               // For a size such as 17 no entry matches and nothing
                                               // is selected; TakeStyleValue then keeps 17 until a
                                               // listed size is picked.
                                               cell.SelectString(current);
                                               cell.EnableFirstLetterSelection(true);
                                           });
}

// The cell arrives through lParam, so the list under construction is the only state kept between
// calls. Returning 1 for skipped fonts as well matters because 0 would end the enumeration.
int CALLBACK EnumFontFamilyProc(const LOGFONTW* pLogFont, const TEXTMETRICW* /*pMetrics*/, DWORD dwFontType,
                                LPARAM lParam)
{
    auto& cell = *reinterpret_cast<CExtGridCellFontComboBox*>(lParam);
    const CString face(pLogFont->lfFaceName);
    // Leaves out fonts of other types, symbol fonts, the "@" names that Windows gives to
    // vertical-writing variants, and faces already in the list.
    if (dwFontType != TRUETYPE_FONTTYPE || pLogFont->lfCharSet == SYMBOL_CHARSET || face.Left(1) == u"@" ||
        cell.FindStringExact(face) >= 0) {
        return 1;
    }
    int nPos = 0;
    // Finds the first entry not less than the face, which keeps the list sorted at every step.
    // With "Arial" and "Verdana" present, "Calibri" stops at position 1 and goes between them.
    // Compare is case-sensitive, so capitals come before small letters.
    while (nPos < cell.GetCount() && cell.GetLBText(nPos).Compare(face) < 0) {
        ++nPos;
    }
    cell.InsertString(nPos, face, 0);
    return 1;
}
