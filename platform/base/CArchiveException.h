// Raised by an archive that is misused or holds too little or malformed data.
#pragma once

#include "base/CException.h"

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none,
        genericException,
        readOnly,   // written to while loading
        endOfFile,  // the data ended inside an item
        writeOnly,  // read from while storing
        badIndex,
        badClass,
        badSchema,
        badFormat,  // a length or count larger than the data that is left
    };

    explicit CArchiveException(int cause = none, LPCWSTR lpszArchiveName = nullptr);
    CString ReportText() const override;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AFXAPI AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName = nullptr);
