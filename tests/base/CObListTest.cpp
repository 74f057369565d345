/*
 * Tests a linked list of object pointers: adding at both ends, inserting at a position, searching,
 * removing and joining lists. A POSITION marks an element and becomes null once a walk has passed
 * the end. The fixture supplies numbered items and an empty list, and the tests compare the ids
 * met while walking forward and backward with the expected order.
 */
#include "ThrowsInvalidArg.h"

#include "base/CInvalidArgException.h"
#include "base/CObList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The number identifies an item in the expected sequences. The walks below cast list elements to
// this type, so a list given to them may hold nothing else.
struct Item : CObject {
    explicit Item(int n) : id(n) {}
    int id;
};

// GetNext returns the element at pos and then advances pos, so the loop needs no step. An empty
// list starts at null and gives an empty vector.
std::vector<int> Forward(const CObList& list)
{
    std::vector<int> ids;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        ids.push_back(static_cast<Item*>(list.GetNext(pos))->id);
    return ids;
}

// Walks from the tail through GetPrev, which checks the backward links that Forward never touches.
std::vector<int> Backward(const CObList& list)
{
    std::vector<int> ids;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        ids.push_back(static_cast<Item*>(list.GetPrev(pos))->id);
    return ids;
}

class CObListTest : public testing::Test {
protected:
    // The list stores pointers to these items. They are declared before it, so they are destroyed
    // after it.
    Item items[6] = {Item(0), Item(1), Item(2), Item(3), Item(4), Item(5)};
    CObList list{2};  // small blocks, so that the tests cross block boundaries
};

TEST_F(CObListTest, EmptyList)
{
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    EXPECT_EQ(list.FindIndex(0), nullptr);
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetHead(); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.RemoveTail(); }));
    // A named variable is needed because GetNext changes the position it is given.
    POSITION none = nullptr;
    EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetNext(none); }));
}

TEST_F(CObListTest, IterationEndsWithNullPosition)
{
    list.AddTail(&items[1]);
    list.AddTail(&items[2]);
    list.AddHead(&items[0]);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(Forward(list), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Backward(list), (std::vector<int>{2, 1, 0}));

    POSITION pos = list.GetHeadPosition();
    EXPECT_EQ(list.GetNext(pos), &items[0]);
    EXPECT_EQ(list.GetAt(pos), &items[1]) << "GetNext leaves the position on the following element";
    list.GetNext(pos);
    list.GetNext(pos);
    EXPECT_EQ(pos, nullptr);
}

TEST_F(CObListTest, InsertRemoveAndFind)
{
    // This position stays usable through the inserts around it. The list grows from 2 to 1 2, then
    // 1 2 4; a null position means the head for InsertBefore, giving 0 1 2 4, and the tail for
    // InsertAfter, adding 5. Item 3 finally goes between 2 and 4.
    const POSITION two = list.AddTail(&items[2]);
    list.InsertBefore(two, &items[1]);
    list.InsertAfter(two, &items[4]);
    list.InsertBefore(nullptr, &items[0]);
    list.InsertAfter(nullptr, &items[5]);
    list.InsertAfter(two, &items[3]);
    EXPECT_EQ(Forward(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    EXPECT_EQ(list.Find(&items[3]), list.FindIndex(3));
    // Item 1 sits at index 1 and nowhere later, so a search that begins at index 2 misses it.
    EXPECT_EQ(list.Find(&items[1], list.FindIndex(1)), nullptr) << "the search starts after startAfter";
    EXPECT_EQ(list.FindIndex(6), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);

    // Removing while walking: take the position before GetNext moves it.
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        const POSITION current = pos;
        if (static_cast<Item*>(list.GetNext(pos))->id % 2 == 1)
            list.RemoveAt(current);
    }
    EXPECT_EQ(Forward(list), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(Backward(list), (std::vector<int>{4, 2, 0}));

    EXPECT_EQ(list.RemoveHead(), &items[0]);
    EXPECT_EQ(list.RemoveTail(), &items[4]);
    EXPECT_EQ(list.GetHead(), &items[2]);
    EXPECT_EQ(list.GetTail(), &items[2]);
    // SetAt swaps the pointer in place without adding an element, so one removal empties the list.
    list.SetAt(list.GetHeadPosition(), &items[5]);
    EXPECT_EQ(list.RemoveHead(), &items[5]);
    EXPECT_TRUE(list.IsEmpty());
    list.AddTail(&items[1]);
    EXPECT_EQ(Forward(list), (std::vector<int>{1}));
}

TEST_F(CObListTest, AddingAnotherListKeepsItsOrder)
{
    CObList other;
    other.AddTail(&items[1]);
    other.AddTail(&items[2]);
    list.AddTail(&items[3]);
    // Given a list pointer, both calls insert its elements as a block: 3 becomes 1 2 3, then 1 2 3
    // 1 2. The source list keeps its own two elements, even after RemoveAll on the target.
    list.AddHead(&other);
    list.AddTail(&other);
    EXPECT_EQ(Forward(list), (std::vector<int>{1, 2, 3, 1, 2}));
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(other.GetCount(), 2);
}

}  // namespace
