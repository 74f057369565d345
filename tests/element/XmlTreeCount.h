// The number of elements in a site-structure subtree, the element itself included; shared by the
// element's benchmark and fuzz target.
#pragma once

#include "element/CXmlDocument.h"

inline int CountElements(CXmlDocument& document, CXmlElement* element)
{
    int count = 1;
    for (CXmlElement* child = document.GetFirstChild(element); child != nullptr;
         child = document.GetNextChild(element)) {
        count += CountElements(document, child);
    }
    return count;
}
