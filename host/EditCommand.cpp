// The edit command: the element's properties sheet opened as the host opens it, over the host's
// main window: on the desktop for a person when there is a display, else with a script of user
// actions in place of a user.
#include "host/Arguments.h"
#include "host/DesktopSession.h"
#include "host/EditScript.h"
#include "host/ElementRecord.h"
#include "host/FileIo.h"
#include "host/HostCommands.h"
#include "host/HostError.h"
#include "host/ScriptRunner.h"

#include "element/CCorvaneExtension.h"
#include "win/afx/CWinApp.h"
#include "win/afx/CWnd.h"
#include "win/core/DisplayBackend.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

std::vector<ScriptLine> ReadScript(const Arguments& arguments)
{
    const std::string path = arguments.Get("script");
    std::vector<unsigned char> bytes = ReadWholeFile(path, RecordFileLimit());
    return ParseScript(std::string(bytes.begin(), bytes.end()), path);
}

std::string PrepareSnapshotFolder(const Arguments& arguments)
{
    if (!arguments.Has("snapshots")) {
        return {};
    }
    const std::string folder = arguments.Get("snapshots");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        throw HostError(HostError::output, folder + ": cannot make the snapshot folder" +
                                               (error ? ": " + error.message() : std::string()));
    }
    return folder;
}

HWND MainWindow()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->m_pMainWnd != nullptr ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
}

void WriteRecord(CCorvaneExtension& element, const std::string& out)
{
    std::vector<unsigned char> bytes = StoreRecord(element);
    WriteFileAtomically(out, bytes.data(), bytes.size());
}

// The sheet on the desktop, used by a person; true when it ended with OK and the record was
// written to out.
bool EditOnDesktop(const ModuleLibrary& library, const Arguments& arguments, const std::string& out)
{
    ModuleLibrary::Element element = PrepareElement(library, arguments);
    DesktopSession session;
    element->Properties(MainWindow());
    if (!session.Started()) {
        throw HostError(HostError::input, "the properties sheet did not open");
    }
    if (session.EndedWithOk()) {
        WriteRecord(*element, out);
    }
    return session.EndedWithOk();
}

}  // namespace

int RunEdit(const ModuleLibrary& library, const Arguments& arguments)
{
    arguments.AllowOnly({"project", "site", "out", "script", "snapshots"});
    const std::string project = arguments.Require("project");
    const std::string out = arguments.Get("out", project);
    if (!arguments.Has("script")) {
        // A person uses the sheet on the desktop; without a display nobody could, and the sheet
        // would only end as Cancel.
        if (!winsys::UseDesktopDisplay()) {
            throw HostError(HostError::usage,
                            "edit needs --script: there is no display to show the properties sheet on");
        }
        if (!EditOnDesktop(library, arguments, out)) {
            std::cerr << "vendrel-host: the properties sheet was cancelled; " << out << " is left as it was\n";
        }
        return 0;
    }
    std::vector<ScriptLine> lines = ReadScript(arguments);
    const std::string snapshots = PrepareSnapshotFolder(arguments);
    ModuleLibrary::Element element = PrepareElement(library, arguments);
    bool stored = false;
    {
        ScriptRunner runner(std::move(lines), arguments.Get("script"), snapshots);
        element->Properties(MainWindow());
        if (!runner.Started()) {
            throw HostError(HostError::input, arguments.Get("script") + ": no dialog opened, so no line ran");
        }
        if (runner.Failed()) {
            throw HostError(HostError::input, runner.Failure() + "; every dialog was cancelled and nothing written");
        }
        stored = runner.EndedWithOk();
    }
    if (!stored) {
        std::cerr << "vendrel-host: the properties sheet was cancelled; " << out << " is left as it was\n";
        return 0;
    }
    WriteRecord(*element, out);
    return 0;
}
