// Class-library windows: message maps, creation order through CWnd, temporary objects,
// subclassing through data exchange, reflection of notifications and owner drawing.
#include "SampleDialogs.h"
#include "base/CPoint.h"
#include "win/afx/CDataExchange.h"
#include "win/afx/CNotSupportedException.h"
#include "win/testing/UiDriver.h"

#include <string>

namespace {

using RoutingTest = WindowTest;

// One list for all traced windows, so that the order between parent and child shows. It outlives a
// test, so a test has to clear it first.
std::vector<std::string>& Trace()
{
    static std::vector<std::string> trace;
    return trace;
}

// These handlers are not virtual overrides, apart from PostNcDestroy and PreSubclassWindow; they
// are reached through the message map below. Each one records itself before calling the base.
class CTracedWnd : public CWnd {
public:
    ~CTracedWnd() override = default;

protected:
    int OnCreate(LPCREATESTRUCT cs)
    {
        Trace().push_back("OnCreate");
        return CWnd::OnCreate(cs);
    }
    void OnDestroy()
    {
        Trace().push_back("OnDestroy " + std::to_string(::GetDlgCtrlID(m_hWnd)));
        CWnd::OnDestroy();
    }
    void OnNcDestroy()
    {
        // The id must be read before the base call, which detaches the handle and then calls
        // PostNcDestroy. That is why the PostNcDestroy entry carries no id.
        Trace().push_back("OnNcDestroy " + std::to_string(::GetDlgCtrlID(m_hWnd)));
        CWnd::OnNcDestroy();
    }
    void PostNcDestroy() override { Trace().push_back("PostNcDestroy"); }
    void PreSubclassWindow() override { Trace().push_back("PreSubclassWindow"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTracedWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

// A button that draws itself and swallows its own click, or lets it through to the parent.
class COwnerButton : public CButton {
public:
    // TRUE keeps the click from the parent; FALSE passes it on.
    BOOL m_StopClick = TRUE;
    int m_Reflected = 0;
    // The state of each drawing request in order, so the last element is what the button shows
    // now.
    std::vector<UINT> m_DrawStates;

    void DrawItem(LPDRAWITEMSTRUCT dis) override { m_DrawStates.push_back(dis->itemState); }

protected:
    BOOL OnClicked()
    {
        ++m_Reflected;
        return m_StopClick;
    }
    DECLARE_MESSAGE_MAP()
};

// The EX form of the macro uses the handler's return value to decide whether the parent's map is
// tried as well.
BEGIN_MESSAGE_MAP(COwnerButton, CButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, &COwnerButton::OnClicked)
END_MESSAGE_MAP()

constexpr int IDC_OWNER_BUTTON = 300;

// The first button is a plain push button here; COwnerSubclass makes it owner-drawn when it
// attaches.
const DLGITEMDATA kOwnerDrawItems[] = {
    {WC_BUTTON, u"Swatch", IDC_OWNER_BUTTON, 8, 8, 60, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, nullptr, 0},
    {WC_BUTTON, u"OK", IDOK, 8, 30, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, nullptr, 0},
};
const DLGTEMPLATEDATA kOwnerDrawTemplate = {DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                            0,
                                            0,
                                            0,
                                            120,
                                            50,
                                            u"Owner Draw",
                                            8,
                                            u"Arial",
                                            kOwnerDrawItems,
                                            2};

class COwnerSubclass : public COwnerButton {
protected:
    void PreSubclassWindow() override
    {
        // Nothing has to be removed first: the template's push button has zero in its type bits,
        // so adding the style gives exactly the owner-drawn type.
        ModifyStyle(0, BS_OWNERDRAW);
        COwnerButton::PreSubclassWindow();
    }
};

class COwnerDrawDlg : public CDialog {
public:
    COwnerSubclass m_Button;
    int m_ParentClicks = 0;

protected:
    // Runs while the dialog is being initialised and attaches m_Button to its control, so the
    // member can be used once CreateIndirect has returned.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_OWNER_BUTTON, m_Button); }
    void OnOwnerButton() { ++m_ParentClicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerDrawDlg, CDialog)
ON_BN_CLICKED(IDC_OWNER_BUTTON, &COwnerDrawDlg::OnOwnerButton)
END_MESSAGE_MAP()

}  // namespace

// The ids 1 and 2 tell parent and child apart in the trace. The parent hears WM_DESTROY first,
// then the child goes through its whole end, and the parent's WM_NCDESTROY comes last.
TEST_F(RoutingTest, CreateAndDestroyReachTheMessageMapInOrder)
{
    Trace().clear();
    HWND owner = MakeOwnerWindow();
    CTracedWnd parent;
    ASSERT_TRUE(parent.Create(WC_STATIC, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, CWnd::FromHandle(owner), 1));
    CTracedWnd child;
    ASSERT_TRUE(child.Create(WC_STATIC, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &parent, 2));
    EXPECT_EQ(CWnd::FromHandlePermanent(child.m_hWnd), &child);
    // The child is never destroyed by name: its window goes with the parent's, and its object must
    // still lose its handle.
    parent.DestroyWindow();
    std::vector<std::string> expected = {"PreSubclassWindow", "OnCreate",     "PreSubclassWindow", "OnCreate",
                                         "OnDestroy 1",       "OnDestroy 2",  "OnNcDestroy 2",     "PostNcDestroy",
                                         "OnNcDestroy 1",     "PostNcDestroy"};
    EXPECT_EQ(Trace(), expected);
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(parent.m_hWnd, nullptr);
}

TEST_F(RoutingTest, FromHandleGivesTemporaryObjectsUntilTheyAreFreed)
{
    HWND owner = MakeOwnerWindow();
    CWnd* temp = CWnd::FromHandle(owner);
    // A second lookup finds the same temporary object, but the permanent map doesn't know it.
    EXPECT_EQ(CWnd::FromHandle(owner), temp);
    EXPECT_EQ(CWnd::FromHandlePermanent(owner), nullptr);
    EXPECT_EQ(temp->m_hWnd, owner);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    // Frees the temporary object, so temp must not be used from here on. The next lookup then
    // finds the attached object instead.
    CWnd::DeleteTempMap();
    CWnd permanent;
    ASSERT_TRUE(permanent.Attach(owner));
    EXPECT_EQ(CWnd::FromHandle(owner), &permanent);
    // Lets go of the window, so that the destructor of permanent doesn't destroy it.
    permanent.Detach();
}

TEST_F(RoutingTest, ModifyStyleChangesOnlyTheGivenBits)
{
    HWND owner = MakeOwnerWindow();
    CWnd* wnd = CWnd::FromHandle(owner);
    DWORD before = wnd->GetStyle();
    EXPECT_TRUE(wnd->ModifyStyle(WS_CAPTION, WS_THICKFRAME));
    // The bits of the first argument are cleared before those of the second are set; the remaining
    // bits stay as in before.
    EXPECT_EQ(wnd->GetStyle(), (before & ~static_cast<DWORD>(WS_CAPTION)) | WS_THICKFRAME);
    // The bit is already set, so nothing changes and the result is FALSE.
    EXPECT_FALSE(wnd->ModifyStyle(0, WS_THICKFRAME));
}

// The button counts both clicks (1, then 2), while the parent counts just the second, sent after
// m_StopClick was turned off.
TEST_F(RoutingTest, ReflectedClickStopsAtTheOwnerDrawnButtonWhenItsHandlerSaysSo)
{
    COwnerDrawDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&kOwnerDrawTemplate));
    EXPECT_TRUE(dlg.m_Button.GetStyle() & BS_OWNERDRAW);
    UiDriver::Click(dlg.m_Button);
    EXPECT_EQ(dlg.m_Button.m_Reflected, 1);
    EXPECT_EQ(dlg.m_ParentClicks, 0);
    dlg.m_Button.m_StopClick = FALSE;
    UiDriver::Click(dlg.m_Button);
    EXPECT_EQ(dlg.m_Button.m_Reflected, 2);
    EXPECT_EQ(dlg.m_ParentClicks, 1);
}

TEST_F(RoutingTest, OwnerDrawnButtonSeesPressedFocusedAndDisabledStates)
{
    COwnerDrawDlg dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&kOwnerDrawTemplate));
    // Lets the first paint happen, so that clearing the list leaves no early states behind.
    UiDriver::Pump();
    dlg.m_Button.m_DrawStates.clear();
    UiDriver::MouseDown(dlg.m_Button, POINT{3, 3});
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(dlg.m_Button.m_DrawStates.empty());
    EXPECT_EQ(dlg.m_Button.m_DrawStates.back() & (ODS_SELECTED | ODS_FOCUS),
              static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
    UiDriver::MouseUp();
    EXPECT_EQ(dlg.m_Button.m_DrawStates.back() & ODS_SELECTED, 0U);
    dlg.m_Button.EnableWindow(FALSE);
    // Disabling only marks the button for repainting; the new state arrives once the messages are
    // pumped.
    UiDriver::Pump();
    EXPECT_EQ(dlg.m_Button.m_DrawStates.back() & ODS_DISABLED, static_cast<UINT>(ODS_DISABLED));
}

TEST_F(RoutingTest, DataExchangeOnAMissingControlRaisesNotSupported)
{
    CDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&kOwnerDrawTemplate));
    CDataExchange dx(&dlg, TRUE);
    CString value;
    bool raised = false;
    try {
        // The template has no control with this id, so the exchange throws before it touches
        // value.
        DDX_Text(&dx, 4242, value);
    } catch (CException* e) {
        // The kind is noted first because Delete frees the exception object.
        raised = e->IsKindOf(RUNTIME_CLASS(CNotSupportedException)) != FALSE;
        e->Delete();
    }
    EXPECT_TRUE(raised);
}

