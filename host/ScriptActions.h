// The actions and checks of an edit script, each carried out in the dialog whose modal loop runs
// it, as a user would: through the mouse and the keyboard at the controls' own geometry.
#pragma once

#include "host/EditScript.h"
#include "win/core/WinUser.h"

// Carries out one line; throws ScriptFailure saying what was missing or did not hold.
void RunScriptAction(HWND dialog, const ScriptLine& line);
