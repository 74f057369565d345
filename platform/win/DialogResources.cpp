// Dialog templates found among the resources of the registered modules.
#include "win/DialogTemplate.h"

const DLGTEMPLATEDATA* AFXAPI AfxFindDialogTemplate(LPCWSTR)
{
    return nullptr;
}
