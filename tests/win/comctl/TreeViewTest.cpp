// The tree view: items, expansion by the program and the user, selection, and the order of its
// notifications.
#include "ControlTestParent.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

namespace {

// A tree view with five items is driven by messages, clicks and keys, and its answers are compared
// with the notifications its parent recorded. The small helpers wrap the raw messages, so tests
// deal in item handles, state bits and label points. SetUp builds the tree collapsed and empties
// the parent's record, so what NotifyCodes or Only returns later comes from the test's own steps.
// Tests that look only at a later step clear the record again after preparing the tree.
constexpr RECT kTreeRect{10, 10, 300, 280};
constexpr DWORD kTreeStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER;

// The one data value goes into lParam and both image indexes, so a test can read any of them back
// and know what to expect. The const_cast is needed because the item structure also serves for
// reading texts, where pszText is written to; inserting only reads it.
HTREEITEM Insert(HWND tree, HTREEITEM parent, LPCWSTR text, LPARAM data, HTREEITEM after = TVI_LAST)
{
    TVINSERTSTRUCTW in{};
    in.hParent = parent;
    in.hInsertAfter = after;
    in.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    in.item.pszText = const_cast<LPWSTR>(text);
    in.item.lParam = data;
    in.item.iImage = static_cast<int>(data);
    in.item.iSelectedImage = static_cast<int>(data);
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
}

// Relations such as TVGN_ROOT, TVGN_CARET and TVGN_FIRSTVISIBLE concern the whole tree, so callers
// pass nullptr as the item for them. A null result means there is no such item, as for the sibling
// after the last one.
HTREEITEM Next(HWND tree, UINT relation, HTREEITEM item)
{
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

// The mask 0xFF keeps the low state bits, among them TVIS_SELECTED and TVIS_EXPANDED, and leaves
// out the overlay and state image indexes stored above them.
UINT StateOf(HWND tree, HTREEITEM item)
{
    return static_cast<UINT>(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), 0xFF));
}

// The text is copied into a buffer of 64 characters including the terminator, so a longer label
// would come back cut.
std::u16string TextOfItem(HWND tree, HTREEITEM item)
{
    WCHAR text[64] = {};
    TVITEMW tv{};
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = 64;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
    return text;
}

// Gives a client point three pixels inside the label's left edge at half its height. TRUE asks for
// the text's rectangle instead of the whole row. The message fails for an item under a collapsed
// parent, so its parents must be expanded first.
POINT LabelPoint(HWND tree, HTREEITEM item)
{
    RECT r{};
    std::memcpy(&r, &item, sizeof item);  // the message takes the item in the rectangle's place
    EXPECT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
    return {r.left + 3, (r.top + r.bottom) / 2};
}

// The tree of a small site: Web Site > (Folder > (about, team), contact).
class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree = parent.CreateControl(WC_TREEVIEW, kTreeStyle, kTreeRect);
        root = Insert(tree, TVI_ROOT, u"Web Site", 0);
        folder = Insert(tree, root, u"Folder", 2);
        about = Insert(tree, folder, u"about", 1);
        team = Insert(tree, folder, u"team", 1);
        contact = Insert(tree, root, u"contact", 1);
        Pump();
        parent.Clear();
    }
    // Keeps the codes in the order they arrived. NM_CLICK is left out so that the expected lists
    // for mouse tests hold just selection, double click and expansion.
    std::vector<UINT> NotifyCodes() const
    {
        std::vector<UINT> codes;
        for (const ParentEvent& e : parent.Only(WM_NOTIFY)) {
            if (e.code != NM_CLICK) {
                codes.push_back(e.code);
            }
        }
        return codes;
    }
    ControlTestParent parent;
    HWND tree = nullptr;
    HTREEITEM root = nullptr;
    HTREEITEM folder = nullptr;
    HTREEITEM about = nullptr;
    HTREEITEM team = nullptr;
    HTREEITEM contact = nullptr;
};

}  // namespace

TEST_F(TreeViewTest, ItemsKeepTheirOrderTextsAndRelations)
{
    EXPECT_EQ(Next(tree, TVGN_ROOT, nullptr), root);
    EXPECT_EQ(Next(tree, TVGN_CHILD, root), folder);
    EXPECT_EQ(Next(tree, TVGN_NEXT, folder), contact);
    EXPECT_EQ(Next(tree, TVGN_NEXT, contact), nullptr);
    EXPECT_EQ(Next(tree, TVGN_PARENT, team), folder);
    EXPECT_EQ(Next(tree, TVGN_PARENT, root), nullptr);
    EXPECT_EQ(Next(tree, TVGN_PREVIOUS, team), about);
    EXPECT_EQ(TextOfItem(tree, team), u"team");
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 5);
    // TVI_FIRST puts the new item ahead of "about", which until now was the folder's first child.
    HTREEITEM first = Insert(tree, folder, u"first", 1, TVI_FIRST);
    EXPECT_EQ(Next(tree, TVGN_CHILD, folder), first);
    TVITEMW item{};
    item.mask = TVIF_PARAM | TVIF_IMAGE | TVIF_HANDLE;
    item.hItem = folder;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // Insert was given 2 for the folder, and that number serves as both its lParam and its image.
    EXPECT_EQ(item.lParam, 2);
    EXPECT_EQ(item.iImage, 2);
}

