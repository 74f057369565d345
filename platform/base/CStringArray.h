// Growable array of strings; its record is the element count and then each string.
#pragma once

#include "base/CArray.h"

class CStringArray : public CArray<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
};
