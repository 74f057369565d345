// The themed look: the combo box's drop-down button drawn flat with a light face and a chevron.
#include "win/comctl/UxTheme.h"

#include "win/core/WindowObject.h"

#include "base/CString.h"

#include <set>
#include <string>

// Opens, checks and draws themes whose handles are heap objects holding the matched class name.
// OpenThemeData picks the class and records the handle in a shared set; CloseThemeData and
// DrawThemeBackground look the handle up there before touching it, so an unknown one is rejected
// without being read. The application flags gate opening but not drawing: a handle opened earlier
// still draws after the flags are cleared.
struct HTHEME__ {
    std::u16string className;
};

namespace {

DWORD g_appProperties = 0;

std::set<HTHEME>& OpenThemes()
{
    static std::set<HTHEME> themes;
    return themes;
}

// Class names that this layer has themed parts for.
bool IsKnownClass(const std::u16string& name)
{
    // Compared in lower case, because OpenThemeData folds the list before it asks.
    return name == u"combobox";
}

struct ButtonColors {
    COLORREF face;
    COLORREF border;
    COLORREF arrow;
};

ButtonColors ColorsFor(int state)
{
    switch (state) {
    case CBXS_HOT: return {RGB(229, 241, 251), RGB(60, 127, 177), RGB(0, 0, 0)};
    case CBXS_PRESSED: return {RGB(196, 224, 244), RGB(44, 98, 139), RGB(0, 0, 0)};
    case CBXS_DISABLED: return {RGB(244, 244, 244), RGB(173, 178, 181), RGB(160, 160, 160)};
    default: return {RGB(236, 236, 236), RGB(172, 172, 172), RGB(64, 64, 64)};
    }
}

void FillSolid(HDC dc, const RECT& r, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// A downward chevron, seven pixels wide, centred in rect.
void DrawChevron(HDC dc, const RECT& rect, COLORREF color)
{
    // For a rect from 0,0 to 17,21 the centre is cx 8, cy 9: row 0 covers x 5 to 11, and row 3 is
    // the single pixel x 8 at y 12.
    int cx = (rect.left + rect.right) / 2;
    int cy = (rect.top + rect.bottom) / 2 - 1;
    for (int row = 0; row < 4; ++row) {
        RECT line{cx - 3 + row, cy + row, cx + 4 - row, cy + row + 1};
        FillSolid(dc, line, color);
    }
}

void DrawDropDownButton(HDC dc, const RECT& rect, int state)
{
    ButtonColors colors = ColorsFor(state);
    FillSolid(dc, rect, colors.face);
    // The border goes on after the face, which would otherwise paint over it.
    HBRUSH border = CreateSolidBrush(colors.border);
    FrameRect(dc, &rect, border);
    DeleteObject(border);
    DrawChevron(dc, rect, colors.arrow);
}

}  // namespace

void SetThemeAppProperties(DWORD flags)
{
    g_appProperties = flags;
}

DWORD GetThemeAppProperties()
{
    return g_appProperties;
}

BOOL IsAppThemed()
{
    return (g_appProperties & STAP_ALLOW_CONTROLS) != 0 ? TRUE : FALSE;
}

HTHEME OpenThemeData(HWND, LPCWSTR classList)
{
    if (!IsAppThemed() || classList == nullptr) {
        return nullptr;
    }
    std::u16string list = AfxFoldCase(classList);
    // For "button;combobox" the first pass rejects "button" and moves start to 7; the second finds
    // "combobox". Spaces around a name are kept, so they prevent a match.
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(u';', start);
        std::u16string name = list.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
        if (IsKnownClass(name)) {
            auto* theme = new HTHEME__{name};
            OpenThemes().insert(theme);
            return theme;
        }
        if (end == std::u16string::npos) {
            break;
        }
        start = end + 1;
    }
    return nullptr;
}

HRESULT CloseThemeData(HTHEME theme)
{
    // Erasing first means that a null or already closed handle returns here and is not deleted
    // twice.
    if (OpenThemes().erase(theme) == 0) {
        return E_INVALIDARG;
    }
    delete theme;
    return S_OK;
}

HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int partId, int stateId, LPCRECT rect, LPCRECT clip)
{
    if (OpenThemes().count(theme) == 0 || rect == nullptr) {
        return E_INVALIDARG;
    }
    if (theme->className != u"combobox" || partId != CP_DROPDOWNBUTTON) {
        return E_NOTIMPL;
    }
    // The clip is narrowed on a saved DC, so the caller gets its own clip region back.
    int saved = SaveDC(dc);
    if (clip != nullptr) {
        IntersectClipRect(dc, clip->left, clip->top, clip->right, clip->bottom);
    }
    DrawDropDownButton(dc, *rect, stateId);
    RestoreDC(dc, saved);
    return S_OK;
}

int AfxOpenThemeCount()
{
    return static_cast<int>(OpenThemes().size());
}
