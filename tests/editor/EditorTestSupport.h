// Shared by the editor tests: an application object with a profile file of its own and a main
// window, modal runs driven by a script, control geometry against a template, site documents.
#pragma once

#include "TestPrinters.h"
#include "base/ScopedEnvironment.h"
#include "WindowTestSupport.h"

#include "base/CRect.h"
#include "base/CString.h"
#include "win/afx/CWinApp.h"
#include "win/afx/CWnd.h"
#include "win/testing/UiDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class CXmlDocument;

// What the host gives the editor: the application object (profile strings, resource search) and
// a main window that owns the dialogs. Fails the test that leaves icons behind.
class EditorTest : public WindowTest {
protected:
    EditorTest();
    void SetUp() override;
    void TearDown() override;

    // The profile value that the Select Page dialog keeps.
    CString LastExpanded() const;
    void SetLastExpanded(LPCWSTR text);
    // The documents opened through the shell so far, once at least that many have come (the
    // shell opens them in processes of their own), or all that came when fewer do.
    std::vector<std::string> OpenedDocuments(std::size_t atLeast) const;

    basetest::TemporaryFolder m_folder;
    std::string m_profilePath;
    basetest::ScopedVariable m_profileSetting;
    std::string m_openedPath;
    basetest::ScopedVariable m_openerSetting;
    CWinApp m_app{u"EditorTest"};
    CWnd m_mainWindow;

private:
    int m_liveIcons = 0;
};

// Runs a dialog or sheet modally with the script inside its modal loop, and returns what DoModal
// returned. The test fails when the modal loop never started.
template <class Modal>
INT_PTR RunModal(Modal& modal, const std::function<void(HWND)>& script)
{
    bool opened = false;
    UiDriver::OnNextModal([&](CWnd* window) {
        opened = true;
        script(window->GetSafeHwnd());
    });
    const INT_PTR result = modal.DoModal();
    EXPECT_TRUE(opened) << "the dialog never opened";
    return result;
}

// One control of a dialog template as the dialog's design gives it.
struct TemplateControl {
    int id;              // -1 for controls without one
    const char16_t* className;
    const char16_t* text;  // null: not compared
    int x, y, cx, cy;    // dialog units
    DWORD style;         // bits that must be set
    bool ownHeight = false;  // the control sets its own height (combo boxes always do)
};

// Checks that the dialog's children, in creation order, are the listed controls (class, id,
// text, style) and that each stands at its rectangle converted with the base units of the
// dialog's font. Controls that decide their own heights (combo boxes: the selection field) are
// compared on their left, top and width.
void ExpectControlsAsDesigned(HWND dialog, const std::vector<TemplateControl>& controls, LPCWSTR faceName,
                              WORD pointSize);

// Drops the combo box's list with a click and clicks its item of that index; the list must open
// with its first item on top.
void ChooseComboItem(HWND combo, int index);

// The window rectangle of a control in its parent's client coordinates.
CRect RectInParent(HWND control);

// The folder of the editor's golden pictures.
std::filesystem::path EditorGoldenFolder();
