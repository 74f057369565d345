#include "win/testing/ModalScript.h"

#include <deque>

static std::deque<ModalScriptFn>& Scripts()
{
    static std::deque<ModalScriptFn> scripts;
    return scripts;
}

void AFXAPI AfxAttachModalScript(ModalScriptFn script)
{
    AfxSetModalTaskSource(&AfxTakeModalScript);
    Scripts().push_back(std::move(script));
}

ModalScriptFn AFXAPI AfxTakeModalScript()
{
    if (Scripts().empty()) {
        return {};
    }
    ModalScriptFn script = std::move(Scripts().front());
    Scripts().pop_front();
    return script;
}

int AFXAPI AfxPendingModalScripts()
{
    return static_cast<int>(Scripts().size());
}

void AFXAPI AfxClearModalScripts()
{
    Scripts().clear();
}
