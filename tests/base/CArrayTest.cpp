#include "ArchiveBytes.h"
#include "ThrowsInvalidArg.h"

#include "base/CArray.h"
#include "base/CStringArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shows the capacity, which the class keeps protected.
template <class TYPE>
class ProbeArray : public CArray<TYPE, const TYPE&> {
public:
    INT_PTR Capacity() const { return this->m_nMaxSize; }
};

// Counts live instances, to see elements built and destroyed.
struct Tracked {
    static inline int live = 0;
    Tracked() { ++live; }
    Tracked(const Tracked& other) : value(other.value) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --live; }
    int value = -1;
};

struct GrowthStep {
    const char* action;
    INT_PTR newSize;  // -1: Add one element
    INT_PTR growBy;
    INT_PTR size;
    INT_PTR capacity;
};

TEST(CArrayGrowth, FollowsTheClassLibraryRule)
{
    const GrowthStep steps[] = {
        {"first Add allocates exactly one", -1, -1, 1, 1},
        {"step 4 while size/8 is below 4", -1, -1, 2, 5},
        {"within capacity", 5, -1, 5, 5},
        {"size 5: step 4", -1, -1, 6, 9},
        {"a large jump takes the new size", 100, -1, 100, 100},
        {"size 100: step 12", 101, -1, 101, 112},
        {"shrinking keeps the storage", 50, -1, 50, 112},
        {"beyond the capacity", 10000, -1, 10000, 10000},
        {"size 10000: step clamped to 1024", -1, -1, 10001, 11024},
        {"size 0 frees", 0, -1, 0, 0},
        {"first allocation is at least the step", 3, 10, 3, 10},
        {"the set step applies", 11, -1, 11, 20},
        {"-1 kept the step", 21, -1, 21, 30},
        {"step 0 again", 31, 0, 31, 34},
    };
    ProbeArray<int> array;
    for (const GrowthStep& step : steps) {
        if (step.newSize < 0)
            array.Add(7);
        else
            array.SetSize(step.newSize, step.growBy);
        EXPECT_EQ(array.GetSize(), step.size) << step.action;
        EXPECT_EQ(array.Capacity(), step.capacity) << step.action;
    }
    array.FreeExtra();
    EXPECT_EQ(array.Capacity(), 31);
}

TEST(CArrayGrowth, NewElementsAreValueInitializedAndDroppedOnesDestroyed)
{
    {
        CArray<Tracked> array;
        array.SetSize(3);
        EXPECT_EQ(Tracked::live, 3);
        array[1].value = 5;
        array.SetSize(40);
        EXPECT_EQ(Tracked::live, 40);
        EXPECT_EQ(array[1].value, 5) << "growing keeps the elements";
        array.SetSize(2);
        EXPECT_EQ(Tracked::live, 2);
        array.RemoveAt(0);
        EXPECT_EQ(Tracked::live, 1);
        EXPECT_EQ(array[0].value, 5);
    }
    EXPECT_EQ(Tracked::live, 0);

    CArray<int, int> numbers;
    numbers.SetSize(1000);
    for (INT_PTR i = 0; i < numbers.GetSize(); ++i)
        ASSERT_EQ(numbers[i], 0);
}

TEST(CArrayAccess, OutsideTheSizeRaisesInvalidArgument)
{
    CArray<int, int> array;
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.GetAt(0); }));
    array.SetSize(3);
    array.SetAt(2, 9);
    EXPECT_EQ(array.GetAt(2), 9);
    EXPECT_EQ(array.GetUpperBound(), 2);
    const auto& constant = array;
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.GetAt(-1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.GetAt(3); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { constant[3]; }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.ElementAt(3); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.SetAt(3, 1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.RemoveAt(2, 2); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.RemoveAt(-1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.InsertAt(-1, 0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.InsertAt(0, 0, 0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.SetSize(-1); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.SetAtGrow(-1, 0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.Append(array); }));
    EXPECT_EQ(array.GetSize(), 3) << "failed calls change nothing";
}

TEST(CArrayAccess, SizeBeyondAddressableMemoryRaisesInvalidArgument)
{
    CArray<int, int> array;
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.SetSize(INTPTR_MAX); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.SetAtGrow(INTPTR_MAX, 1); }));
    array.Add(1);
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.InsertAt(1, 0, INTPTR_MAX); }));
    EXPECT_EQ(array.GetSize(), 1);
}

