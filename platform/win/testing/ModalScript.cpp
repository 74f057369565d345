#include "win/testing/ModalScript.h"

#include <deque>

static std::deque<ModalScriptFn>& Scripts()
{
    static std::deque<ModalScriptFn> scripts;
    return scripts;
}

// Scripts attached that have not started: waiting, or taken by a loop that ended before it was
// idle.
static int& NotRun()
{
    static int count = 0;
    return count;
}

void AFXAPI AfxAttachModalScript(ModalScriptFn script)
{
    AfxSetModalTaskSource(&AfxTakeModalScript);
    Scripts().push_back(std::move(script));
    ++NotRun();
}

ModalScriptFn AFXAPI AfxTakeModalScript()
{
    if (Scripts().empty()) {
        return {};
    }
    ModalScriptFn script = std::move(Scripts().front());
    Scripts().pop_front();
    return [script = std::move(script)](CWnd* modalWindow) {
        --NotRun();
        script(modalWindow);
    };
}

int AFXAPI AfxPendingModalScripts()
{
    return NotRun();
}

void AFXAPI AfxClearModalScripts()
{
    Scripts().clear();
    NotRun() = 0;
}
