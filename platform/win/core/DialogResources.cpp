// Dialog templates found among the resources of the registered modules.
#include "base/WinResource.h"
#include "win/core/DialogTemplate.h"

const DLGTEMPLATEDATA* AFXAPI AfxFindDialogTemplate(LPCWSTR name)
{
    HINSTANCE module = AfxFindResourceHandle(name, RT_DIALOG);
    HRSRC resource = FindResourceW(module, name, RT_DIALOG);
    if (resource == nullptr) {
        return nullptr;
    }
    return static_cast<const DLGTEMPLATEDATA*>(LockResource(LoadResource(module, resource)));
}