std::vector<std::u16string> Contents(const CStringArray& array)
{
    std::vector<std::u16string> out;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        out.emplace_back(array[i].View());
    return out;
}

TEST(CArrayEditing, InsertRemoveAppendCopy)
{
    CStringArray array;
    array.Add(u"a");
    array.Add(u"d");
    array.InsertAt(1, u"b", 2);
    EXPECT_EQ(Contents(array), (std::vector<std::u16string>{u"a", u"b", u"b", u"d"}));
    array.RemoveAt(1, 2);
    EXPECT_EQ(Contents(array), (std::vector<std::u16string>{u"a", u"d"}));
    array.InsertAt(4, u"z");
    EXPECT_EQ(Contents(array), (std::vector<std::u16string>{u"a", u"d", u"", u"", u"z"}));
    array.SetAtGrow(6, u"end");
    EXPECT_EQ(array.GetSize(), 7);

    CStringArray other;
    other.Add(u"x");
    EXPECT_EQ(other.Append(array), 1);
    EXPECT_EQ(other.GetSize(), 8);
    EXPECT_EQ(Contents(other)[1], u"a");
    other.Copy(array);
    EXPECT_EQ(Contents(other), Contents(array));
    other.RemoveAll();
    EXPECT_TRUE(other.IsEmpty());
}

TEST(CArrayEditing, AddingOwnElementWhileGrowing)
{
    CStringArray array;
    array.Add(CString(u"a long string that lives on the heap, not inline"));
    for (int i = 0; i < 20; ++i)
        array.Add(array[0]);
    array.InsertAt(0, array[3]);
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        EXPECT_EQ(std::u16string(array[i].View()), u"a long string that lives on the heap, not inline");
}

TEST(CArraySerialize, PlainElementsAreTheirBytes)
{
    CArray<int, int> array;
    array.Add(1);
    array.Add(-1);
    const Bytes bytes = StoredBytes([&](CArchive& ar) { array.Serialize(ar); });
    EXPECT_EQ(bytes, (Bytes{0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));

    CArray<int, int> loaded;
    loaded.SetSize(5);
    LoadingArchive ar(bytes);
    loaded.Serialize(*ar);
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_EQ(loaded[1], -1);
}

TEST(CArraySerialize, CountFarBeyondTheDataIsBadFormatBeforeAllocating)
{
    // 0x10000 ints need 256 KiB; 8 bytes remain.
    const Bytes bytes = Concat({{0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}, Bytes(8, 0)});
    ProbeArray<int> array;
    array.Add(4);
    EXPECT_EQ(ArchiveCause([&] {
                  LoadingArchive ar(bytes);
                  array.Serialize(*ar);
              }),
              CArchiveException::badFormat);
    EXPECT_EQ(array.GetSize(), 1);
    EXPECT_EQ(array.Capacity(), 1);

    const Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_EQ(ArchiveCause([&] {
                  LoadingArchive ar(huge);
                  array.Serialize(*ar);
              }),
              CArchiveException::badFormat);

    // A list cut short runs out while reading its elements.
    const Bytes cut = Concat({{0xE8, 0x03}, Bytes(8, 0)});
    EXPECT_EQ(ArchiveCause([&] {
                  LoadingArchive ar(cut);
                  array.Serialize(*ar);
              }),
              CArchiveException::endOfFile);
}

TEST(CArraySerialize, ElementsWithoutARecordAreRefused)
{
    CArray<Tracked> array;
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { array.Serialize(ar); }), (Bytes{0x00, 0x00}));
    array.SetSize(1);
    EXPECT_EQ(ArchiveCause([&] { StoredBytes([&](CArchive& ar) { array.Serialize(ar); }); }),
              CArchiveException::badClass);
}

