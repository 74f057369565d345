// Shared by the colour popup and colour button tests: a window that records the colour
// messages it receives, a popup with its inside within reach, and a fixture that pins the
// message font and checks that every popup went.
#pragma once

#include "GoldenPicture.h"
#include "WindowTestSupport.h"
#include "controls/CColorPopup.h"
#include "controls/ColorPickMessages.h"

#include "base/CString.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

struct Notification {
    UINT message;
    COLORREF color;
    friend bool operator==(const Notification&, const Notification&) = default;
};
void PrintTo(const Notification& n, std::ostream* os);

// A top-level window standing for the window a popup notifies, or the parent of a colour
// button; it logs the WM_COLORPICK_ messages.
class CNotifySink : public CWnd {
public:
    BOOL CreateSink(int x, int y, int width, int height);
    std::vector<Notification> log;
    std::vector<LPARAM> ids;  // lParam of each logged message
    // Called for each logged message, after it is logged.
    std::function<void(UINT message)> onMessage;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CTestPopup : public CColorPopup {
public:
    CTestPopup(CPoint point, COLORREF color, CWnd* notify, LPCWSTR defaultText, LPCWSTR customText);
    ~CTestPopup() override;
    static int live;  // popups not yet deleted

    using CColorPopup::GetCellBounds;
    using CColorPopup::m_BoxSize;
    using CColorPopup::m_CustomBoxRect;
    using CColorPopup::m_DefaultBoxRect;
    using CColorPopup::m_HotCell;
    using CColorPopup::m_InitialCell;
    using CColorPopup::m_Margin;
    using CColorPopup::m_Palette;
    using CColorPopup::m_WindowRect;
    using CColorPopup::SelectCell;
};

// The height of a text in the message font.
int CaptionHeight(LPCWSTR text);
int TopLevelWindowCount();

// Pins the message font (Arial, 15 pixels of line height) and gives a sink 40 pixels high at
// (100, 100); fails a test that leaves a popup behind.
class ColorPickTest : public WindowTest {
protected:
    void SetUp() override;
    void TearDown() override;
    CNotifySink sink;
};