TEST_F(TreeViewTest, TheProgramsFirstExpansionNotifiesAndLaterOnesDoNot)
{
    EXPECT_TRUE(SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root)));
    EXPECT_NE(StateOf(tree, root) & TVIS_EXPANDED, 0U);
    EXPECT_EQ(NotifyCodes(), (std::vector<UINT>{TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW}));
    EXPECT_FALSE(SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root))) << "already expanded";
    EXPECT_TRUE(SendMessageW(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(root)));
    EXPECT_EQ(StateOf(tree, root) & TVIS_EXPANDED, 0U);
    // The record was not cleared, so these two are still the pair from the first expansion:
    // neither the refused second expansion nor the collapse added one.
    EXPECT_EQ(NotifyCodes().size(), 2U);
    EXPECT_FALSE(SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(about))) << "no children";
}

TEST_F(TreeViewTest, SelectingAnItemExpandsItsParentsAndReportsOldAndNew)
{
    std::vector<std::pair<HTREEITEM, HTREEITEM>> changes;
    // The cast is made for whatever message arrives, but the pointer is followed only once the
    // message is known to be WM_NOTIFY. Returning 0 lets the tree go on as usual.
    parent.answer = [&](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
        auto* nm = reinterpret_cast<NMTREEVIEWW*>(lParam);
        if (message == WM_NOTIFY && nm->hdr.code == TVN_SELCHANGEDW) {
            changes.emplace_back(nm->itemOld.hItem, nm->itemNew.hItem);
            EXPECT_NE(nm->itemNew.state & TVIS_SELECTED, 0U);
        }
        return 0;
    };
    // "team" sits two levels down in a collapsed tree, so both the folder and the root have to
    // open for it to be seen.
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(team));
    EXPECT_EQ(Next(tree, TVGN_CARET, nullptr), team);
    EXPECT_NE(StateOf(tree, folder) & TVIS_EXPANDED, 0U);
    EXPECT_NE(StateOf(tree, root) & TVIS_EXPANDED, 0U);
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(contact));
    EXPECT_EQ(StateOf(tree, team) & TVIS_SELECTED, 0U);
    ASSERT_EQ(changes.size(), 2U);
    // Nothing was selected before, so the first change reports a null old item; the second names
    // "team" as old and "contact" as new.
    EXPECT_EQ(changes[0], std::make_pair(static_cast<HTREEITEM>(nullptr), team));
    EXPECT_EQ(changes[1], std::make_pair(team, contact));
}

TEST_F(TreeViewTest, ADoubleClickNotifiesFirstAndThenExpandsUnlessTheHandlerStopsIt)
{
    // The folder's label has no rectangle until the root is open. The notifications of this step
    // are then cleared away so that the list below starts with the double click.
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    Pump();
    parent.Clear();
    DoubleClickAt(tree, LabelPoint(tree, folder));
    EXPECT_EQ(NotifyCodes(),
              (std::vector<UINT>{TVN_SELCHANGINGW, TVN_SELCHANGEDW, NM_DBLCLK, TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW}));
    EXPECT_NE(StateOf(tree, folder) & TVIS_EXPANDED, 0U);

    // A nonzero answer to NM_DBLCLK tells the tree that the double click is dealt with. The folder
    // is open at this point, so the default action would close it, and finding it still open
    // proves the answer was heeded.
    parent.answer = [](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
        return message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == NM_DBLCLK ? 1 : 0;
    };
    DoubleClickAt(tree, LabelPoint(tree, folder));
    EXPECT_NE(StateOf(tree, folder) & TVIS_EXPANDED, 0U) << "a handled double click leaves the item alone";
}

