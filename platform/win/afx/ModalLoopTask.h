// Work that a modal loop does once it is idle, taken when the loop starts: the test driver hands
// its modal scripts to the loops through here.
#pragma once

#include "base/Types.h"

#include <functional>

class CWnd;

using AfxModalTask = std::function<void(CWnd* modalWindow)>;
using AfxModalTaskSource = AfxModalTask (*)();

// Sets where each modal loop that starts takes its task from; null for none.
void AFXAPI AfxSetModalTaskSource(AfxModalTaskSource source);
// The task for a modal loop that starts; empty when there is none.
AfxModalTask AFXAPI AfxTakeModalTask();
