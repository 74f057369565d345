// Property trees: insertion by position, ownership, finding items, and the value's two
// cells with reset.
#include "TestPrinters.h"
#include "base/ThrowsInvalidArg.h"
#include "grid/CExtGridCellBool.h"
#include "grid/CExtGridCellUpDown.h"
#include "grid/CExtPropertyCategory.h"
#include "grid/CExtPropertyStore.h"
#include "grid/CExtPropertyValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Joins the names of the direct children in index order, so one string comparison checks both
// their order and their number. Grandchildren are left out, and an item without children gives an
// empty string.
std::string ChildNames(const CExtPropertyItem& item)
{
    std::string names;
    for (int i = 0; i < item.GetChildCount(); ++i) {
        // The comma goes in front of each name but the first, so children a and b give "a,b" with
        // nothing trailing.
        names += (i == 0 ? "" : ",") + item.GetChildAt(i)->GetName().ToUtf8();
    }
    return names;
}

// A value that reports its deletion.
class WatchedValue : public CExtPropertyValue {
public:
    // The counter is held by reference and must outlive the value, so a test declares it before
    // the tree it watches.
    WatchedValue(LPCWSTR strName, int& deletions) : CExtPropertyValue(strName), m_deletions(deletions) {}
    ~WatchedValue() override { ++m_deletions; }

private:
    int& m_deletions;
};

TEST(PropertyTree, InsertsAtPositionsWithMinusOneForTheEnd)
{
    CExtPropertyCategory category(u"General");
    struct Step {
        const WCHAR* name;
        int position;
        int index;  // where it went
        const char* order;
    };
    // The rows build on each other: each order is what the category holds after that row and the
    // ones above it, so a row cannot be moved or dropped alone.
    const Step steps[] = {
        {u"b", -1, 0, "b"},
        {u"d", -1, 1, "b,d"},
        {u"a", 0, 0, "a,b,d"},
        {u"c", 2, 2, "a,b,c,d"},
        {u"e", 4, 4, "a,b,c,d,e"},
        {u"f", 99, 5, "a,b,c,d,e,f"},
        {u"g", -7, 6, "a,b,c,d,e,f,g"},
    };
    for (const Step& step : steps) {
        // With a, b and d in place, position 2 puts c in front of d and returns 2. Position 4 on
        // four children is the end itself. 99 and -7 lie outside the range and append just as -1
        // does, returning 5 and 6.
        EXPECT_EQ(category.InsertChild(new CExtPropertyValue(step.name), step.position), step.index);
        EXPECT_EQ(ChildNames(category), step.order);
    }
    EXPECT_EQ(category.GetChildAt(2)->GetParent(), &category);
    EXPECT_EQ(category.GetChildIndex(category.GetChildAt(4)), 4);
    // Seven children occupy indexes 0 to 6, so 7 is the first index past the end. Reading outside
    // the range gives null, although inserting there appends.
    EXPECT_EQ(category.GetChildAt(7), nullptr);
    EXPECT_EQ(category.GetChildAt(-1), nullptr);
}

