// The class library's tooltip control: tools (a window's rectangle, a text and an id) whose
// text shows beside the pointer while it rests on them; mouse messages reach it by RelayEvent.
// The delays run on the window system's timers.
#pragma once

#include "win/afx/CWnd.h"
#include "win/comctl/CommCtrl.h"

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;
    ~CToolTipCtrl() override = default;

    using CWnd::Create;
    // A hidden popup owned by the parent's window.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

    // A tool on pWnd: the rectangle (client coordinates) with id nIDTool, or without a rectangle
    // the whole window.
    BOOL AddTool(CWnd* pWnd, LPCWSTR lpszText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCWSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    int GetToolCount() const;
    void Activate(BOOL bActivate);
    void RelayEvent(LPMSG lpMsg);
    void Pop();
    // The initial delay in milliseconds, with the pop-up time and reshow delay that follow from it.
    void SetDelayTime(UINT nDelay);
    // One delay (TTDT_INITIAL, TTDT_AUTOPOP, TTDT_RESHOW; -1 for its default).
    void SetDelayTime(DWORD dwDuration, int iTime);
    int GetDelayTime(DWORD dwDuration) const;
};
