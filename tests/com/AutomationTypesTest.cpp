/*
 * Checks who owns what in the automation types: length-counted strings, variants that hold strings
 * or interface pointers, and safe arrays of variants. The tests read the counts of live strings
 * and arrays before they allocate and compare them again after freeing, so a leak or a missing
 * release shows as a difference. Interface references are followed through a small object that
 * counts them.
 */
#include "com/OleAuto.h"

#include <gtest/gtest.h>

namespace {

// Counts its references; the test owns the object.
struct CountedUnknown final : IUnknown {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
    // Reaching 0 deletes nothing, as the tests keep this object on the stack.
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
    // Starts with the test's own reference, so 1 at the end means that all others were given back.
    int refs = 1;
};

TEST(SysString, KeepsLengthAndEmbeddedZeros)
{
    const LONG before = AfxLiveSysStringCount();
    // The length is passed because the text contains a zero, at which a search for the end would
    // stop.
    BSTR text = SysAllocStringLen(u"ab\0cd", 5);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 5u);
    // The terminating zero lies just past the counted length.
    EXPECT_EQ(text[5], u'\0');
    EXPECT_EQ(text[3], u'c');
    BSTR copy = SysAllocString(u"hello");
    EXPECT_EQ(SysStringLen(copy), 5u);
    EXPECT_EQ(AfxLiveSysStringCount(), before + 2);
    SysFreeString(text);
    SysFreeString(copy);
    EXPECT_EQ(AfxLiveSysStringCount(), before);
}

TEST(SysString, NullInputs)
{
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    BSTR empty = SysAllocStringLen(nullptr, 3);  // room for three characters, zeroed
    EXPECT_EQ(SysStringLen(empty), 3u);
    EXPECT_EQ(empty[0], u'\0');
    SysFreeString(empty);
}

TEST(Variant, ClearFreesWhatItOwns)
{
    const LONG strings = AfxLiveSysStringCount();
    VARIANT text;
    VariantInit(&text);
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(u"x");
    EXPECT_EQ(VariantClear(&text), S_OK);
    EXPECT_EQ(text.vt, VT_EMPTY);
    EXPECT_EQ(AfxLiveSysStringCount(), strings);

    CountedUnknown object;
    VARIANT unknown;
    VariantInit(&unknown);
    unknown.vt = VT_UNKNOWN;
    unknown.punkVal = &object;
    // Storing the pointer adds no reference, so the one that VariantClear will release is taken by
    // hand.
    object.AddRef();
    VariantClear(&unknown);
    EXPECT_EQ(object.refs, 1);
    EXPECT_EQ(unknown.vt, VT_EMPTY);
}

TEST(Variant, CopyDuplicatesStringsAndReferences)
{
    VARIANT source, copy;
    VariantInit(&source);
    // VariantCopy clears its target before writing, so the target must already be a valid variant.
    VariantInit(&copy);
    source.vt = VT_BSTR;
    source.bstrVal = SysAllocString(u"text");
    ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
    // Each variant owns its own string, which is why both are cleared below.
    EXPECT_NE(copy.bstrVal, source.bstrVal);
    EXPECT_EQ(std::u16string(copy.bstrVal), u"text");
    VariantClear(&source);
    VariantClear(&copy);

    CountedUnknown object;
    // Here source only borrows the object, so it is not cleared: that would release the test's own
    // reference.
    source.vt = VT_UNKNOWN;
    source.punkVal = &object;
    VariantCopy(&copy, &source);
    EXPECT_EQ(object.refs, 2);
    VariantClear(&copy);
    EXPECT_EQ(object.refs, 1);
}

TEST(SafeArray, VectorOfVariantsOwnsItsStrings)
{
    const LONG strings = AfxLiveSysStringCount();
    const LONG arrays = AfxLiveSafeArrayCount();
    SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(AfxLiveSafeArrayCount(), arrays + 1);
    LONG lower = -1, upper = -1;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 1);

    VARIANT* items = nullptr;
    // Access locks the array, and destroying it is refused until the lock is given back.
    ASSERT_EQ(SafeArrayAccessData(array, reinterpret_cast<void**>(&items)), S_OK);
    EXPECT_EQ(items[0].vt, VT_EMPTY);
    items[0].vt = VT_BSTR;
    items[0].bstrVal = SysAllocString(u"page");
    EXPECT_EQ(SafeArrayDestroy(array), DISP_E_ARRAYISLOCKED);
    SafeArrayUnaccessData(array);
    // The only lock is already gone, so a second unlock is an error.
    EXPECT_EQ(SafeArrayUnaccessData(array), E_UNEXPECTED);

    // Destroying the array also clears its elements, which frees the string stored in the first
    // one.
    EXPECT_EQ(SafeArrayDestroy(array), S_OK);
    EXPECT_EQ(AfxLiveSysStringCount(), strings);
    EXPECT_EQ(AfxLiveSafeArrayCount(), arrays);
}

TEST(SafeArray, LowerBoundAndUnsupportedTypes)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 5, 3);
    ASSERT_NE(array, nullptr);
    LONG upper = 0;
    SafeArrayGetUBound(array, 1, &upper);
    // Three elements from lower bound 5 have the indices 5, 6 and 7.
    EXPECT_EQ(upper, 7);
    VARTYPE vt = VT_EMPTY;
    SafeArrayGetVartype(array, &vt);
    EXPECT_EQ(vt, VT_I4);
    // Dimensions count from 1, and a vector has just one.
    EXPECT_EQ(SafeArrayGetUBound(array, 2, &upper), DISP_E_BADINDEX);
    SafeArrayDestroy(array);
    EXPECT_EQ(SafeArrayCreateVector(VT_DISPATCH, 0, 1), nullptr);
}

}  // namespace
