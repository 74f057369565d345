/*
 * Implements automation strings, variants and one-dimensional arrays, each with data hidden from
 * the caller. A string pointer addresses the characters just after a length header, and an array
 * descriptor opens a block that also records the element type. Measuring and freeing rely on that
 * hidden data, so they need pointers that the allocating functions here returned. Clearing a
 * variant gives up the string, array or interface it owns, and destroying an array clears its
 * elements in turn, so nested content is freed recursively. Atomic counters follow the live
 * strings and arrays.
 */
#include "com/OleAuto.h"

#include "base/CString.h"
#include "base/LargeBlock.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

std::atomic<LONG> g_liveStrings{0};
std::atomic<LONG> g_liveArrays{0};

// A string is stored after its length in bytes and followed by a zero.
struct StringHeader {
    std::uint32_t byteLength;
};

// The array keeps its element type beside the descriptor.
struct ArrayBlock {
    // Must stay the first member: BlockOf casts the descriptor's address straight to the block's.
    SAFEARRAY array;
    VARTYPE vt;
};

ArrayBlock* BlockOf(SAFEARRAY* array)
{
    return reinterpret_cast<ArrayBlock*>(array);
}

// Zero marks an unsupported element type, which SafeArrayCreateVector refuses.
ULONG ElementSize(VARTYPE vt)
{
    switch (vt) {
    case VT_VARIANT: return sizeof(VARIANT);
    case VT_BSTR: return sizeof(BSTR);
    case VT_UNKNOWN: return sizeof(IUnknown*);
    case VT_I4: return sizeof(LONG);
    case VT_R4: return sizeof(FLOAT);
    case VT_UI1: return sizeof(BYTE);
    default: return 0;
    }
}

void ClearElements(ArrayBlock* block)
{
    const ULONG count = block->array.rgsabound[0].cElements;
    switch (block->vt) {
    case VT_VARIANT: {
        auto* items = static_cast<VARIANT*>(block->array.pvData);
        for (ULONG i = 0; i < count; ++i)
            VariantClear(&items[i]);
        break;
    }
    case VT_BSTR: {
        auto* items = static_cast<BSTR*>(block->array.pvData);
        for (ULONG i = 0; i < count; ++i)
            SysFreeString(items[i]);
        break;
    }
    case VT_UNKNOWN: {
        auto* items = static_cast<IUnknown**>(block->array.pvData);
        for (ULONG i = 0; i < count; ++i)
            if (items[i])
                items[i]->Release();
        break;
    }
    default: break;
    }
}

// Header, characters and the terminating zero.
std::size_t StringBytes(UINT length)
{
    // With two-byte characters, a length of 3 takes 4 + (3 + 1) * 2 = 12 bytes.
    return sizeof(StringHeader) + (static_cast<std::size_t>(length) + 1) * sizeof(OLECHAR);
}

