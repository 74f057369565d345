// Shared by the editor tests: an application object with a profile file of its own and a main
// window, modal runs driven by a script, control geometry against a template, site documents.
#pragma once

#include "TestPrinters.h"
#include "WindowTestSupport.h"
#include "base/ScopedEnvironment.h"

#include "base/CRect.h"
#include "base/CString.h"
#include "win/afx/CWinApp.h"
#include "win/afx/CWnd.h"
#include "win/testing/UiDriver.h"

#include "element/CFontStyle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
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
    int id;  // -1 for controls without one
    const char16_t* className;
    const char16_t* text;    // null: not compared
    int x, y, cx, cy;        // dialog units
    DWORD style;             // bits that must be set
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

// Every style setting of a Style page or an element as text, by member name.
template <class Holder>
std::map<std::string, std::string> StyleSettings(const Holder& page)
{
    std::map<std::string, std::string> settings;
    auto add = [&](const std::string& name, long long value) { settings[name] = std::to_string(value); };
    auto addStyle = [&](const std::string& name, const CFontStyle& style) {
        add(name + ".m_Color", style.m_Color);
        add(name + ".m_SpareValue", style.m_SpareValue);
        settings[name + ".m_FontFamily"] = style.m_FontFamily.ToUtf8();
        add(name + ".m_FontSize", style.m_FontSize);
        add(name + ".m_Bold", style.m_Bold);
        add(name + ".m_Italic", style.m_Italic);
        add(name + ".m_Underline", style.m_Underline);
        add(name + ".m_SpareFlag", style.m_SpareFlag);
    };
#define SETTING(member) add(#member, page.member)
    SETTING(m_RulerColor);
    SETTING(m_RulerWidth);
    SETTING(m_TextAlign);
    SETTING(m_PanelBackground);
    SETTING(m_PanelBorderColor);
    SETTING(m_PanelBorderRadius);
    SETTING(m_ButtonBackground);
    SETTING(m_BadgeColor);
    SETTING(m_BadgeBackground);
    SETTING(m_BadgeBorderColor);
    SETTING(m_BadgeBorderWidth);
    SETTING(m_BadgeSize);
    SETTING(m_IconSize);
    SETTING(m_RulerMargin);
    SETTING(m_TitleMargin);
    SETTING(m_DescriptionMargin);
    SETTING(m_DateMargin);
    SETTING(m_ButtonMargin);
    SETTING(m_ShadowColor);
    SETTING(m_ShadowOffsetX);
    SETTING(m_ShadowOffsetY);
    SETTING(m_ShadowBlur);
    SETTING(m_ShadowAlpha);
    SETTING(m_Breakpoint);
    SETTING(m_PanelPadding);
    SETTING(m_ButtonPaddingH);
    SETTING(m_ButtonPaddingV);
    SETTING(m_ButtonBorderRadius);
    SETTING(m_Layout);
#undef SETTING
    settings["m_MonetarySymbol"] = page.m_MonetarySymbol.ToUtf8();
    settings["m_LinkTarget"] = page.m_LinkTarget.ToUtf8();
    addStyle("m_DescriptionStyle", page.m_DescriptionStyle);
    addStyle("m_ButtonStyle", page.m_ButtonStyle);
    addStyle("m_DateStyle", page.m_DateStyle);
    addStyle("m_TitleStyle", page.m_TitleStyle);
    return settings;
}

// Gives every style setting of a Style page or an element a value of its own, so that an edit
// or a copy that reaches the wrong member shows.
template <class Holder>
void FillDistinctStyleSettings(Holder& page)
{
    int next = 1;
    for (int* member :
         {&page.m_RulerWidth, &page.m_PanelBorderRadius, &page.m_BadgeBorderWidth, &page.m_BadgeSize, &page.m_IconSize,
          &page.m_RulerMargin, &page.m_TitleMargin, &page.m_DescriptionMargin, &page.m_DateMargin, &page.m_ButtonMargin,
          &page.m_ShadowOffsetX, &page.m_ShadowOffsetY, &page.m_ShadowBlur, &page.m_ShadowAlpha, &page.m_Breakpoint,
          &page.m_PanelPadding, &page.m_ButtonPaddingH, &page.m_ButtonPaddingV, &page.m_ButtonBorderRadius}) {
        *member = next++;
    }
    for (COLORREF* member : {&page.m_RulerColor, &page.m_PanelBackground, &page.m_PanelBorderColor,
                             &page.m_ButtonBackground, &page.m_BadgeColor, &page.m_BadgeBackground,
                             &page.m_BadgeBorderColor, &page.m_ShadowColor, &page.m_DescriptionStyle.m_Color,
                             &page.m_ButtonStyle.m_Color, &page.m_DateStyle.m_Color, &page.m_TitleStyle.m_Color}) {
        *member = RGB(next, next + 1, next + 2);
        next += 3;
    }
    page.m_TextAlign = 0;
    page.m_LinkTarget = u"_self";
    page.m_Layout = 3;
    page.m_MonetarySymbol = u"€";
}
