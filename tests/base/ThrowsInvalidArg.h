// Whether running body raises the class library's invalid-argument exception.
#pragma once

#include "base/CInvalidArgException.h"

template <class Body>
bool ThrowsInvalidArg(Body body)
{
    try {
        body();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}
