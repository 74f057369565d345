// Status codes, identifiers and the base interfaces of the component object model.
#pragma once

#include "base/Types.h"

#include <cstring>

using HRESULT = std::int32_t;
using SCODE = HRESULT;
using OLECHAR = WCHAR;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using FLOAT = float;
using DOUBLE = double;
using VARIANT_BOOL = SHORT;
using DISPID = LONG;
using LCID = DWORD;

// Lets the codes be written as unsigned hex. The cast turns a set top bit into the sign, so
// 0x80004005 becomes -2147467259, which is what SUCCEEDED and FAILED test.
constexpr HRESULT MAKE_HRESULT_VALUE(std::uint32_t value)
{
    return static_cast<HRESULT>(value);
}

constexpr HRESULT S_OK = 0;
// Also a success, being positive: SUCCEEDED accepts it, so code that must tell it from S_OK has to
// compare the value itself.
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MAKE_HRESULT_VALUE(0x80004001);
constexpr HRESULT E_NOINTERFACE = MAKE_HRESULT_VALUE(0x80004002);
constexpr HRESULT E_POINTER = MAKE_HRESULT_VALUE(0x80004003);
constexpr HRESULT E_ABORT = MAKE_HRESULT_VALUE(0x80004004);
constexpr HRESULT E_FAIL = MAKE_HRESULT_VALUE(0x80004005);
constexpr HRESULT E_UNEXPECTED = MAKE_HRESULT_VALUE(0x8000FFFF);
constexpr HRESULT E_OUTOFMEMORY = MAKE_HRESULT_VALUE(0x8007000E);
constexpr HRESULT E_INVALIDARG = MAKE_HRESULT_VALUE(0x80070057);
constexpr HRESULT CLASS_E_NOAGGREGATION = MAKE_HRESULT_VALUE(0x80040110);
constexpr HRESULT REGDB_E_CLASSNOTREG = MAKE_HRESULT_VALUE(0x80040154);
constexpr HRESULT CO_E_NOTINITIALIZED = MAKE_HRESULT_VALUE(0x800401F0);
constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = MAKE_HRESULT_VALUE(0x80080005);
constexpr HRESULT DISP_E_BADVARTYPE = MAKE_HRESULT_VALUE(0x80020008);
constexpr HRESULT DISP_E_ARRAYISLOCKED = MAKE_HRESULT_VALUE(0x8002000D);
constexpr HRESULT DISP_E_BADINDEX = MAKE_HRESULT_VALUE(0x8002000B);

constexpr bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr)
{
    return hr < 0;
}

// The members add up to 4 + 2 + 2 + 8 = 16 bytes without padding. IsEqualGUID depends on that,
// since padding bytes could differ between equal identifiers.
struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline bool IsEqualGUID(REFGUID a, REFGUID b)
{
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}
inline bool IsEqualIID(REFIID a, REFIID b)
{
    return IsEqualGUID(a, b);
}
// Serves IID and CLSID too, as both are aliases of GUID; C++20 derives != from it.
inline bool operator==(REFGUID a, REFGUID b)
{
    return IsEqualGUID(a, b);
}

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
// The four interface identifiers here share their last eight bytes and differ only in Data1.
inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IMalloc = {0x00000002, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Interfaces are released, never deleted: their destructors stay protected.
#define COM_INTERFACE_DESTRUCTOR(name)                                                                                 \
protected:                                                                                                             \
    ~name() = default;                                                                                                 \
                                                                                                                       \
public:

// The order of the virtual methods fixes their vtable slots, and derived interfaces append theirs
// after these three. Reordering or inserting one breaks callers built separately. A pointer
// obtained through QueryInterface carries a reference that the receiver must release.
struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;
    COM_INTERFACE_DESTRUCTOR(IUnknown)
};
using LPUNKNOWN = IUnknown*;

// CoCreateInstance asks a registered object for this interface and passes outer, riid and the
// result pointer straight to CreateInstance, so the factory itself decides whether to accept an
// outer object.
struct IClassFactory : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppvObject) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) = 0;
    COM_INTERFACE_DESTRUCTOR(IClassFactory)
};

// A memory allocator: blocks of a size, resized, freed, measured and recognised.
struct IMalloc : IUnknown {
    virtual void* STDMETHODCALLTYPE Alloc(std::size_t cb) = 0;
    virtual void* STDMETHODCALLTYPE Realloc(void* pv, std::size_t cb) = 0;
    virtual void STDMETHODCALLTYPE Free(void* pv) = 0;
    // As a size_t the unknown marker is the largest value, so compare against it before using the
    // result as a size.
    virtual std::size_t STDMETHODCALLTYPE GetSize(void* pv) = 0;  // (size_t)-1 when unknown
    // Not a Boolean: -1 also tests as true, so compare with 1.
    virtual int STDMETHODCALLTYPE DidAlloc(void* pv) = 0;         // 1 yes, 0 no, -1 unknown
    virtual void STDMETHODCALLTYPE HeapMinimize() = 0;
    COM_INTERFACE_DESTRUCTOR(IMalloc)
};
using LPMALLOC = IMalloc*;

// Class contexts of CoCreateInstance and registration flags of CoRegisterClassObject.
#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
// Combines to 0x1 | 0x2 | 0x4 = 0x7. The contexts are separate bits because the registry matches
// them with a bitwise and.
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER)
#define REGCLS_SINGLEUSE 0
// CoRegisterClassObject leaves its flags argument unread, so both values register a class alike.
#define REGCLS_MULTIPLEUSE 1

// Drawing aspects of the view and OLE object interfaces.
#define DVASPECT_CONTENT 1
