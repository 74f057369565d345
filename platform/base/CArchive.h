// Buffered binary stream over a CFile, with the class library's encodings: little-endian
// integers, length-prefixed strings and variable-width element counts.
#pragma once

#include "base/CArchiveException.h"
#include "base/CString.h"

#include <unordered_map>
#include <vector>

class CFile;
class CObject;
struct CRuntimeClass;

// A class whose schema has this bit loads records of any schema; the object reads the
// stored one with CArchive::GetObjectSchema.
#define VERSIONABLE_SCHEMA (0x80000000)

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096);
    // Closes the archive unless bNoFlushOnDelete; errors while doing so are dropped.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsBufferEmpty() const { return m_nBufCur == m_nBufMax; }
    CFile* GetFile() const { return m_pFile; }

    // Raw bytes. Read returns fewer than nMax only at the end of the data.
    UINT Read(void* lpBuf, UINT nMax);
    // As Read, but short data raises endOfFile.
    void EnsureRead(void* lpBuf, UINT nCount);
    void Write(const void* lpBuf, UINT nCount);

    // Storing: writes the buffer to the file. Loading: gives unread bytes back to the file.
    void Flush();
    // Flushes and detaches from the file.
    void Close();
    // Detaches from the file without writing anything.
    void Abort();

    // Bytes that loading can still read: buffered ones plus the rest of the file; the
    // largest value when the file cannot tell. 0 while storing.
    ULONGLONG GetBytesRemaining() const;
    // Guards allocation by counts and lengths read from the data: raises badFormat when
    // count elements of at least minElementSize bytes each need more than the bytes
    // remaining and more than kSmallItemBytes. A smaller shortfall, as in data that was
    // cut short, is left to the reads, which raise endOfFile.
    void CheckCount(ULONGLONG count, ULONGLONG minElementSize) const;
    static constexpr ULONGLONG kSmallItemBytes = 0x10000;

    // Counts: 16 bits below 0xFFFF, else FFFF + 32 bits below 0xFFFFFFFF, else also
    // FFFFFFFF + 64 bits.
    DWORD_PTR ReadCount();
    void WriteCount(DWORD_PTR dwCount);

    // Text lines: WriteString writes the characters only; ReadString reads up to a line
    // feed, drops it and a carriage return before it, and is FALSE at the end of the data.
    void WriteString(LPCWSTR lpsz);
    BOOL ReadString(CString& rString);

    // An object with its class: a tag, the class (schema and name) where it first appears,
    // then the object's Serialize; an object already written becomes a reference to it.
    void WriteObject(const CObject* pOb);
    // Reads what WriteObject wrote, creating the object through its registered class, which
    // must derive from pClassRefRequested when that is given. Null for a null object.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    // Stored schema of the object being loaded; -1 once asked.
    UINT GetObjectSchema();

    CArchive& operator<<(BYTE by);
    CArchive& operator<<(WORD w);
    CArchive& operator<<(short n);
    CArchive& operator<<(int n);   // also LONG
    CArchive& operator<<(UINT n);  // also DWORD, ULONG and COLORREF
    CArchive& operator<<(LONGLONG n);
    CArchive& operator<<(ULONGLONG n);
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator<<(bool b);
    // Always the Unicode form: FF FE FF, the length in characters, the UTF-16 units.
    CArchive& operator<<(const CString& str);
    CArchive& operator<<(const WCHAR* str);

    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(short& n);
    CArchive& operator>>(int& n);
    CArchive& operator>>(UINT& n);
    CArchive& operator>>(LONGLONG& n);
    CArchive& operator>>(ULONGLONG& n);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);
    CArchive& operator>>(bool& b);
    // Either form; 8-bit strings are converted from the ANSI code page up to their
    // first zero byte.
    CArchive& operator>>(CString& str);

    CString m_strFileName;  // the file's path, named in exceptions

private:
    void RequireLoading() const;
    void RequireStoring() const;
    [[noreturn]] void Throw(int cause) const;

    // Makes nCount bytes available in the buffer or raises endOfFile.
    const BYTE* Take(std::size_t nCount);
    // Moves the unread bytes to the front and reads more from the file.
    void FillBuffer();
    void WriteBuffered(const BYTE* bytes, std::size_t nCount);
    template <class T>
    void PutLittleEndian(T value);
    template <class T>
    T GetLittleEndian();

    void WriteClass(const CRuntimeClass* pClassRef);
    // The class of the next object, or null with *pObTag set when a reference follows.
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag);
    CRuntimeClass* ReadNewClass(UINT* pSchema);
    DWORD NextMapIndex();

    ULONGLONG ReadStringLength(bool& unicode);
    void ReadUnicodeChars(CString& str, ULONGLONG length);
    // Text that lies whole in the buffer at a character boundary, copied from there once into a
    // string of its own size; false, with nothing read, for text that the buffer cannot hold.
    bool ReadBufferedChars(CString& str, int count);
    void ReadAnsiChars(CString& str, ULONGLONG length);

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    std::size_t m_nBufCur = 0;  // next byte to read or write
    std::size_t m_nBufMax = 0;  // end of the buffered bytes while loading

    // Object and class tags: storing maps each written object or class to its index;
    // loading keeps what each index stands for. Index 0 is the null object.
    struct LoadedItem {
        CRuntimeClass* pClass;
        CObject* pObject;
    };
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<LoadedItem> m_loadArray{LoadedItem{nullptr, nullptr}};
    DWORD m_nMapCount = 1;
    UINT m_nObjectSchema = static_cast<UINT>(-1);
};

CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb);
CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb);
