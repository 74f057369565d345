// The class library's wrapper of a graphics object handle.
#pragma once

#include "base/CObject.h"
#include "gdi/WinGdi.h"

class CGdiObject : public CObject {
public:
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    ~CGdiObject() override;  // deletes the attached object

    // The object attached to h, or a temporary wrapper that lives until DeleteTempMap.
    static CGdiObject* FromHandle(HGDIOBJ h);
    // Frees the temporary wrappers (the objects themselves stay).
    static void DeleteTempMap();

    operator HGDIOBJ() const { return m_hObject; }  // NOLINT: as in the class library
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    BOOL Attach(HGDIOBJ h);  // FALSE for null
    HGDIOBJ Detach();
    BOOL DeleteObject();  // deletes the attached object; FALSE when none
    BOOL CreateStockObject(int index);
    int GetObject(int size, LPVOID buffer) const;
    UINT GetObjectType() const;
};
