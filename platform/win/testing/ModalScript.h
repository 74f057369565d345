// Scripts attached to modal loops: each modal loop that starts takes the oldest waiting script
// and runs it once it is idle, with the loop's window.
#pragma once

#include "win/afx/ModalLoopTask.h"

using ModalScriptFn = AfxModalTask;

// Queues a script for the next modal loop that starts.
void AFXAPI AfxAttachModalScript(ModalScriptFn script);
// The oldest waiting script, taken off the queue; empty when none waits.
ModalScriptFn AFXAPI AfxTakeModalScript();
// Number of scripts that have not run: still waiting, or taken by a modal loop that ended before
// it was idle.
int AFXAPI AfxPendingModalScripts();
// Drops every waiting script.
void AFXAPI AfxClearModalScripts();