TEST(PropertyTree, RefusesItemsThatWouldBreakTheTree)
{
    CExtPropertyStore store(u"Page");
    auto* category = new CExtPropertyCategory(u"General");
    store.InsertChild(category);
    auto* value = new CExtPropertyValue(u"Child");
    category->InsertChild(value);
    // This store and the root below live on the stack. A tree deletes the items it holds, so the
    // refusals further down must also leave these two without a parent.
    CExtPropertyStore otherStore(u"Other");
    CExtPropertyCategory root(u"Root");
    auto* inner = new CExtPropertyCategory(u"Inner");
    root.InsertChild(inner);

    EXPECT_TRUE(ThrowsInvalidArg([&] { store.InsertChild(nullptr); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { store.InsertChild(value); }));         // already has a parent
    EXPECT_TRUE(ThrowsInvalidArg([&] { category->InsertChild(category); }));  // itself
    // The root has no parent, so only the ancestor rule can refuse it here. Accepting it would
    // close a ring in which root and inner each hold the other.
    EXPECT_TRUE(ThrowsInvalidArg([&] { inner->InsertChild(&root); }));        // an ancestor
    EXPECT_TRUE(ThrowsInvalidArg([&] { category->InsertChild(&otherStore); }));
    // A refused insertion changes nothing: category keeps its one child and inner stays empty.
    EXPECT_EQ(ChildNames(*category), "Child");
    EXPECT_EQ(ChildNames(*inner), "");

    // Detaching hands ownership to the caller. The smart pointer holds the item while it belongs
    // to no tree.
    std::unique_ptr<CExtPropertyItem> detached(category->DetachChild(0));
    EXPECT_EQ(detached->GetParent(), nullptr);
    EXPECT_EQ(ChildNames(*category), "");
    EXPECT_EQ(category->DetachChild(0), nullptr);
    // Ownership passes on to the store. With its parent cleared the value may be inserted again,
    // and without a position it goes behind General, at index 1.
    EXPECT_EQ(store.InsertChild(detached.release()), 1);
    EXPECT_EQ(ChildNames(store), "General,Child");
}

TEST(PropertyTree, DeletingTheStoreDeletesTheTreeAndDeleteDetachesAnItem)
{
    int deletions = 0;
    // The store is on the heap because the test ends its life with Delete, which frees the object
    // itself.
    auto* store = new CExtPropertyStore(u"Page");
    auto* general = new CExtPropertyCategory(u"General");
    auto* shadow = new CExtPropertyCategory(u"Shadow");
    store->InsertChild(general);
    store->InsertChild(shadow);
    general->InsertChild(new WatchedValue(u"Margin", deletions));
    auto* nested = new WatchedValue(u"Parent", deletions);
    shadow->InsertChild(nested);
    nested->InsertChild(new WatchedValue(u"Nested", deletions));
    shadow->InsertChild(new WatchedValue(u"Blur", deletions));

    // Deleting an item takes its subtree along: Parent and Nested make 2. It also leaves the
    // parent's list, so Shadow keeps Blur alone and does not delete Parent a second time.
    nested->Delete();
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(ChildNames(*shadow), "Blur");
    store->Delete();
    // Margin and Blur bring the count from 2 to 4. The categories are not watched and add nothing.
    EXPECT_EQ(deletions, 4);
}

TEST(PropertyTree, KindsAndFindingByCategoryAndName)
{
    CExtPropertyStore store(u"Page");
    auto* general = new CExtPropertyCategory(u"General");
    auto* title = new CExtPropertyCategory(u"Title");
    store.InsertChild(general);
    store.InsertChild(title);
    // Both categories get a value of the same name, so a search that ignored the category could
    // not return the right pointer for both.
    auto* generalMargin = new CExtPropertyValue(u"Margin");
    auto* titleMargin = new CExtPropertyValue(u"Margin");
    general->InsertChild(generalMargin);
    title->InsertChild(titleMargin);

    EXPECT_TRUE(generalMargin->IsValue());
    EXPECT_FALSE(generalMargin->IsCategory());
    EXPECT_TRUE(title->IsCategory());
    EXPECT_FALSE(store.IsCategory());
    EXPECT_FALSE(store.IsValue());
    EXPECT_TRUE(titleMargin->IsKindOf(RUNTIME_CLASS(CExtPropertyItem)));
    EXPECT_EQ(store.GetName(), CString(u"Page"));

    EXPECT_EQ(store.FindItem(u"Title", u"Margin"), titleMargin);
    EXPECT_EQ(store.FindItem(u"General", u"Margin"), generalMargin);
    EXPECT_EQ(store.FindItem(u"", u"Title"), title);
    // Names are compared with case, so "title" does not match Title. An unknown category gives
    // null as well, even though the value's name exists elsewhere.
    EXPECT_EQ(store.FindItem(u"title", u"Margin"), nullptr);
    EXPECT_EQ(store.FindItem(u"Shadow", u"Margin"), nullptr);
}

TEST(PropertyValue, StartsWithoutCellsAndCreatesItsInitialCellFromARuntimeClass)
{
    CExtPropertyValue value(u"Bold");
    EXPECT_EQ(value.GetInitialCell(), nullptr);
    EXPECT_EQ(value.GetCurrentCell(), nullptr);
    // Without an initial cell there is nothing to copy, and the current cell stays null.
    value.CopyInitialToCurrent();
    EXPECT_EQ(value.GetCurrentCell(), nullptr);

    CExtGridCell* cell = value.CreateInitialCell(RUNTIME_CLASS(CExtGridCellBool));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell, value.GetInitialCell());
    EXPECT_EQ(cell->GetRuntimeClass(), RUNTIME_CLASS(CExtGridCellBool));
    EXPECT_EQ(cell->GetOwner(), &value);
    // Creating the initial cell does not fill the current one; that takes a separate copy.
    EXPECT_EQ(value.GetCurrentCell(), nullptr);

    // Refused in turn are a class that is no cell, the base class of the cells itself, and null.
    // The last check shows that the earlier cell survives all three.
    EXPECT_TRUE(ThrowsInvalidArg([&] { value.CreateInitialCell(RUNTIME_CLASS(CExtPropertyValue)); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { value.CreateInitialCell(RUNTIME_CLASS(CExtGridCell)); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { value.CreateInitialCell(nullptr); }));
    EXPECT_EQ(value.GetInitialCell(), cell);
}

TEST(PropertyValue, CurrentCellIsACopyThatResetPutsBack)
{
    CExtPropertyValue value(u"Badge Size");
    // The cast is valid because the cell was created from exactly this runtime class.
    auto* initial = static_cast<CExtGridCellUpDown*>(value.CreateInitialCell(RUNTIME_CLASS(CExtGridCellUpDown)));
    initial->SetValue(30);
    value.CopyInitialToCurrent();
    auto* current = static_cast<CExtGridCellUpDown*>(value.GetCurrentCell());
    ASSERT_NE(current, nullptr);
    EXPECT_NE(current, initial);
    EXPECT_EQ(current->GetValue(), 30);
    EXPECT_EQ(current->GetOwner(), &value);

    CExtGridCellUpDown edited;
    edited.SetValue(45);
    // The value takes over the content of the edited cell, not the object, which is a local of
    // this test. The owner is still the value, and the initial cell keeps its 30.
    value.SetCurrentCellFrom(edited);
    EXPECT_EQ(static_cast<CExtGridCellUpDown*>(value.GetCurrentCell())->GetValue(), 45);
    EXPECT_EQ(value.GetCurrentCell()->GetOwner(), &value);
    EXPECT_EQ(initial->GetValue(), 30);

    // The same call that first filled the current cell also serves as the reset: it replaces the
    // edited 45 with the initial 30.
    value.CopyInitialToCurrent();
    EXPECT_EQ(static_cast<CExtGridCellUpDown*>(value.GetCurrentCell())->GetValue(), 30);
}

}  // namespace
