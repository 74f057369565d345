// The text field of an in-place editor: it takes every key in a dialog, hands Enter, Escape,
// Tab, the arrow keys and F4 to its view, and reports when the focus leaves it. A read-only
// field (a pick list) hands its typed characters to the view as well.
#pragma once

#include "win/afx/CEdit.h"

class CExtPropertyGridWnd;

class CExtGridInplaceEdit : public CEdit {
public:
    explicit CExtGridInplaceEdit(CExtPropertyGridWnd& view) : m_view(view) {}
    ~CExtGridInplaceEdit() override = default;

    using CEdit::Create;
    BOOL Create(const RECT& rect, bool bReadOnly, HFONT hFont);
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    DECLARE_MESSAGE_MAP()
    UINT OnGetDlgCode();
    void OnKillFocus(CWnd* pNewWnd);

private:
    CExtPropertyGridWnd& m_view;
};
