// The module's serializable classes, registered with the class library when the module loads.
// They are defined together because registration follows definition order within one file (and
// only link order across files): panels, the three grid cells of the Style page, text styles.
#include "base/CArchive.h"
#include "editor/CExtGridCellFontComboBox.h"
#include "editor/CExtGridCellMultilineText.h"
#include "editor/CExtGridCellUpDownRange.h"
#include "element/CFontStyle.h"
#include "element/CProduct.h"

IMPLEMENT_SERIAL(CProduct, CObject, 1)
IMPLEMENT_SERIAL(CExtGridCellUpDownRange, CExtGridCellUpDown, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtGridCellFontComboBox, CExtGridCellComboBox, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtGridCellMultilineText, CExtGridCellFile, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CFontStyle, CObject, 1)
