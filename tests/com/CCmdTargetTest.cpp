/*
 * Checks how a command target answers interface queries through its interface maps and counts
 * references for all its parts. A query goes to the target, which searches the map of its class
 * and then those of its bases, and hands out a pointer to an embedded part. Each part passes
 * AddRef, Release and QueryInterface back to the object that contains it, so one count governs the
 * whole object. The Number methods show that a part finds its way back to that object.
 */
#include "com/CCmdTarget.h"

#include <gtest/gtest.h>

namespace cmdtarget_test {

constexpr IID kFirst = {0xA0000001, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
constexpr IID kSecond = {0xA0000002, 0, 0, {0, 0, 0, 0, 0, 0, 0, 2}};
constexpr IID kThird = {0xA0000003, 0, 0, {0, 0, 0, 0, 0, 0, 0, 3}};

// Each part returns a different number, so a call tells which part a query found.
struct INumber : IUnknown {
    virtual int STDMETHODCALLTYPE Number() = 0;
    COM_INTERFACE_DESTRUCTOR(INumber)
};

// Two parts in its own map, then a derived class adding a third.
class CTwoParts : public CCmdTarget {
public:
    // The parts add 1, 2 and 3 to this, so 41, 42 and 43 prove that they read the object around
    // them.
    int m_payload = 40;

    // Declares the nested class XFirst and a member m_xFirst of that type, which lives and dies
    // with the object.
    BEGIN_INTERFACE_PART(First, INumber)
    int STDMETHODCALLTYPE Number() override;
    END_INTERFACE_PART(First)

    BEGIN_INTERFACE_PART(Second, INumber)
    int STDMETHODCALLTYPE Number() override;
    END_INTERFACE_PART(Second)

    DECLARE_INTERFACE_MAP()
};

// Its map holds only the third part; queries for the first two must reach the map of CTwoParts.
class CThreeParts : public CTwoParts {
public:
    BEGIN_INTERFACE_PART(Third, INumber)
    int STDMETHODCALLTYPE Number() override;
    END_INTERFACE_PART(Third)

    DECLARE_INTERFACE_MAP()
};

// Each map names its class and the base whose map is searched next. The order of entries matters,
// because the first one also answers for IUnknown.
BEGIN_INTERFACE_MAP(CTwoParts, CCmdTarget)
INTERFACE_PART(CTwoParts, kFirst, First)
INTERFACE_PART(CTwoParts, kSecond, Second)
END_INTERFACE_MAP()

BEGIN_INTERFACE_MAP(CThreeParts, CTwoParts)
INTERFACE_PART(CThreeParts, kThird, Third)
END_INTERFACE_MAP()

#define DELEGATING_UNKNOWN(theClass, part)                                                                             \
    HRESULT theClass::X##part::QueryInterface(REFIID iid, void** object)                                               \
    {                                                                                                                  \
        METHOD_PROLOGUE(theClass, part)                                                                                \
        return static_cast<HRESULT>(pThis->ExternalQueryInterface(&iid, object));                                      \
    }                                                                                                                  \
    ULONG theClass::X##part::AddRef()                                                                                  \
    {                                                                                                                  \
        METHOD_PROLOGUE(theClass, part)                                                                                \
        return pThis->ExternalAddRef();                                                                                \
    }                                                                                                                  \
    ULONG theClass::X##part::Release()                                                                                 \
    {                                                                                                                  \
        METHOD_PROLOGUE(theClass, part)                                                                                \
        return pThis->ExternalRelease();                                                                               \
    }

DELEGATING_UNKNOWN(CTwoParts, First)
DELEGATING_UNKNOWN(CTwoParts, Second)
DELEGATING_UNKNOWN(CThreeParts, Third)

int CTwoParts::XFirst::Number()
{
    // Inside a part, this points to the part. The macro takes the offset of m_xFirst from that
    // address to get pThis, the object around it, so class and part must be the ones this method
    // belongs to.
    METHOD_PROLOGUE(CTwoParts, First)
    return pThis->m_payload + 1;
}

int CTwoParts::XSecond::Number()
{
    METHOD_PROLOGUE(CTwoParts, Second)
    return pThis->m_payload + 2;
}

int CThreeParts::XThird::Number()
{
    // The offset is that of m_xThird in the derived class; the payload read through pThis is
    // inherited.
    METHOD_PROLOGUE(CThreeParts, Third)
    return pThis->m_payload + 3;
}

// A successful lookup adds a reference to the target, which the caller must release or otherwise
// account for.
INumber* Lookup(CCmdTarget& target, const IID& iid)
{
    // Starts as a value that is not null, so a failed query has to clear it to pass the check
    // below.
    void* found = reinterpret_cast<void*>(1);
    const DWORD hr = target.ExternalQueryInterface(&iid, &found);
    EXPECT_EQ(hr == S_OK, found != nullptr);
    return static_cast<INumber*>(found);
}

TEST(CCmdTarget, MapsFindPartsOfTheClassAndItsBases)
{
    CThreeParts target;
    ASSERT_NE(Lookup(target, kThird), nullptr);
    EXPECT_EQ(Lookup(target, kThird)->Number(), 43);
    EXPECT_EQ(Lookup(target, kFirst)->Number(), 41);
    EXPECT_EQ(Lookup(target, kSecond)->Number(), 42);
    // The pointer handed out is the embedded part itself, not a separate object.
    EXPECT_EQ(Lookup(target, kFirst), static_cast<INumber*>(&target.m_xFirst));
    // IUnknown is the first entry of the most derived map.
    EXPECT_EQ(static_cast<void*>(Lookup(target, IID_IUnknown)), static_cast<void*>(&target.m_xThird));
    EXPECT_EQ(Lookup(target, IID_IDispatch), nullptr);
    target.m_dwRef = 1;  // the lookups above added references; let the object go normally
}

TEST(CCmdTarget, LookupsCountReferencesAndTheLastReleaseDeletes)
{
    auto* target = new CTwoParts;
    EXPECT_EQ(target->m_dwRef, 1);
    // The query raises the count from 1 to 2; the two releases through the part below then bring
    // it to 0.
    INumber* first = Lookup(*target, kFirst);
    EXPECT_EQ(target->m_dwRef, 2);
    void* missing = nullptr;
    // The third part belongs to a derived class. The search goes only towards the bases, so this
    // object does not have it, and the failed query adds no reference.
    EXPECT_EQ(target->ExternalQueryInterface(&kThird, &missing), static_cast<DWORD>(E_NOINTERFACE));
    EXPECT_EQ(target->m_dwRef, 2);
    EXPECT_EQ(first->Release(), 1u);
    EXPECT_EQ(first->Release(), 0u);  // OnFinalRelease deletes; the sanitizer build checks it
}

TEST(CCmdTarget, RuntimeClass)
{
    CTwoParts target;
    EXPECT_TRUE(target.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_STREQ(RUNTIME_CLASS(CCmdTarget)->m_lpszClassName, "CCmdTarget");
    // The runtime class links to its direct base, the chain that IsKindOf follows.
    EXPECT_EQ(RUNTIME_CLASS(CCmdTarget)->m_pBaseClass, RUNTIME_CLASS(CObject));
}

}  // namespace cmdtarget_test
