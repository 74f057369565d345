// Holder of one picture object, released when the holder goes.
#pragma once

#include "com/ComTypes.h"

// A picture object; only its reference counting is offered here.
struct IPicture : IUnknown {
    COM_INTERFACE_DESTRUCTOR(IPicture)
};
using LPPICTURE = IPicture*;

class CPictureHolder {
public:
    CPictureHolder() = default;
    // A copy holds the same picture with a reference of its own.
    CPictureHolder(const CPictureHolder& other);
    CPictureHolder& operator=(const CPictureHolder& other);
    ~CPictureHolder();

    LPPICTURE m_pPict = nullptr;  // the held picture with one reference, or null
};
