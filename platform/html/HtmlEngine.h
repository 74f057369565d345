// Counters and controls of the HTML engine, for tests and measurements.
#pragma once

#include "base/CString.h"

// Renderings (view-object draws) and pictures asked of the browser since the process started.
LONG AFXAPI AfxHtmlRenderingCount();
LONG AFXAPI AfxHtmlPictureCount();
// Browser processes started so far, and the running one's process id (0 when none runs).
int AFXAPI AfxHtmlBrowserStartCount();
int AFXAPI AfxHtmlBrowserProcessId();
// The temporary profile folder of the running browser; empty when none runs.
CString AFXAPI AfxHtmlBrowserProfileFolder();
// TRUE when a browser binary can be found, so that documents can be created.
BOOL AFXAPI AfxHtmlBrowserAvailable();
// Why the last document creation or rendering drew nothing (the browser could not be found or
// started, or the page not rendered); empty when the last rendering worked.
CString AFXAPI AfxHtmlLastFailure();
// Ends the browser now; the next rendering starts it again.
void AFXAPI AfxHtmlStopBrowser();
