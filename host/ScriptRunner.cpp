/*
 * Feeds the lines of a script to whichever dialog currently runs a modal loop. The constructor
 * registers a task source; a modal loop that takes its task from it calls RunInLoop, which
 * alternates RunNextLine and Snapshot until the dialog closes or the script fails. Nested loops
 * share m_next and m_failure, so an inner dialog continues at the line after the one that opened
 * it, and a failure inside it also ends the outer loops as they unwind.
 */
#include "host/ScriptRunner.h"

#include "host/ScriptActions.h"
#include "host/ScriptControls.h"

#include "base/CException.h"
#include "win/afx/CWnd.h"
#include "win/afx/ModalLoopTask.h"
#include "win/comctl/TabControl.h"
#include "win/testing/WindowSnapshot.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

ScriptRunner*& ActiveRunner()
{
    static ScriptRunner* runner = nullptr;
    return runner;
}

// Ends a modal loop as Cancel does: through the dialog's own Cancel command first.
void CancelModal(CWnd* modal)
{
    // The dialog's own handler runs first, and it may already close the dialog, so the loop is
    // ended directly only if it still continues.
    modal->SendMessage(WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(::GetDlgItem(modal->GetSafeHwnd(), IDCANCEL)));
    if (modal->ContinueModal()) {
        modal->EndModalLoop(IDCANCEL);
    }
}

bool IsOpen(CWnd* modal)
{
    return modal->GetSafeHwnd() != nullptr && modal->ContinueModal();
}

std::string CaptionOf(CWnd* modal)
{
    CString text;
    modal->GetWindowText(text);
    return text.ToUtf8();
}

// The dialog's caption and, for a sheet, its open tab, in letters, digits and '-'.
std::string PictureName(CWnd* modal)
{
    std::string name = CaptionOf(modal);
    HWND tabs = ::FindWindowExW(modal->GetSafeHwnd(), nullptr, WC_TABCONTROL, nullptr);
    // -1 stands both for a dialog without a tab control and for a tab control with no tab
    // selected; in either case the caption is used alone.
    const auto tab = tabs != nullptr ? ::SendMessageW(tabs, TCM_GETCURSEL, 0, 0) : -1;
    if (tab >= 0) {
        name += "-" + PlainText(TabText(tabs, static_cast<int>(tab))).ToUtf8();
    }
    std::string plain;
    // Works byte by byte on UTF-8, so a two-byte letter becomes two dashes. Caption "Edit Item"
    // with tab "Size:" gives "Edit-Item-Size".
    for (char c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        plain += keep ? c : '-';
    }
    return plain;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptLine> lines, std::string scriptName, std::string snapshotFolder)
    : m_lines(std::move(lines)), m_scriptName(std::move(scriptName)), m_snapshotFolder(std::move(snapshotFolder))
{
    ActiveRunner() = this;
    AfxSetModalTaskSource([]() -> AfxModalTask {
        ScriptRunner* runner = ActiveRunner();
        if (runner == nullptr) {
            return {};
        }
        // The task keeps a plain pointer, so the runner must outlive the loops that received one.
        return [runner](CWnd* modal) { runner->RunInLoop(modal); };
    });
}

ScriptRunner::~ScriptRunner()
{
    AfxSetModalTaskSource(nullptr);
    ActiveRunner() = nullptr;
}

void ScriptRunner::RunInLoop(CWnd* modal)
{
    m_started = true;
    ++m_depth;
    // A window handle can be reused by a later dialog, so the old picture is forgotten and the
    // opening picture is compared with nothing.
    m_lastPicture.erase(modal->GetSafeHwnd());
    Snapshot(modal);
    while (IsOpen(modal) && RunNextLine(modal)) {
        if (IsOpen(modal)) {
            Snapshot(modal);
        }
    }
    if (IsOpen(modal)) {
        CancelModal(modal);
    }
    // Only the outermost loop sets the result, and a failed script gives -1 whatever the dialog
    // returned.
    if (--m_depth == 0) {
        m_outermostResult = Failed() ? -1 : modal->GetModalResult();
    }
}

bool ScriptRunner::RunNextLine(CWnd* modal)
{
    if (Failed()) {
        return false;
    }
    // Running out of lines is a failure here, because the loop asks for a line only while the
    // dialog is open; the script's last line has to close the outermost dialog.
    if (m_next >= m_lines.size()) {
        const int last = m_lines.empty() ? 0 : m_lines.back().number;
        Fail(last, "the script ended with \"" + CaptionOf(modal) + "\" still open");
        return false;
    }
    // The index moves on before the action runs, since the action may open a nested dialog that
    // takes the next line before this call returns.
    const ScriptLine& line = m_lines[m_next++];
    try {
        RunScriptAction(modal->GetSafeHwnd(), line);
    } catch (const std::exception& error) {
        Fail(line.number, error.what());
    } catch (CException* exception) {
        Fail(line.number, exception->ReportText().ToUtf8());
        exception->Delete();
    }
    return !Failed();
}

void ScriptRunner::Fail(int lineNumber, const std::string& what)
{
    // The first failure is kept; later ones from outer loops would hide the cause.
    if (!Failed()) {
        m_failure = m_scriptName + " line " + std::to_string(lineNumber) + ": " + what;
    }
}

void ScriptRunner::Snapshot(CWnd* modal)
{
    if (m_snapshotFolder.empty()) {
        return;
    }
    char number[16];
    // The count grows only when a picture is kept. With 4 kept, the next file starts with "005",
    // and if it is deleted as a duplicate the following one uses "005" again.
    std::snprintf(number, sizeof number, "%03d", m_snapshotCount + 1);
    const std::string path = m_snapshotFolder + "/" + number + "-" + PictureName(modal) + ".png";
    if (!AfxSnapshotWindowPng(modal->GetSafeHwnd(), CString::FromUtf8(path))) {
        return;
    }
    std::string picture = ReadBytes(path);
    std::string& last = m_lastPicture[modal->GetSafeHwnd()];
    if (picture == last) {
        std::remove(path.c_str());
        return;
    }
    last = std::move(picture);
    ++m_snapshotCount;
}
