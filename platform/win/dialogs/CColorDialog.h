// The system's colour dialog in the class library's wrapper: 48 basic colours, 16 custom
// colours and, fully open, the current colour with its red, green and blue values.
#pragma once

#include "win/afx/CDialog.h"

#include <array>

struct CHOOSECOLORW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    COLORREF rgbResult;      // in: the initial colour with CC_RGBINIT; out: the chosen colour
    COLORREF* lpCustColors;  // 16 custom colours, read at start and written on OK; may be null
    DWORD Flags;
    LPARAM lCustData;
    void* lpfnHook;
    LPCWSTR lpTemplateName;
};
using CHOOSECOLOR = CHOOSECOLORW;

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100

class CColorDialog : public CDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    ~CColorDialog() override = default;

    CHOOSECOLORW m_cc{};
    // The colour chosen with OK (the initial colour before that).
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // Makes clr the current colour of the open dialog.
    void SetCurrentColor(COLORREF clr);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Control ids of the dialog.
    static constexpr int kBasicFirst = 720;
    static constexpr int kCustomFirst = 768;
    static constexpr int kRedEdit = 706;
    static constexpr int kGreenEdit = 707;
    static constexpr int kBlueEdit = 708;
    static constexpr int kPreview = 709;
    static constexpr int kAddCustom = 712;
    static constexpr int kDefineCustom = 719;
    // The colour of basic swatch index (0 to 47), rows of hues from light to dark.
    static COLORREF BasicColor(int index);

protected:
    DECLARE_MESSAGE_MAP()

    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);

private:
    COLORREF SwatchColor(int id) const;
    void ShowFullPart(bool show);
    void WriteValues();
    void ReadValues();

    COLORREF m_current = 0;
    std::array<COLORREF, 16> m_custom{};
    int m_nextCustom = 0;
    bool m_writing = false;
};
