/*
 * Gives the editor's dialog tests a private environment, and helpers to work combo boxes and
 * compare controls with their template. The constructor points the profile and the document opener
 * at files in a temporary folder, so tests can read back what was stored or opened. SetUp then
 * gives the application a main window, and TearDown takes it away and checks that no icons were
 * left alive. The layout check converts template units to pixels and walks the dialog's children
 * in order.
 */
#include "EditorTestSupport.h"

#include "base/WinMath.h"
#include "win/comctl/CommCtrl.h"
#include "win/core/DialogTemplate.h"
#include "win/core/WinIcon.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace {

constexpr const WCHAR* kSection = u"Settings";
constexpr const WCHAR* kEntry = u"LastExpanded";

CString ClassOf(HWND hwnd)
{
    WCHAR name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return CString(name);
}

// The window style, with a bordered control's three-dimensional edge counted as its border, as
// edit controls turn the one into the other.
DWORD StyleOf(HWND control)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_EXSTYLE));
    return (exStyle & WS_EX_CLIENTEDGE) != 0 ? style | WS_BORDER : style;
}

// For a combo box the height in the template includes the dropped list, so the closed control does
// not have it. The layout check then compares position and width only.
bool DecidesItsOwnHeight(HWND control)
{
    return ClassOf(control).CompareNoCase(WC_COMBOBOX) == 0;
}

}  // namespace

namespace {

// A stand-in for the desktop's document opener that notes each document on a line of its own.
std::string MakeRecordingOpener(const basetest::TemporaryFolder& folder, const std::string& record)
{
    const std::string opener = folder / "opener.sh";
    // The temporary stream closes at the end of the statement, so the script is complete before it
    // can be run. It appends its first argument to the record, whose path stands in single quotes
    // and so must not contain one.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record << "'\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    return opener;
}

}  // namespace

// Members are initialised in the order of their declaration, not of this list. The folder has to
// be declared before the paths, and each path before the setting that uses it.
EditorTest::EditorTest()
    : m_profilePath(m_folder / "editor.ini"),
      m_profileSetting("VENDREL_PROFILE", m_profilePath.c_str()),
      m_openedPath(m_folder / "opened.txt"),
      m_openerSetting("VENDREL_OPENER", MakeRecordingOpener(m_folder, m_openedPath).c_str())
{}

// The opener may still be running when a test asks, so the record is read up to 100 times, 50 ms
// apart, about 5 seconds in all. If too few lines arrive, those found are returned and the caller
// has to check the number.
std::vector<std::string> EditorTest::OpenedDocuments(std::size_t atLeast) const
{
    std::vector<std::string> lines;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Each attempt reads the file from its beginning, so lines from the one before would be
        // counted twice.
        lines.clear();
        std::ifstream file(m_openedPath);
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        if (lines.size() >= atLeast) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return lines;
}

void EditorTest::SetUp()
{
    WindowTest::SetUp();
    // Taken before the main window and the dialogs exist; TearDown compares with it once the
    // windows are gone.
    m_liveIcons = AfxLiveIconCount();
    m_mainWindow.Attach(MakeOwnerWindow());
    m_app.m_pMainWnd = &m_mainWindow;
}

void EditorTest::TearDown()
{
    m_app.m_pMainWnd = nullptr;
    // Detach separates the wrapper from the window without destroying it, so the wrapper holds no
    // handle when the base class cleans up.
    m_mainWindow.Detach();
    WindowTest::TearDown();
    EXPECT_EQ(AfxLiveIconCount(), m_liveIcons) << "icons were not destroyed";
}

CString EditorTest::LastExpanded() const
{
    // The fallback text lets a test tell a missing entry from one stored empty.
    return m_app.GetProfileString(kSection, kEntry, u"(none)");
}

void EditorTest::SetLastExpanded(LPCWSTR text)
{
    m_app.WriteProfileString(kSection, kEntry, text);
}

void ChooseComboItem(HWND combo, int index)
{
    UiDriver::Click(combo);
    // The dropped list is a top-level window and not a child of the combo box, so it is looked for
    // without a parent.
    HWND list = FindWindowExW(nullptr, nullptr, WC_COMBOLBOX, nullptr);
    ASSERT_NE(list, nullptr) << "the list did not drop";
    // Adds up the heights of the items above, since owner-drawn items may differ, then clicks the
    // middle of the wanted one. With items 16 high, index 2 gives y = 32 and a click at 40. The
    // item has to be in view with the list scrolled to its top.
    int y = 0;
    for (int item = 0; item < index; ++item) {
        y += static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(item), 0));
    }
    const int height = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0));
    UiDriver::Click(list, POINT{5, y + height / 2});
}

CRect RectInParent(HWND control)
{
    RECT r{};
    GetWindowRect(control, &r);
    HWND parent = GetParent(control);
    POINT topLeft{r.left, r.top};
    POINT bottomRight{r.right, r.bottom};
    ScreenToClient(parent, &topLeft);
    ScreenToClient(parent, &bottomRight);
    return CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void ExpectControlsAsDesigned(HWND dialog, const std::vector<TemplateControl>& controls, LPCWSTR faceName,
                              WORD pointSize)
{
    const SIZE units = AfxGetDialogBaseUnits(faceName, pointSize);
    HWND child = GetWindow(dialog, GW_CHILD);
    for (const TemplateControl& expected : controls) {
        ASSERT_NE(child, nullptr) << "fewer controls than designed";
        SCOPED_TRACE(testing::Message() << "control " << expected.id << " "
                                        << CString(expected.text != nullptr ? expected.text : u"").ToUtf8());
        EXPECT_EQ(ClassOf(child).CompareNoCase(expected.className), 0) << ClassOf(child).ToUtf8();
        EXPECT_EQ(GetDlgCtrlID(child), expected.id);
        if (expected.text != nullptr) {
            EXPECT_EQ(UiDriver::GetText(child), CString(expected.text));
        }
        // Only the listed style bits have to be present; further bits on the control are ignored.
        EXPECT_EQ(StyleOf(child) & expected.style, expected.style);
        // Both edges are converted, not the size, because rounding differs. With a base width of
        // 6, x = 5 and cx = 5 give edges at 8 and 15, a width of 7, while 5 units alone would
        // round to 8.
        const CRect designed(MulDiv(expected.x, units.cx, 4), MulDiv(expected.y, units.cy, 8),
                             MulDiv(expected.x + expected.cx, units.cx, 4),
                             MulDiv(expected.y + expected.cy, units.cy, 8));
        const CRect actual = RectInParent(child);
        if (expected.ownHeight || DecidesItsOwnHeight(child)) {
            EXPECT_EQ(actual.TopLeft(), designed.TopLeft());
            EXPECT_EQ(actual.Width(), designed.Width());
        } else {
            EXPECT_EQ(actual, designed);
        }
        child = GetWindow(child, GW_HWNDNEXT);
    }
}

std::filesystem::path EditorGoldenFolder()
{
    // Built from the path of this source, so the pictures are found beside it and not in the
    // folder the tests run in.
    return std::filesystem::path(__FILE__).parent_path() / "golden";
}
