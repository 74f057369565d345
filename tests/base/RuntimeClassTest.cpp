/*
 * Declares small classes with the run-time class macros and checks what is recorded about them:
 * name, size, schema, base class and owning module. The macros build on each other: the dynamic
 * one gives identity, the dyncreate one adds creation at run time, and the serial one adds a
 * schema number. The classes register through these macros, so the lookups by name need no set-up
 * in the tests.
 */
#include "base/CArchive.h"
#include "base/CObject.h"
#include "base/WinModule.h"

#include <gtest/gtest.h>

#include <memory>

class CTestAnimal : public CObject {
    DECLARE_DYNCREATE(CTestAnimal)
public:
    // Set by the constructor, so a created object can be told from raw memory.
    int m_legs = 4;
};
IMPLEMENT_DYNCREATE(CTestAnimal, CObject)

class CTestDog : public CTestAnimal {
    DECLARE_SERIAL(CTestDog)
public:
    int m_barks = 0;
};
// The last argument is the schema number that m_wSchema reports.
IMPLEMENT_SERIAL(CTestDog, CTestAnimal, 2)

class CTestStone : public CObject {
    DECLARE_DYNAMIC(CTestStone)
};
// Gives identity only, so CreateObject on this class returns null.
IMPLEMENT_DYNAMIC(CTestStone, CObject)

// A class of the same name as one the test modules hold.
class CAppAlsoHas : public CObject {
    DECLARE_DYNCREATE(CAppAlsoHas)
};
IMPLEMENT_DYNCREATE(CAppAlsoHas, CObject)

namespace {

TEST(RuntimeClass, DescribesTheClass)
{
    const CRuntimeClass* dog = RUNTIME_CLASS(CTestDog);
    EXPECT_STREQ(dog->m_lpszClassName, "CTestDog");
    EXPECT_EQ(dog->m_nObjectSize, static_cast<int>(sizeof(CTestDog)));
    EXPECT_EQ(dog->m_wSchema, 2u);
    EXPECT_EQ(dog->m_pBaseClass, RUNTIME_CLASS(CTestAnimal));
    // 0xFFFF marks a class that has no schema, as it was not declared serial.
    EXPECT_EQ(RUNTIME_CLASS(CTestAnimal)->m_wSchema, 0xFFFFu);
    // The base chain ends here, with null.
    EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);

    const CTestDog object;
    EXPECT_EQ(object.GetRuntimeClass(), dog);
    EXPECT_TRUE(object.IsSerializable());
    EXPECT_FALSE(CTestStone().IsSerializable());
}

TEST(RuntimeClass, IsKindOfFollowsTheBaseChain)
{
    const CTestDog dog;
    const CTestAnimal animal;
    EXPECT_TRUE(dog.IsKindOf(RUNTIME_CLASS(CTestDog)));
    EXPECT_TRUE(dog.IsKindOf(RUNTIME_CLASS(CTestAnimal)));
    EXPECT_TRUE(dog.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(dog.IsKindOf(RUNTIME_CLASS(CTestStone)));
    EXPECT_FALSE(animal.IsKindOf(RUNTIME_CLASS(CTestDog)));
    // Null is no base class, even though the chain itself ends in a null pointer.
    EXPECT_FALSE(RUNTIME_CLASS(CTestAnimal)->IsDerivedFrom(nullptr));
}

TEST(RuntimeClass, CreatesObjectsOfCreatableClassesOnly)
{
    // CreateObject hands over ownership, so the result goes straight into a unique_ptr.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CTestDog)->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CTestDog));
    EXPECT_EQ(static_cast<CTestDog*>(made.get())->m_legs, 4);
    EXPECT_EQ(RUNTIME_CLASS(CTestStone)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CObject)->CreateObject(), nullptr);
}

TEST(RuntimeClass, FromNameFindsRegisteredClasses)
{
    EXPECT_EQ(CRuntimeClass::FromName("CTestDog"), RUNTIME_CLASS(CTestDog));
    EXPECT_EQ(CRuntimeClass::FromName(u"CTestStone"), RUNTIME_CLASS(CTestStone));
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));
    // Class names are compared with regard to case, unlike resource names.
    EXPECT_EQ(CRuntimeClass::FromName("ctestdog"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    // The cast picks the narrow overload; a bare nullptr would fit the wide one as well.
    EXPECT_EQ(CRuntimeClass::FromName(static_cast<LPCSTR>(nullptr)), nullptr);
}

TEST(RuntimeClass, RecordsTheOwningModule)
{
    EXPECT_EQ(AfxModuleOfClass(RUNTIME_CLASS(CTestDog)), GetModuleHandleW(nullptr));
    // CObject is implemented in the library under test, which is a module apart from the test
    // program. The address of one of the library's own functions confirms which module that is.
    const HMODULE platform = AfxModuleOfClass(RUNTIME_CLASS(CObject));
    ASSERT_NE(platform, nullptr);
    EXPECT_NE(platform, GetModuleHandleW(nullptr));
    EXPECT_EQ(platform, AfxModuleOfAddress(reinterpret_cast<const void*>(&AfxModuleOfClass)));
}

}  // namespace