namespace {

class CTrackingWnd : public CWnd {
public:
    std::vector<std::string> events;
    POINT lastMove{};

protected:
    void OnLButtonDown(UINT, CPoint)
    {
        events.push_back("down");
        // From here on mouse messages come to this window even when the pointer is outside it.
        SetCapture();
    }
    void OnMouseMove(UINT, CPoint point) { lastMove = point; }
    void OnLButtonUp(UINT, CPoint)
    {
        // Recorded before the capture is released. Releasing sends WM_CAPTURECHANGED at once, so
        // "capture lost" follows "up".
        events.push_back("up");
        ::ReleaseCapture();
    }
    void OnCaptureChanged(CWnd*) { events.push_back("capture lost"); }
    void OnActivateApp(BOOL active, DWORD) { events.push_back(active ? "app on" : "app off"); }
    // Sets the smallest size a frame drag may reach; other limits keep their values.
    void OnGetMinMaxInfo(MINMAXINFO* mmi) { mmi->ptMinTrackSize = {300, 200}; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTrackingWnd, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CAPTURECHANGED()
ON_WM_ACTIVATEAPP()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

}  // namespace

TEST_F(RoutingTest, CaptureKeepsTheMouseOutsideTheWindow)
{
    CTrackingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), u"Tracker", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr,
                             nullptr));
    UiDriver::MouseDown(wnd, POINT{10, 10});
    EXPECT_EQ(CWnd::GetCapture(), &wnd);
    UiDriver::MoveMouseTo(POINT{20, 30});
    // The popup has no frame, so its client area starts at (100, 100). The screen point (20, 30)
    // becomes (-80, -70), and negative values must survive the packing into a message.
    EXPECT_EQ(wnd.lastMove.x, 20 - 100);
    EXPECT_EQ(wnd.lastMove.y, 30 - 100);
    UiDriver::MouseUp();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_EQ(wnd.events, (std::vector<std::string>{"down", "up", "capture lost"}));
}

