// "Panels", the first page of the properties sheet: the panels as list rows with buttons to
// add, edit, clone, remove and reorder them. While the page is open each row owns a heap copy
// of its panel; on apply the page's panel list is rebuilt from the rows in row order.
#pragma once

#include "controls/CImageHolder.h"
#include "element/CProduct.h"

#include "base/CArray.h"
#include "win/afx/CListCtrl.h"
#include "win/afx/CPropertyPage.h"

class CAddProductDlg;
class CXmlDocument;

class CVendrelPage1 : public CPropertyPage {
    DECLARE_DYNCREATE(CVendrelPage1)
public:
    CVendrelPage1();
    ~CVendrelPage1() override;

    CXmlDocument* m_SiteStructure = nullptr;  // set by the sheet; handed to every Add Panel dialog
    CArray<CProduct, CProduct&> m_Panels;     // filled by the sheet; rebuilt from the rows on apply
    CListCtrl m_PanelList;
    CImageHolder m_ImageHolder;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    void OnHelp();
    void OnAddPanel();
    void OnRemovePanel();
    void OnMovePanelUp();
    void OnMovePanelDown();
    void OnDeleteitemPanelList(NMHDR* pNMHDR, LRESULT* pResult);
    void OnEditPanel();
    void OnDblclkPanelList(NMHDR* pNMHDR, LRESULT* pResult);
    void OnClonePanel();
    DECLARE_MESSAGE_MAP()

private:
    // The lowest selected row, or -1.
    int FirstSelectedRow() const;
    CProduct* PanelOf(int row) const;
    struct RowTexts {
        CString title;
        CString description;
        CString date;
    };
    static RowTexts TextsOf(const CProduct& panel);
    // A row at index with the three texts, owning the panel; its index, or -1 when none could be
    // made (the panel is then freed).
    int InsertRow(int index, const RowTexts& texts, CProduct* panel);
    void ShowTexts(int row, const CProduct& panel);
    // A new row after the last one with a new panel made from the dialog's values.
    void AppendPanelFrom(const CAddProductDlg& dlg);
    // Moves row from to index to as a new row with a copy of its panel, selected and focused.
    void MoveRow(int from, int to);
};
