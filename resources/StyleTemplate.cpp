// Dialog template "Style", the second page of the properties sheet: one property grid.
#include "resources/ResourceIds.h"

#include "base/WinResource.h"
#include "win/core/DialogTemplate.h"

#include <iterator>

namespace {

// The control is created by window class name, so that class must be registered before the page is
// created, or the creation fails.
const DLGITEMDATA kItems[] = {
    {u"ProfUIS-PropertyGridCtrl", u"Properties", IDC_PROPERTY_GRID, 5, 5, 319, 250, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
     0, nullptr, 0},
};

// The caption supplies the tab's text. The grid ends at 324 by 255, leaving a margin inside the
// 330 by 260 page.
const DLGTEMPLATEDATA kStyle = {WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_CAPTION | DS_CONTEXTHELP | DS_SETFONT,
                                0,
                                0,
                                0,
                                330,
                                260,
                                u"Style",
                                8,
                                u"MS Sans Serif",
                                kItems,
                                static_cast<int>(std::size(kItems))};

}  // namespace

AFX_RESOURCE(RT_DIALOG, MAKEINTRESOURCEW(IDD_STYLE), &kStyle, sizeof(kStyle))
