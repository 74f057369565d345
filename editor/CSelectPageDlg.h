// "Select Page": the folders and pages of the site structure as a tree under "Web Site", from
// which the user picks one page. Resizable; remembers the item last expanded in the profile.
#pragma once

#include "controls/CDialogResize.h"

#include "base/CString.h"
#include "win/afx/CImageList.h"
#include "win/afx/CTreeCtrl.h"
#include "win/core/WinIcon.h"

#include <optional>

class CXmlDocument;
class CXmlElement;

class CSelectPageDlg : public CDialogResize {
    DECLARE_DYNAMIC(CSelectPageDlg)
public:
    explicit CSelectPageDlg(CWnd* pParent = nullptr);
    ~CSelectPageDlg() override;

    CXmlDocument* m_SiteStructure = nullptr;  // set by the caller; names of visited elements are lower-cased
    CTreeCtrl m_Tree;
    CString m_CurrentPage;                     // the page the link points to now; empty or the prompt for none
    CXmlElement* m_SelectedElement = nullptr;  // after IDOK: the chosen page element
    HICON m_hIcon = nullptr;
    CImageList m_ImageList;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    const ResizeMapEntry* GetResizeMap() const override;

    // Inserts the folder and page children of element below parent, each with its subtree.
    void FillTree(CXmlElement* element, HTREEITEM parent);
    // The first item in pre-order whose text equals text without regard to case; null for none
    // or for an empty text.
    HTREEITEM FindItemByText(const CString& text) const;

    void OnDblclkTree(NMHDR* pNMHDR, LRESULT* pResult);
    void OnItemexpandedTree(NMHDR* pNMHDR, LRESULT* pResult);
    void OnSelchangedTree(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // Lower-cases the element's name and, for a folder or a page, inserts its item below parent;
    // null for an element of any other name.
    HTREEITEM InsertElementItem(CXmlElement* element, HTREEITEM parent);
    void CreateImageList();
    void ShowStartItem();
    void OpenStartItem();
    void RememberExpanded(const CString& text);

    // While the start item is shown: the text of the last item expanded so far, written to the
    // profile once afterwards.
    std::optional<CString>* m_heldExpansion = nullptr;
};
