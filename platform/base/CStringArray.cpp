/*
 * Implements serialisation support for CStringArray as a CObject with schema number 0.
 */
#include "base/CStringArray.h"

IMPLEMENT_SERIAL(CStringArray, CObject, 0)
