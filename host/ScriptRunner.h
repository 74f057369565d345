// Runs an edit script inside the modal loops of the dialogs it opens: each modal loop that starts
// continues the script in its own dialog until that dialog closes, so a line that opens a nested
// dialog goes on with the next lines inside it. A line that fails stops the script: every open
// dialog is cancelled and the failure kept. With a snapshot folder, each dialog is written as a
// PNG picture when it opens and after each line that changes it.
#pragma once

#include "host/EditScript.h"

#include <map>
#include <string>
#include <vector>

class CWnd;

class ScriptRunner {
public:
    // Takes over the modal loops of the process until destroyed. snapshotFolder may be empty.
    ScriptRunner(std::vector<ScriptLine> lines, std::string scriptName, std::string snapshotFolder);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // TRUE once a dialog's modal loop has started the script.
    bool Started() const { return m_started; }
    bool Failed() const { return !m_failure.empty(); }
    // "SCRIPT line N: what was missing".
    const std::string& Failure() const { return m_failure; }
    // TRUE when the outermost dialog ended with OK.
    bool EndedWithOk() const { return m_outermostResult == 1; }

private:
    void RunInLoop(CWnd* modal);
    // Runs the next line in the dialog; FALSE when the script stops there.
    bool RunNextLine(CWnd* modal);
    void Fail(int lineNumber, const std::string& what);
    void Snapshot(CWnd* modal);

    std::vector<ScriptLine> m_lines;
    std::size_t m_next = 0;
    std::string m_scriptName;
    std::string m_snapshotFolder;
    int m_snapshotCount = 0;
    std::map<const void*, std::string> m_lastPicture;  // by window handle
    bool m_started = false;
    int m_depth = 0;
    int m_outermostResult = -1;
    std::string m_failure;
};