TEST_F(TreeViewTest, TheUserExpandsWithTheButtonEveryTimeWithNotifications)
{
    // Opening and closing the folder by message uses up its first expansion. The notifications
    // checked later therefore depend on the user's click and not on the item opening for the first
    // time.
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(folder));
    SendMessageW(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(folder));
    Pump();
    parent.Clear();
    // The button is the first place left of the label where the hit test says so.
    POINT button = LabelPoint(tree, folder);
    TVHITTESTINFO hit{};
    // Steps left from the label one pixel at a time. The structure is filled anew on each step
    // because the message writes its flags and item into it. The loop also ends at x = 0, and the
    // assertions after it tell that case from a button found.
    do {
        --button.x;
        hit = TVHITTESTINFO{button, 0, nullptr};
        SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    } while (button.x > 0 && hit.flags != static_cast<UINT>(TVHT_ONITEMBUTTON));
    ASSERT_EQ(hit.hItem, folder);
    ASSERT_EQ(hit.flags, static_cast<UINT>(TVHT_ONITEMBUTTON));
    ClickAt(tree, button);
    EXPECT_NE(StateOf(tree, folder) & TVIS_EXPANDED, 0U);
    ClickAt(tree, button);
    EXPECT_EQ(StateOf(tree, folder) & TVIS_EXPANDED, 0U);
    // One pair belongs to the click that opens and one to the click that closes, although this
    // item had been expanded before.
    EXPECT_EQ(NotifyCodes(),
              (std::vector<UINT>{TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW, TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW}));
}

TEST_F(TreeViewTest, KeysMoveTheCaretAndOpenAndCloseItems)
{
    SetFocus(tree);
    PressKey(VK_DOWN);
    EXPECT_EQ(Next(tree, TVGN_CARET, nullptr), root);
    PressKey(VK_RIGHT);
    EXPECT_NE(StateOf(tree, root) & TVIS_EXPANDED, 0U);
    PressKey(VK_RIGHT);
    EXPECT_EQ(Next(tree, TVGN_CARET, nullptr), folder);
    // The folder is still closed, so its children are passed over and Down goes from the folder
    // straight to "contact".
    PressKey(VK_DOWN);
    EXPECT_EQ(Next(tree, TVGN_CARET, nullptr), contact);
    // "contact" has no children to close, so Left goes up to its parent. On the open root the next
    // Left closes it instead.
    PressKey(VK_LEFT);
    EXPECT_EQ(Next(tree, TVGN_CARET, nullptr), root);
    PressKey(VK_LEFT);
    EXPECT_EQ(StateOf(tree, root) & TVIS_EXPANDED, 0U);
}

TEST_F(TreeViewTest, DeletingReportsEveryItemThatGoes)
{
    SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(folder));
    // The folder takes "about" and "team" with it, which makes three reports and leaves two of the
    // five items.
    EXPECT_EQ(parent.Only(WM_NOTIFY).size(), 3U);
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Next(tree, TVGN_CHILD, root), contact);
    parent.Clear();
    DestroyWindow(tree);
    // Destroying the window reports the items still in it, here the root and "contact".
    EXPECT_EQ(parent.Only(WM_NOTIFY).size(), 2U);
}

TEST_F(TreeViewTest, ADeeplyNestedTreeIsCountedAndDeleted)
{
    // Each new item becomes the child of the one before, giving a single chain below "contact".
    // Code that called itself once per level would need 100000 nested calls to count or delete it.
    constexpr int depth = 100000;
    HTREEITEM item = contact;
    for (int i = 0; i < depth; ++i) {
        item = Insert(tree, item, u"level", 2);
    }
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 5 + depth);
    parent.Clear();
    SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(contact));
    // The extra one is "contact" itself, the top of the chain; the four other items of the fixture
    // stay.
    EXPECT_EQ(parent.Only(WM_NOTIFY).size(), static_cast<size_t>(depth + 1)) << "every item that goes is reported";
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 4);
}

TEST_F(TreeViewTest, EnsureVisibleExpandsTheParentsAndScrollsWithoutSelecting)
{
    HTREEITEM last = nullptr;
    // The control is 270 pixels high, too little for 40 rows of text, so the last one can be seen
    // only after scrolling.
    for (int i = 0; i < 40; ++i) {
        last = Insert(tree, contact, u"news", 1);
    }
    EXPECT_TRUE(SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(last)));
    EXPECT_NE(StateOf(tree, root) & TVIS_EXPANDED, 0U);
    EXPECT_NE(StateOf(tree, contact) & TVIS_EXPANDED, 0U);
    EXPECT_EQ(StateOf(tree, folder) & TVIS_EXPANDED, 0U) << "other branches stay as they were";
    EXPECT_EQ(Next(tree, TVGN_CARET, nullptr), nullptr);
    RECT client{};
    GetClientRect(tree, &client);
    // The label point and the client rectangle are both in client coordinates, so a height between
    // 0 and the bottom means the row is in view.
    POINT label = LabelPoint(tree, last);
    EXPECT_GT(label.y, 0);
    EXPECT_LT(label.y, client.bottom) << "the tree scrolled to the item";
    EXPECT_NE(Next(tree, TVGN_FIRSTVISIBLE, nullptr), root);
}
