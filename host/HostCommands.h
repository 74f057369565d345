// The host stand-in's commands; each returns the process exit status.
#pragma once

class Arguments;
class ModuleLibrary;

int RunDump(const ModuleLibrary& library, const Arguments& arguments);
int RunNew(const ModuleLibrary& library, const Arguments& arguments);
int RunResave(const ModuleLibrary& library, const Arguments& arguments);
int RunPublish(const ModuleLibrary& library, const Arguments& arguments);
int RunPreview(const ModuleLibrary& library, const Arguments& arguments);