TEST_F(RoutingTest, ActivateAppReachesTheMessageMap)
{
    CTrackingWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, AfxRegisterWndClass(0), u"Tracker", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
    UiDriver::ActivateApp(FALSE);
    UiDriver::ActivateApp(TRUE);
    // The list holds two entries, so creating the window sent no activation message of its own.
    EXPECT_EQ(wnd.events, (std::vector<std::string>{"app off", "app on"}));
}

TEST_F(RoutingTest, MinMaxInfoLimitsADragOfTheThickFrame)
{
    CTrackingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), u"Sizable",
                             WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                             nullptr));
    // 400 x 300 less 250 each way would be 150 x 50; the limit stops it at 300 x 200.
    UiDriver::DragFrame(wnd, HTBOTTOMRIGHT, -250, -250);
    RECT r = UiDriver::GetScreenRect(wnd);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 200);
    UiDriver::DragFrame(wnd, HTLEFT, 300, 0);
    r = UiDriver::GetScreenRect(wnd);
    EXPECT_EQ(r.right - r.left, 300);
    // The left edge was dragged to where the right edge stands. The limit has to hold back the
    // dragged edge, so the right one stays at 100 + 300 = 400.
    EXPECT_EQ(r.right, 400);
    UiDriver::DragFrame(wnd, HTRIGHT, 50, 0);
    r = UiDriver::GetScreenRect(wnd);
    EXPECT_EQ(r.right - r.left, 350);
}