TEST(CArraySerialize, StringArrayRecordAndOneByteMinimum)
{
    CStringArray array;
    array.Add(u"$");
    array.Add(u"");
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { array.Serialize(ar); }),
              (Bytes{0x02, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 0x24, 0x00, 0xFF, 0xFE, 0xFF, 0x00}));

    // Three empty 8-bit strings take exactly three bytes; a fourth runs out.
    CStringArray loaded;
    LoadingArchive exact(Bytes{0x03, 0x00, 0x00, 0x00, 0x00});
    loaded.Serialize(*exact);
    EXPECT_EQ(loaded.GetSize(), 3);
    EXPECT_EQ(ArchiveCause([&] {
                  LoadingArchive ar(Bytes{0x04, 0x00, 0x00, 0x00, 0x00});
                  loaded.Serialize(*ar);
              }),
              CArchiveException::endOfFile);

    // 0x10000 strings of one byte each is the most that is read without the bytes.
    CStringArray far;
    EXPECT_EQ(ArchiveCause([&] {
                  LoadingArchive ar(Bytes{0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00});
                  far.Serialize(*ar);
              }),
              CArchiveException::endOfFile);
    EXPECT_EQ(ArchiveCause([&] {
                  LoadingArchive ar(Bytes{0xFF, 0xFF, 0x01, 0x00, 0x01, 0x00});
                  far.Serialize(*ar);
              }),
              CArchiveException::badFormat);
}

// A type with its own record: a 32-bit number and a string, 5 bytes at least.
struct Entry {
    int number = 0;
    CString name;
};

}  // namespace

template <>
void AFXAPI SerializeElements<Entry>(CArchive& ar, Entry* pElements, INT_PTR nCount)
{
    for (INT_PTR i = 0; i < nCount; ++i) {
        if (ar.IsStoring())
            ar << pElements[i].number << pElements[i].name;
        else
            ar >> pElements[i].number >> pElements[i].name;
    }
}

template <>
ULONGLONG AFXAPI SerializedElementMinBytes<Entry>()
{
    return 5;
}

namespace {

TEST(CArraySerialize, ElementHooksOfTheElementType)
{
    CArray<Entry> array;
    array.SetSize(2);
    array[0].number = 3;
    array[1].name = u"n";
    const Bytes bytes = StoredBytes([&](CArchive& ar) { array.Serialize(ar); });
    EXPECT_EQ(bytes, (Bytes{0x02, 0x00, 0x03, 0x00, 0x00, 0x00, 0xFF, 0xFE, 0xFF, 0x00,
                            0x00, 0x00, 0x00, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'n',  0x00}));
    CArray<Entry> loaded;
    LoadingArchive ar(bytes);
    loaded.Serialize(*ar);
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_EQ(loaded[0].number, 3);
    EXPECT_EQ(std::u16string(loaded[1].name.View()), u"n");

    // The hook's 5 bytes per record set the bound: 13107 records fit in 64 KiB and are
    // read until the data ends; 13108 are bad format at once.
    CArray<Entry> far;
    const Bytes fits = Concat({{0x33, 0x33}, Bytes(15, 0xFF)});
    const Bytes beyond = Concat({{0x34, 0x33}, Bytes(15, 0xFF)});
    EXPECT_EQ(ArchiveCause([&] {
                  LoadingArchive a(fits);
                  far.Serialize(*a);
              }),
              CArchiveException::endOfFile);
    EXPECT_EQ(ArchiveCause([&] {
                  LoadingArchive a(beyond);
                  far.Serialize(*a);
              }),
              CArchiveException::badFormat);
}

}  // namespace
