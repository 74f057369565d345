// The host stand-in's commands; each returns the process exit status.
#pragma once

#include "host/ModuleLibrary.h"

class Arguments;

// A new element, loaded from --project and given the site structure of --site when present.
ModuleLibrary::Element PrepareElement(const ModuleLibrary& library, const Arguments& arguments);

int RunDump(const ModuleLibrary& library, const Arguments& arguments);
int RunNew(const ModuleLibrary& library, const Arguments& arguments);
int RunResave(const ModuleLibrary& library, const Arguments& arguments);
int RunPublish(const ModuleLibrary& library, const Arguments& arguments);
int RunPreview(const ModuleLibrary& library, const Arguments& arguments);
// Opens the element's properties sheet, driven by --script; stores the record after OK.
int RunEdit(const ModuleLibrary& library, const Arguments& arguments);