// Strings of megabytes, such as whole documents, take large blocks; null when there is no memory.
void* AllocateString(std::size_t bytes)
{
    if (bytes < largeBlockMinimum)
        return std::malloc(bytes);
    try {
        return AllocateLargeBlock(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The size alone selects the deallocator, so it must equal the one given to AllocateString.
void FreeString(void* memory, std::size_t bytes)
{
    if (bytes < largeBlockMinimum)
        std::free(memory);
    else
        FreeLargeBlock(memory, bytes);
}

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    if (length > std::numeric_limits<std::uint32_t>::max() / sizeof(OLECHAR))
        return nullptr;  // the length in bytes must fit the header
    const std::size_t bytes = StringBytes(length);
    auto* header = static_cast<StringHeader*>(AllocateString(bytes));
    if (!header)
        return nullptr;
    header->byteLength = static_cast<std::uint32_t>(length * sizeof(OLECHAR));
    auto* chars = reinterpret_cast<OLECHAR*>(header + 1);
    // Without text the string is zero-filled at its full length, ready for the caller to write
    // into.
    if (text)
        std::memcpy(chars, text, length * sizeof(OLECHAR));
    else
        std::memset(chars, 0, length * sizeof(OLECHAR));
    chars[length] = 0;
    ++g_liveStrings;
    return chars;
}

BSTR SysAllocString(const OLECHAR* text)
{
    if (!text)
        return nullptr;
    // Measures up to the first zero; text with embedded zeros needs SysAllocStringLen.
    const std::size_t length = WideLength(text);
    if (length > std::numeric_limits<UINT>::max())
        return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(length));
}

UINT SysStringLen(BSTR text)
{
    if (!text)
        return 0;
    // Reads the stored length, so embedded zeros are counted. The header holds bytes, hence the
    // division.
    return reinterpret_cast<StringHeader*>(text)[-1].byteLength / sizeof(OLECHAR);
}

void SysFreeString(BSTR text)
{
    if (!text)
        return;
    // The block size is recomputed from the header, so the stored length must not change during
    // the string's life.
    FreeString(reinterpret_cast<StringHeader*>(text) - 1, StringBytes(SysStringLen(text)));
    --g_liveStrings;
}

void VariantInit(VARIANTARG* variant)
{
    std::memset(variant, 0, sizeof(VARIANT));
    variant->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* variant)
{
    if (!variant)
        return E_INVALIDARG;
    // Tested before the array bit: a by-reference variant doesn't own what it points to, so
    // nothing is freed, even for VT_BYREF | VT_ARRAY.
    if (variant->vt & VT_BYREF) {
        variant->vt = VT_EMPTY;
        return S_OK;
    }
    if (variant->vt & VT_ARRAY) {
        // A locked array makes this fail, and the variant then keeps its array and type.
        const HRESULT hr = SafeArrayDestroy(variant->parray);
        if (FAILED(hr))
            return hr;
    } else if (variant->vt == VT_BSTR) {
        SysFreeString(variant->bstrVal);
    } else if ((variant->vt == VT_UNKNOWN || variant->vt == VT_DISPATCH) && variant->punkVal) {
        variant->punkVal->Release();
    }
    VariantInit(variant);
    return S_OK;
}

HRESULT VariantCopy(VARIANTARG* destination, const VARIANTARG* source)
{
    if (!destination || !source)
        return E_INVALIDARG;
    // Refused before the destination is cleared, so its old value survives.
    if (source->vt & VT_ARRAY)
        return DISP_E_BADVARTYPE;
    const HRESULT hr = VariantClear(destination);
    if (FAILED(hr))
        return hr;
    *destination = *source;
    // The assignment above copied only the pointer. An owned string now gets a duplicate and an
    // interface one more reference; by-reference variants match neither test and go on sharing the
    // pointer.
    if (source->vt == VT_BSTR && source->bstrVal) {
        destination->bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
        if (!destination->bstrVal) {
            destination->vt = VT_EMPTY;
            return E_OUTOFMEMORY;
        }
    } else if ((source->vt == VT_UNKNOWN || source->vt == VT_DISPATCH) && source->punkVal) {
        source->punkVal->AddRef();
    }
    return S_OK;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG count)
{
    const ULONG size = ElementSize(vt);
    if (size == 0)
        return nullptr;
    auto* block = new (std::nothrow) ArrayBlock{};
    if (!block)
        return nullptr;
    // Asks for at least one element because calloc may return null for zero, which would look like
    // a lack of memory. Zeroed slots are null strings and interfaces, which ClearElements
    // tolerates.
    block->array.pvData = std::calloc(count == 0 ? 1 : count, size);
    if (!block->array.pvData) {
        delete block;
        return nullptr;
    }
    block->vt = vt;
    block->array.cDims = 1;
    block->array.cbElements = size;
    block->array.rgsabound[0] = {count, lowerBound};
    ++g_liveArrays;
    return &block->array;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data)
{
    if (!array || !data)
        return E_INVALIDARG;
    // Each access needs a matching SafeArrayUnaccessData; until the count is back to 0,
    // SafeArrayDestroy refuses the array.
    ++array->cLocks;
    *data = array->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array)
{
    if (!array)
        return E_INVALIDARG;
    if (array->cLocks == 0)
        return E_UNEXPECTED;
    --array->cLocks;
    return S_OK;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array)
{
    if (!array)
        return S_OK;
    if (array->cLocks != 0)
        return DISP_E_ARRAYISLOCKED;
    ArrayBlock* block = BlockOf(array);
    // Elements go first, while the buffer holding their pointers still exists.
    ClearElements(block);
    std::free(array->pvData);
    delete block;
    --g_liveArrays;
    return S_OK;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt)
{
    if (!array || !vt)
        return E_INVALIDARG;
    *vt = BlockOf(array)->vt;
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound)
{
    if (!array || !bound)
        return E_INVALIDARG;
    if (dimension != 1)
        return DISP_E_BADINDEX;
    *bound = array->rgsabound[0].lLbound;
    return S_OK;
}

// The bound is inclusive: lower bound 0 with 5 elements gives 0 + 5 - 1 = 4. An empty array gives
// one less than its lower bound, so a loop from lower to upper runs zero times.
HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound)
{
    if (!array || !bound)
        return E_INVALIDARG;
    // Dimensions are numbered from 1, and these arrays have just one.
    if (dimension != 1)
        return DISP_E_BADINDEX;
    *bound = array->rgsabound[0].lLbound + static_cast<LONG>(array->rgsabound[0].cElements) - 1;
    return S_OK;
}

LONG AfxLiveSysStringCount()
{
    return g_liveStrings;
}
LONG AfxLiveSafeArrayCount()
{
    return g_liveArrays;
}