namespace {

// Notification codes are unsigned, so -700 is written as a subtraction that wraps round to
// 4294966596.
constexpr UINT kPing = 0U - 700U;

// A control that tells its parent through WM_NOTIFY and may keep the notification to itself.
class CNotifyingWnd : public CWnd {
public:
    BOOL m_Keep = FALSE;
    int m_Seen = 0;
    void Ping()
    {
        // The header can live on the stack because SendMessage returns after the parent has dealt
        // with it.
        NMHDR header{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), kPing};
        GetParent()->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    }

protected:
    BOOL OnPing(NMHDR*, LRESULT* pResult)
    {
        ++m_Seen;
        *pResult = 7;
        // TRUE ends the routing at the control; FALSE lets the parent's own map have the
        // notification.
        return m_Keep;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifyingWnd, CWnd)
ON_NOTIFY_REFLECT_EX(kPing, &CNotifyingWnd::OnPing)
END_MESSAGE_MAP()

class CNotifiedParent : public CWnd {
public:
    std::vector<UINT> m_Ids;

protected:
    void OnPing(NMHDR* header, LRESULT*) { m_Ids.push_back(static_cast<UINT>(header->idFrom)); }
    // Adds 1000 so that commands and notifications can share one list: command 50 is stored as
    // 1050, notification 41 as 41.
    void OnRange(UINT id) { m_Ids.push_back(id + 1000); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifiedParent, CWnd)
ON_NOTIFY(kPing, 41, &CNotifiedParent::OnPing)
ON_CONTROL_RANGE(BN_CLICKED, 50, 59, &CNotifiedParent::OnRange)
END_MESSAGE_MAP()

}  // namespace

TEST_F(RoutingTest, NotificationsGoToTheControlFirstThenToTheParentsMap)
{
    CNotifiedParent parent;
    ASSERT_TRUE(
        parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    CNotifyingWnd control;
    ASSERT_TRUE(control.Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &parent, 41));
    control.Ping();
    EXPECT_EQ(control.m_Seen, 1);
    EXPECT_EQ(parent.m_Ids, (std::vector<UINT>{41}));
    // From now on the control still counts the notification, but the parent's list stays at one
    // entry.
    control.m_Keep = TRUE;
    control.Ping();
    EXPECT_EQ(control.m_Seen, 2);
    EXPECT_EQ(parent.m_Ids.size(), 1U);
}

TEST_F(RoutingTest, CommandRangesCatchEveryIdInTheRange)
{
    CNotifiedParent parent;
    ASSERT_TRUE(
        parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    // Both ends of the range and the first id past it: 50 and 59 are caught, 60 is not.
    for (WORD id : {WORD{50}, WORD{59}, WORD{60}}) {
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    EXPECT_EQ(parent.m_Ids, (std::vector<UINT>{1050, 1059}));
}

TEST_F(RoutingTest, CaptionButtonsMaximiseRestoreAndMinimise)
{
    CTrackingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), u"Sizable",
                             WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX |
                                 WS_VISIBLE,
                             100, 100, 400, 300, nullptr, nullptr));
    UiDriver::ClickCaptionButton(wnd, HTMAXBUTTON);
    EXPECT_TRUE(wnd.IsZoomed());
    // The same button restores a maximised window, and the left edge must come back to the 100 it
    // was created with.
    UiDriver::ClickCaptionButton(wnd, HTMAXBUTTON);
    EXPECT_FALSE(wnd.IsZoomed());
    EXPECT_EQ(UiDriver::GetScreenRect(wnd).left, 100);
    UiDriver::ClickCaptionButton(wnd, HTMINBUTTON);
    EXPECT_TRUE(wnd.IsIconic());
}
