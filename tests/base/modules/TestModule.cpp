// An extension module as the base tests need one: it registers itself from its entry point,
// holds a dynamically creatable class and two resources, and reports what it saw.
// TEST_MODULE_MODE in the environment changes its entry point: "refuse" answers FALSE to
// the attach call, "unregistered" attaches without making a CDynLinkLibrary.
#include "base/CDynLinkLibrary.h"
#include "base/WinModule.h"
#include "base/WinResource.h"

#include <cstdlib>
#include <cstring>

namespace {

AFX_EXTENSION_MODULE moduleState = {FALSE, nullptr, nullptr};
HINSTANCE attachedAs = nullptr;

const char* Mode()
{
    const char* mode = std::getenv("TEST_MODULE_MODE");
    return mode != nullptr ? mode : "";
}

constexpr char tagText[] = TEST_MODULE_TAG;
constexpr BYTE shared[] = {1, 2, 3, 4, 5};

}  // namespace

// A class only modules have, and one the test program has as well.
class CModuleThing : public CObject {
    DECLARE_DYNCREATE(CModuleThing)
};
IMPLEMENT_DYNCREATE(CModuleThing, CObject)

class CAppAlsoHas : public CObject {
    DECLARE_DYNCREATE(CAppAlsoHas)
};
IMPLEMENT_DYNCREATE(CAppAlsoHas, CObject)

AFX_RESOURCE(u"TAG", u"Name", tagText, sizeof(tagText))
AFX_RESOURCE(RT_BITMAP, MAKEINTRESOURCE(300), shared, sizeof(shared))
AFX_RESOURCE(RT_BITMAP, MAKEINTRESOURCE(301), shared, sizeof(shared))

static BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH) {
        attachedAs = hInstance;
        if (std::strcmp(Mode(), "refuse") == 0)
            return FALSE;
        AfxInitExtensionModule(moduleState, hInstance);
        if (std::strcmp(Mode(), "unregistered") != 0)
            new CDynLinkLibrary(moduleState);
    } else if (dwReason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(moduleState, TRUE);
    }
    return TRUE;
}

AFX_MODULE_ENTRY_POINT(DllMain)

// The handle the entry point was given.
extern "C" AFX_EXPORT HINSTANCE ModuleAttachedAs()
{
    return attachedAs;
}

extern "C" AFX_EXPORT const char* ModuleTag()
{
    return tagText;
}
