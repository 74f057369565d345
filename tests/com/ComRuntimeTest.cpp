/*
 * Checks object creation through registered class factories, the initialisation COM needs on each
 * thread, and the helpers for objects, smart pointers and errors. A test registers a TestFactory
 * from its stack; CoCreateInstance finds it by class ID and asks it for a TestObject, whose value
 * tells which factory made it. Reference counts and the count of live objects show that the
 * registry, the factories and the smart pointers give back what they take. Registration and
 * creation must lie between CoInitialize and CoUninitialize.
 */
#include "com/ComRuntime.h"
#include "com/ComObject.h"
#include "com/ComPtr.h"
#include "com/_com_error.h"

#include <gtest/gtest.h>

namespace {

// The class and interface IDs differ only in the last digit of their first field, so a comparison
// has to cover that field in full.
constexpr CLSID kTestClass = {0x1A2B3C4D, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr IID kTestInterface = {0x1A2B3C4E, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}};

struct ITestValue : IUnknown {
    virtual int STDMETHODCALLTYPE Value() = 0;
    COM_INTERFACE_DESTRUCTOR(ITestValue)
};

class TestObject final : public ComObject<TestObject, ITestValue> {
public:
    explicit TestObject(int value) : m_value(value) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        // Names the interface and its ID; IUnknown is answered too, and other IDs are refused with
        // a null pointer.
        return AnswerQuery<ITestValue>(iid, object, kTestInterface);
    }
    int STDMETHODCALLTYPE Value() override { return m_value; }

private:
    int m_value;
};

// Makes TestObjects holding its value; lives on the stack of the test.
class TestFactory final : public IClassFactory {
public:
    explicit TestFactory(int value) : m_value(value) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = IsEqualIID(iid, IID_IClassFactory) || IsEqualIID(iid, IID_IUnknown) ? this : nullptr;
        if (!*object)
            return E_NOINTERFACE;
        // Every pointer handed out carries a reference that the caller must release.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        // The new object starts with one reference, held here. A successful query adds the
        // caller's, and the release then leaves 1; after a failed query the release leaves 0, so
        // no object stays behind.
        auto* created = new TestObject(m_value);
        const HRESULT hr = created->QueryInterface(iid, object);
        created->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
    int refs = 1;

private:
    int m_value;
};

class ComRuntimeTest : public ::testing::Test {
protected:
    // S_OK is required, not just success: S_FALSE would mean that an earlier test left this thread
    // initialised.
    void SetUp() override { ASSERT_EQ(CoInitialize(nullptr), S_OK); }
    void TearDown() override { CoUninitialize(); }

    // Creates an object, reads its value and releases it. A failed creation gives -1, so factories
    // used with it need other values.
    static int CreateValue()
    {
        ITestValue* value = nullptr;
        if (FAILED(CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, kTestInterface,
                                    reinterpret_cast<void**>(&value))))
            return -1;
        const int result = value->Value();
        value->Release();
        return result;
    }
};

TEST_F(ComRuntimeTest, CreatesRegisteredClassesLatestFirst)
{
    const LONG live = AfxLiveComObjectCount();
    // The values 1 and 2 show which factory answered.
    TestFactory first(1), second(2);
    DWORD firstCookie = 0, secondCookie = 0;
    ASSERT_EQ(CoRegisterClassObject(kTestClass, &first, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &firstCookie), S_OK);
    EXPECT_EQ(first.refs, 2);  // the registry holds one reference
    EXPECT_EQ(CreateValue(), 1);
    // The class is now registered twice and the newer factory is used; revoking it brings the
    // first one back.
    CoRegisterClassObject(kTestClass, &second, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &secondCookie);
    EXPECT_EQ(CreateValue(), 2);
    EXPECT_EQ(CoRevokeClassObject(secondCookie), S_OK);
    EXPECT_EQ(CreateValue(), 1);
    CoRevokeClassObject(firstCookie);
    EXPECT_EQ(first.refs, 1);
    EXPECT_EQ(second.refs, 1);
    EXPECT_EQ(CreateValue(), -1);
    // A cookie is good for one revocation.
    EXPECT_EQ(CoRevokeClassObject(firstCookie), E_INVALIDARG);
    EXPECT_EQ(AfxLiveComObjectCount(), live);
}

