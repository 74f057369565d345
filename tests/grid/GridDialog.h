// A dialog holding one property grid control, made from a template and subclassed by data
// exchange as a property page would do it, with a grid that records what it is told.
#pragma once

#include "grid/CExtPropertyGridCtrl.h"
#include "grid/CExtPropertyGridWnd.h"
#include "grid/CExtPropertyStore.h"
#include "win/afx/CDialog.h"

#include <memory>
#include <vector>

constexpr int IDC_GRID = 1001;

// Records the edits and resets it is told of; can hand Delete to the editors first.
class RecordingGrid : public CExtPropertyGridCtrl {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnValueNotify(CExtPropertyGridWnd* pView, CExtPropertyItem* pItem) override;
    void OnValueChanged(CExtPropertyGridWnd* pView, CExtPropertyItem* pItem) override;

    bool m_bDeleteToEditors = false;
    std::vector<CExtPropertyItem*> m_notified;
    std::vector<CExtPropertyItem*> m_resets;
};

class GridDialog : public CDialog {
public:
    explicit GridDialog(CExtPropertyStore* pStore);

    // Modeless, owned by owner; FALSE when the dialog was not made.
    BOOL CreateModeless(HWND owner);
    CExtPropertyGridWnd& View() { return *m_grid.GetFirstVisibleView(); }

    RecordingGrid m_grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    CExtPropertyStore* m_pStore;
};

// "Page": General with one value of each cell kind, and Shadow with one more:
// General/"Bold" (bool, not ticked), "Ruler Color" (colour RGB(255, 0, 0) in RGB text mode),
// "Ruler Width" (up-down 3), "Text Alignment" (pick list left|center|right, center),
// "Link Target" (free-text list _blank|_self, _self), "Picture" (file "a.png");
// Shadow/"Blur" (up-down 5).
std::unique_ptr<CExtPropertyStore> MakeSampleStore();
// One category "Many" with values "Value 01" to "Value 55": 56 rows.
std::unique_ptr<CExtPropertyStore> MakeLongStore();

// Clicks where a user would: inside a row's value (offset from its left edge) or on its name.
void ClickValue(CExtPropertyGridWnd& view, LPCWSTR category, LPCWSTR name, int offset = 40);
void ClickName(CExtPropertyGridWnd& view, LPCWSTR category, LPCWSTR name);