TEST_F(ComRuntimeTest, Failures)
{
    TestFactory factory(7);
    DWORD cookie = 0;
    CoRegisterClassObject(kTestClass, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    // Starts as a value that is not null, so that failed calls are seen to clear it.
    void* object = reinterpret_cast<void*>(1);
    // The factory is registered for in-process use only, so a request for a local server does not
    // find it.
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_LOCAL_SERVER, kTestInterface, &object), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    // Here the factory is found and makes an object, but that object refuses the interface, and
    // its error is passed on.
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    TestObject outer(0);
    EXPECT_EQ(CoCreateInstance(kTestClass, &outer, CLSCTX_INPROC_SERVER, kTestInterface, &object),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, kTestInterface, nullptr), E_POINTER);
    CoRevokeClassObject(cookie);
}

// Uses no fixture, because the fixture would initialise the thread before the first check.
TEST(ComRuntime, NeedsInitialisationOnTheThread)
{
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, kTestInterface, &object),
              CO_E_NOTINITIALIZED);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    // A repeated initialisation returns S_FALSE but still counts, so two calls of CoUninitialize
    // are needed before creation fails again.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(CoCreateInstance(kTestClass, nullptr, CLSCTX_INPROC_SERVER, kTestInterface, &object),
              CO_E_NOTINITIALIZED);
}

TEST(ComObjectQuery, AnswersItsInterfacesAndCountsReferences)
{
    auto* object = new TestObject(3);
    IUnknown* unknown = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    EXPECT_EQ(unknown, static_cast<IUnknown*>(object));
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->QueryInterface(IID_IDispatch, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
    // The object's first reference and the one from the query make 2; the failed query added none.
    EXPECT_EQ(unknown->Release(), 1u);
    EXPECT_EQ(object->Release(), 0u);
}

TEST(ComError, CarriesItsStatus)
{
    try {
        _com_issue_error(E_OUTOFMEMORY);
        // Reached only when nothing was thrown, which would otherwise pass unnoticed.
        FAIL() << "no error thrown";
    } catch (const _com_error& error) {
        EXPECT_EQ(error.Error(), E_OUTOFMEMORY);
        EXPECT_FALSE(error.ErrorMessage().IsEmpty());
    }
}

// Every reference a holder takes is given back: copies add one, moves and failed queries none.
TEST(ComPtr, GivesBackEveryReferenceItTakes)
{
    TestFactory factory(1);
    {
        // The holders live in an inner block, so all are destroyed before the final count is read.
        ComPtr<IClassFactory> first;
        // The query has already added the reference, so the holder takes it over as it is: 2 with
        // the factory's own.
        ASSERT_EQ(factory.QueryInterface(IID_IClassFactory, first.ReceiveVoid()), S_OK);
        EXPECT_EQ(factory.refs, 2);
        ComPtr<IClassFactory> copy = first;
        EXPECT_EQ(factory.refs, 3);
        const ComPtr<IClassFactory> moved = std::move(copy);
        // A move hands over the reference and leaves the source empty, so the count stays at 3.
        EXPECT_FALSE(copy);
        EXPECT_EQ(factory.refs, 3);
        const ComPtr<IUnknown> unknown = first.Query<IUnknown>(IID_IUnknown);
        EXPECT_EQ(unknown.Get(), static_cast<IUnknown*>(&factory));
        EXPECT_FALSE(first.Query<IUnknown>(kTestInterface));
        EXPECT_EQ(factory.refs, 4);
        // Four references become three: the factory's own, moved and unknown.
        first.Reset();
        EXPECT_EQ(factory.refs, 3);
        copy = moved;
        EXPECT_EQ(factory.refs, 4);
        // Detach gives up the pointer without releasing it, and Adopt takes it without adding a
        // reference. Were it not adopted, the final count would be 2.
        IClassFactory* detached = copy.Detach();
        EXPECT_EQ(factory.refs, 4);
        const ComPtr<IClassFactory> adopted = ComPtr<IClassFactory>::Adopt(detached);
    }
    EXPECT_EQ(factory.refs, 1);
}

}  // namespace
