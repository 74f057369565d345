// The system's tree view: items with texts, images and item data under a hidden root, expanded
// and collapsed by the user or the program, with lines, buttons, a caret item and notifications.
#include "win/comctl/CommCtrl.h"
#include "win/comctl/CommonControlProcs.h"
#include "win/controls/ControlState.h"
#include "win/controls/ControlSupport.h"
#include "win/controls/ItemList.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace winsys {

namespace {

// Stores the items as a tree of Nodes owned by their parents and derives everything on the screen
// from a flat list of the open rows. CollectVisible builds that list anew whenever it is needed;
// row numbers, hit testing, keyboard moves and painting all work on it, with Tree::top as the
// first row shown. Handles given to the program are node addresses, so NodeOf checks them against
// the live set before they are used. Select and Expand ask the parent window before they change
// anything and tell it afterwards. TreeViewProc makes the Tree at WM_NCCREATE, empties it at
// WM_DESTROY and drops it at WM_NCDESTROY.
constexpr int kIndent = 19;
constexpr int kButtonSize = 9;
constexpr int kImageGap = 3;

// Trees may nest as deep as their items do: every walk below keeps a stack of its own instead of
// recursing, so that a deeply nested tree cannot exhaust the thread's stack.
struct Node {
    // Copying is ruled out because a node's address is its identity: it serves as the item's
    // handle, as the children's parent pointer and as the entry in the live set.
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    // Frees the subtree one node at a time.
    ~Node()
    {
        // Taking the children out of each node before it dies means its own destructor finds
        // nothing left to do, so destructors nest only one level however long the chain is.
        std::vector<std::unique_ptr<Node>> pending = std::move(children);
        while (!pending.empty()) {
            std::unique_ptr<Node> last = std::move(pending.back());
            pending.pop_back();
            for (auto& child : last->children) {
                pending.push_back(std::move(child));
            }
            // The moves leave null pointers behind in the vector. Without this the node's
            // destructor would collect them and dereference null.
            last->children.clear();
        }
    }

    std::u16string text;
    int image = 0;
    int selectedImage = 0;
    LPARAM data = 0;
    // TVIS_ bits. TVIS_SELECTED is kept in step with Tree::caret, and TVIS_EXPANDEDONCE stays set
    // after a collapse.
    UINT state = 0;
    // Null for the hidden root, which is how walks up the tree know where to stop.
    Node* parent = nullptr;
    size_t index = 0;  // its place among its parent's children, so that siblings are found at once
    std::vector<std::unique_ptr<Node>> children;
};

// A node and the index of its child to visit next, for the walks' own stacks.
template <class NodeType>
using WalkStack = std::vector<std::pair<NodeType*, size_t>>;

// The root is never shown and isn't in the live set, so NodeOf doesn't return it; callers that
// accept TVI_ROOT test for it themselves.
struct Tree {
    Node root;
    // Each node below the root, from its insertion until ForgetSubtree reports it deleted.
    std::set<const Node*> live;
    // The selected item, or null. ForgetSubtree clears it when that item goes.
    Node* caret = nullptr;
    int top = 0;  // first visible row shown
    // Belongs to the program: TVM_SETIMAGELIST hands the previous list back, and nothing here
    // destroys one.
    HIMAGELIST images = nullptr;
};

ControlStates<Tree>& Trees()
{
    static ControlStates<Tree> states;
    return states;
}

HTREEITEM HandleOf(const Node* node)
{
    return reinterpret_cast<HTREEITEM>(const_cast<Node*>(node));
}

// Looks the address up without dereferencing it, so a handle of a deleted item yields null rather
// than a read of freed memory. Null and TVI_ROOT give null too.
Node* NodeOf(const Tree& t, HTREEITEM item)
{
    auto* node = reinterpret_cast<Node*>(item);
    return t.live.count(node) != 0 ? node : nullptr;
}

bool IsExpanded(const Node& n)
{
    return (n.state & TVIS_EXPANDED) != 0;
}

int IndexInParent(const Node& n)
{
    return static_cast<int>(n.index);
}

// Gives the children from a place onwards their places again, after an insertion or removal there.
void Renumber(Node& parent, size_t from)
{
    for (size_t i = from; i < parent.children.size(); ++i) {
        parent.children[i]->index = i;
    }
}

// Null for the root and when the offset leads past either end.
Node* Sibling(const Node& n, int offset)
{
    if (n.parent == nullptr) {
        return nullptr;
    }
    int at = IndexInParent(n) + offset;
    const auto& siblings = n.parent->children;
    return at >= 0 && at < static_cast<int>(siblings.size()) ? siblings[static_cast<size_t>(at)].get() : nullptr;
}

// Counts the ancestors below the hidden root, so a top-level item has depth 0. For C inside B
// inside A, the loop counts B and A and stops at the root, giving 2.
int Depth(const Node& n)
{
    int depth = 0;
    for (const Node* p = n.parent; p != nullptr && p->parent != nullptr; p = p->parent) {
        ++depth;
    }
    return depth;
}

// The nodes below parent in pre-order, entering only expanded ones; no more than limit of them.
void CollectVisible(const Node& parent, std::vector<Node*>& out, size_t limit = SIZE_MAX)
{
    // The state of parent itself isn't looked at, so the root's children are listed although the
    // root is never marked expanded.
    WalkStack<const Node> stack{{&parent, 0}};
    while (!stack.empty() && out.size() < limit) {
        // These are references into the top stack entry. The emplace_back below may move the
        // stack's storage, so next is advanced before it and neither name is used after it.
        auto& [node, next] = stack.back();
        if (next == node->children.size()) {
            stack.pop_back();
            continue;
        }
        Node* child = node->children[next++].get();
        out.push_back(child);
        if (IsExpanded(*child)) {
            stack.emplace_back(child, 0);
        }
    }
}

std::vector<Node*> VisibleRows(const Tree& t)
{
    std::vector<Node*> rows;
    CollectVisible(t.root, rows);
    return rows;
}

// Keeps the first row shown on a row that exists, counting the open rows only as far as that row:
// opening one folder after another down a deep chain stays linear.
void KeepTopOnARow(Tree& t)
{
    std::vector<Node*> rows;
    // With top at 5, at most 6 rows are collected. If only 4 exist, top becomes 3; an empty tree
    // gives 0.
    CollectVisible(t.root, rows, static_cast<size_t>(std::max(t.top, 0)) + 1);
    t.top = std::clamp(t.top, 0, std::max(static_cast<int>(rows.size()) - 1, 0));
}

// Gives -1 for an item inside a collapsed one, and for null. Each call walks all open rows.
int RowOf(const Tree& t, const Node* node)
{
    std::vector<Node*> rows = VisibleRows(t);
    auto it = std::find(rows.begin(), rows.end(), node);
    return it != rows.end() ? static_cast<int>(it - rows.begin()) : -1;
}

int RowHeight(HWND hwnd, const Tree& t)
{
    int imageHeight = 0;
    int imageWidth = 0;
    if (t.images != nullptr) {
        ImageList_GetIconSize(t.images, &imageWidth, &imageHeight);
    }
    // A font line of 13 and images 16 high give max(16, 18) = 18. The image term keeps the result
    // at 2 or more even without images, so callers can divide by it.
    return std::max(FontLineHeight(ControlFont(hwnd)) + 3, imageHeight + 2);
}

int VisibleRowCount(HWND hwnd, const Tree& t)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    // Counts whole rows only: a height of 100 with rows of 18 gives 5. The minimum of 1 keeps
    // scrolling meaningful in a very low window.
    return std::max(static_cast<int>(client.bottom) / RowHeight(hwnd, t), 1);
}

// Left edge of an item's icon (or label, without images).
int ContentLeft(HWND hwnd, const Node& n)
{
    // TVS_LINESATROOT adds one level to make room for the top items' buttons and lines: with it,
    // an item at depth 1 starts at 2 * 19 + 2 = 40.
    int levels = Depth(n) + ((ControlStyle(hwnd) & TVS_LINESATROOT) != 0 ? 1 : 0);
    return levels * kIndent + 2;
}

int ImageWidth(const Tree& t)
{
    int cx = 0;
    int cy = 0;
    // The icon's width with the gap after it, so 16 gives 19; 0 without images, which puts the
    // label at ContentLeft.
    return t.images != nullptr && ImageList_GetIconSize(t.images, &cx, &cy) ? cx + kImageGap : 0;
}

RECT LabelRect(HWND hwnd, const Tree& t, const Node& n, int row)
{
    int h = RowHeight(hwnd, t);
    int left = ContentLeft(hwnd, n) + ImageWidth(t);
    int width = TextWidth(ControlFont(hwnd), n.text) + 4;
    // Relative to the first row shown: row 7 with top at 5 and rows of 18 starts at 36. Rows above
    // the window get negative positions.
    int top = (row - t.top) * h;
    return {left, top, left + width, top + h};
}

// For no item the result stays all zero, with an empty mask, so the parent can tell that there is
// none.
TVITEMW DescribeForNotify(const Node* n)
{
    TVITEMW item{};
    if (n != nullptr) {
        item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
        item.hItem = HandleOf(n);
        item.state = n->state;
        item.lParam = n->data;
    }
    return item;
}

// The return value is the parent's answer. Callers treat non-zero as a refusal for the two "ing"
// notifications and ignore it for the others.
LRESULT SendTreeNotify(HWND hwnd, UINT code, UINT action, const Node* oldItem, const Node* newItem)
{
    NMTREEVIEWW nm{};
    nm.action = action;
    nm.itemOld = DescribeForNotify(oldItem);
    nm.itemNew = DescribeForNotify(newItem);
    return NotifyParent(hwnd, nm.hdr, code);
}

void Redraw(HWND hwnd)
{
    InvalidateControl(hwnd);
}

void ScrollToRow(HWND hwnd, Tree& t, int row)
{
    // RowOf gives -1 for an item that has no row, and then the view stays where it is.
    if (row < 0) {
        return;
    }
    int visible = VisibleRowCount(hwnd, t);
    if (row < t.top) {
        t.top = row;
    } else if (row >= t.top + visible) {
        // Makes the row the last one wholly shown: with 5 rows fitting and top at 0, row 7 moves
        // top to 3, so rows 3 to 7 show.
        t.top = row - visible + 1;
    }
    Redraw(hwnd);
}

// Expands, collapses or toggles an item. The program's requests notify only until the item has been
// expanded once; the user's always notify. False when nothing changed.
bool Expand(HWND hwnd, Tree& t, Node& n, UINT code, bool byUser)
{
    bool expand = code == TVE_TOGGLE ? !IsExpanded(n) : code == TVE_EXPAND;
    // Rejects unknown codes as well as requests for the state the item already has, so neither
    // sends a notification.
    if ((code != TVE_TOGGLE && code != TVE_EXPAND && code != TVE_COLLAPSE) || expand == IsExpanded(n)) {
        return false;
    }
    if (expand && n.children.empty()) {
        return false;
    }
    // Expanding sets TVIS_EXPANDEDONCE and collapsing leaves it set, so once an item has been
    // open, requests by the program pass silently.
    bool notify = byUser || (n.state & TVIS_EXPANDEDONCE) == 0;
    UINT action = expand ? TVE_EXPAND : TVE_COLLAPSE;
    // Asked before any state changes, so a refusal needs nothing undone.
    if (notify && SendTreeNotify(hwnd, TVN_ITEMEXPANDINGW, action, nullptr, &n) != 0) {
        return false;
    }
    n.state = expand ? (n.state | TVIS_EXPANDED | TVIS_EXPANDEDONCE) : (n.state & ~static_cast<UINT>(TVIS_EXPANDED));
    // A caret inside the collapsing subtree would have no row any more, so it moves up to the
    // collapsing item. The selected bit moves with it.
    if (!expand && t.caret != nullptr && t.caret != &n) {
        for (const Node* p = t.caret->parent; p != nullptr; p = p->parent) {
            if (p == &n) {
                t.caret->state &= ~static_cast<UINT>(TVIS_SELECTED);
                t.caret = &n;
                n.state |= TVIS_SELECTED;
                break;
            }
        }
    }
    // Collapsing can leave fewer rows than top, so this has to follow the change of state.
    KeepTopOnARow(t);
    Redraw(hwnd);
    if (notify) {
        SendTreeNotify(hwnd, TVN_ITEMEXPANDEDW, action, nullptr, &n);
    }
    return true;
}

void EnsureVisible(HWND hwnd, Tree& t, Node& n)
{
    // Collected from the item outwards and then opened in reverse, so each is expanded within one
    // already handled. The root is left out, since it has no state to open.
    std::vector<Node*> ancestors;
    for (Node* p = n.parent; p != nullptr && p->parent != nullptr; p = p->parent) {
        ancestors.push_back(p);
    }
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        Expand(hwnd, t, **it, TVE_EXPAND, false);
    }
    // If the parent window refused one of the expansions, the item has no row and ScrollToRow does
    // nothing.
    ScrollToRow(hwnd, t, RowOf(t, &n));
}

// A null n clears the selection. Returns false only when the parent window refuses the change;
// choosing the current caret again succeeds without notifications.
bool Select(HWND hwnd, Tree& t, Node* n, UINT action)
{
    if (n == t.caret) {
        return true;
    }
    if (SendTreeNotify(hwnd, TVN_SELCHANGINGW, action, t.caret, n) != 0) {
        return false;
    }
    // Kept for TVN_SELCHANGEDW, which reports both the old item and the new one after the caret
    // has moved.
    Node* old = t.caret;
    if (old != nullptr) {
        old->state &= ~static_cast<UINT>(TVIS_SELECTED);
    }
    t.caret = n;
    if (n != nullptr) {
        n->state |= TVIS_SELECTED;
        EnsureVisible(hwnd, t, *n);
    }
    Redraw(hwnd);
    SendTreeNotify(hwnd, TVN_SELCHANGEDW, action, old, n);
    return true;
}

// --- items ---

void ApplyItem(Node& n, const TVITEMW& in)
{
    if ((in.mask & TVIF_TEXT) != 0) {
        n.text = TextOf(in.pszText);
    }
    if ((in.mask & TVIF_IMAGE) != 0) {
        n.image = in.iImage;
    }
    if ((in.mask & TVIF_SELECTEDIMAGE) != 0) {
        n.selectedImage = in.iSelectedImage;
    }
    if ((in.mask & TVIF_PARAM) != 0) {
        n.data = in.lParam;
    }
    if ((in.mask & TVIF_STATE) != 0) {
        UINT keep = TVIS_SELECTED;  // selection changes only through the caret
        // Only bits named in stateMask change, and never the selected bit. A mask of TVIS_EXPANDED
        // | TVIS_SELECTED with a state of 0 clears the expanded bit and leaves the selection
        // alone.
        n.state = (n.state & ~(in.stateMask & ~keep)) | (in.state & in.stateMask & ~keep);
    }
}

size_t InsertPosition(const Node& parent, HTREEITEM after, const Node& item, const Tree& t)
{
    const auto& siblings = parent.children;
    if (after == TVI_FIRST) {
        return 0;
    }
    if (after == TVI_SORT) {
        // Goes before the first sibling that compares greater, so an equal text lands after those
        // already there. Inserting "banana" between "apple" and "cherry" gives 1. This relies on
        // the siblings being in order already.
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& s) { return CompareNoCase(s->text, item.text) > 0; });
        return static_cast<size_t>(it - siblings.begin());
    }
    Node* previous = NodeOf(t, after);
    // An item under another parent is no valid neighbour. That case, TVI_LAST and unknown handles
    // all append at the end.
    if (previous != nullptr && previous->parent == &parent) {
        return static_cast<size_t>(IndexInParent(*previous)) + 1;
    }
    return siblings.size();
}

LRESULT InsertItem(HWND hwnd, Tree& t, const TVINSERTSTRUCTW* in)
{
    if (in == nullptr) {
        return 0;
    }
    // Null and TVI_ROOT both mean the top level; any other handle that isn't live makes the
    // insertion fail with 0.
    Node* parent = in->hParent == nullptr || in->hParent == TVI_ROOT ? &t.root : NodeOf(t, in->hParent);
    if (parent == nullptr) {
        return 0;
    }
    auto node = std::make_unique<Node>();
    // Has to come before InsertPosition, which compares the new item's text when sorting.
    ApplyItem(*node, in->item);
    node->parent = parent;
    size_t at = InsertPosition(*parent, in->hInsertAfter, *node, t);
    // Taken before the move into the vector, which leaves node empty.
    Node* raw = node.get();
    parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
    // Starts at the new node itself, so this also gives it its own index.
    Renumber(*parent, at);
    t.live.insert(raw);
    Redraw(hwnd);
    return reinterpret_cast<LRESULT>(HandleOf(raw));
}

// Reports the subtree's nodes as deleted, children before their parents, and forgets them.
void ForgetSubtree(HWND hwnd, Tree& t, Node& n)
{
    // Only reports and unregisters: the nodes stay allocated, and the caller frees them by erasing
    // them from their parent's children.
    WalkStack<Node> stack{{&n, 0}};
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next < node->children.size()) {
            stack.emplace_back(node->children[next++].get(), 0);
            continue;
        }
        // Copied out because node refers to the stack entry that pop_back destroys.
        Node* gone = node;
        stack.pop_back();
        // Sent while the node is still live and allocated, so the parent window gets the item's
        // data and can release whatever hangs on it.
        SendTreeNotify(hwnd, TVN_DELETEITEMW, 0, gone, nullptr);
        if (t.caret == gone) {
            t.caret = nullptr;
        }
        t.live.erase(gone);
    }
}

LRESULT DeleteItem(HWND hwnd, Tree& t, HTREEITEM item)
{
    // Null or TVI_ROOT empties the whole tree; the hidden root itself stays.
    if (item == nullptr || item == TVI_ROOT) {
        for (auto& child : t.root.children) {
            ForgetSubtree(hwnd, t, *child);
        }
        t.root.children.clear();
        t.top = 0;
        Redraw(hwnd);
        return TRUE;
    }
    Node* n = NodeOf(t, item);
    if (n == nullptr) {
        return FALSE;
    }
    ForgetSubtree(hwnd, t, *n);
    // The parent and the index are read before the erase, which frees n.
    Node& parent = *n->parent;
    const size_t at = n->index;
    parent.children.erase(parent.children.begin() + static_cast<std::ptrdiff_t>(at));
    // The siblings after the gap have moved down by one: after removing index 2, the former 3 is
    // now stored at 2 and needs that number.
    Renumber(parent, at);
    KeepTopOnARow(t);
    Redraw(hwnd);
    return TRUE;
}

// out->hItem names the item and the mask says which fields to fill; fields not asked for are left
// untouched.
LRESULT GetItem(const Tree& t, TVITEMW* out)
{
    Node* n = out != nullptr ? NodeOf(t, out->hItem) : nullptr;
    if (n == nullptr) {
        return FALSE;
    }
    if ((out->mask & TVIF_TEXT) != 0) {
        // The caller supplies the buffer and its size in cchTextMax.
        CopyTextOut(n->text, out->pszText, out->cchTextMax);
    }
    if ((out->mask & TVIF_IMAGE) != 0) {
        out->iImage = n->image;
    }
    if ((out->mask & TVIF_SELECTEDIMAGE) != 0) {
        out->iSelectedImage = n->selectedImage;
    }
    if ((out->mask & TVIF_PARAM) != 0) {
        out->lParam = n->data;
    }
    if ((out->mask & TVIF_STATE) != 0) {
        out->state = n->state & out->stateMask;
    }
    if ((out->mask & TVIF_CHILDREN) != 0) {
        // A yes or no, not the number of children.
        out->cChildren = n->children.empty() ? 0 : 1;
    }
    return TRUE;
}

// Steps through the open rows, so moving on from the last child of a folder reaches whatever row
// follows it. Null past either end.
Node* NextVisible(const Tree& t, const Node& n, int offset)
{
    std::vector<Node*> rows = VisibleRows(t);
    int row = RowOf(t, &n) + offset;
    return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)] : nullptr;
}

LRESULT GetNextItem(const Tree& t, UINT relation, HTREEITEM item)
{
    // Null for a null or unknown handle; the relations that start from an item then give null,
    // while root, caret and first visible don't need one.
    Node* n = NodeOf(t, item);
    Node* result = nullptr;
    switch (relation) {
    case TVGN_ROOT: result = t.root.children.empty() ? nullptr : t.root.children.front().get(); break;
    case TVGN_CARET: result = t.caret; break;
    case TVGN_FIRSTVISIBLE: {
        std::vector<Node*> rows = VisibleRows(t);
        result = t.top < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(t.top)] : nullptr;
        break;
    }
    case TVGN_NEXT: result = n != nullptr ? Sibling(*n, 1) : nullptr; break;
    case TVGN_PREVIOUS: result = n != nullptr ? Sibling(*n, -1) : nullptr; break;
    // The hidden root is reported as no parent, so its address never gets out as a handle.
    case TVGN_PARENT: result = n != nullptr && n->parent != &t.root ? n->parent : nullptr; break;
    case TVGN_CHILD: {
        // Null or TVI_ROOT asks for the first top-level item. An unknown handle must not be taken
        // for either, so it yields nothing.
        const Node* p = item == nullptr || item == TVI_ROOT ? &t.root : n;
        result = p != nullptr && !p->children.empty() ? p->children.front().get() : nullptr;
        break;
    }
    case TVGN_NEXTVISIBLE: result = n != nullptr ? NextVisible(t, *n, 1) : nullptr; break;
    case TVGN_PREVIOUSVISIBLE: result = n != nullptr ? NextVisible(t, *n, -1) : nullptr; break;
    default: break;
    }
    return reinterpret_cast<LRESULT>(result != nullptr ? HandleOf(result) : nullptr);
}

// Counts everything below n, collapsed parts included, but not n itself: a root holding A with
// children B and C gives 3.
int CountItems(const Node& n)
{
    int count = 0;
    WalkStack<const Node> stack{{&n, 0}};
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next == node->children.size()) {
            stack.pop_back();
            continue;
        }
        ++count;
        stack.emplace_back(node->children[next++].get(), 0);
    }
    return count;
}

// --- hit testing and painting ---

struct Hit {
    Node* node = nullptr;
    UINT flags = TVHT_NOWHERE;
};

Hit HitTest(HWND hwnd, const Tree& t, POINT p)
{
    std::vector<Node*> rows = VisibleRows(t);
    int h = RowHeight(hwnd, t);
    // A negative y needs its own test, because integer division rounds towards zero: -5 / 18 is 0
    // and would hit the first row shown.
    int row = p.y >= 0 ? t.top + p.y / h : -1;
    if (row < 0 || row >= static_cast<int>(rows.size())) {
        return {};
    }
    Node* n = rows[static_cast<size_t>(row)];
    int content = ContentLeft(hwnd, *n);
    RECT label = LabelRect(hwnd, t, *n, row);
    // The same condition as in PaintButton, so that a click finds a button only where one is
    // drawn.
    bool hasButton = (ControlStyle(hwnd) & TVS_HASBUTTONS) != 0 && !n->children.empty() &&
                     (n->parent != &t.root || (ControlStyle(hwnd) & TVS_LINESATROOT) != 0);
    // The whole indent column counts as the button, not just the small box. For a top item with
    // TVS_LINESATROOT, content is 21, so x from 2 to 20 hits it.
    if (hasButton && p.x >= content - kIndent && p.x < content) {
        return {n, TVHT_ONITEMBUTTON};
    }
    if (p.x < content) {
        return {n, TVHT_ONITEMINDENT};
    }
    // Covers the icon and the gap after it. Without images label.left equals content, and this
    // never applies.
    if (p.x < label.left) {
        return {n, TVHT_ONITEMICON};
    }
    return {n, static_cast<UINT>(p.x < label.right ? TVHT_ONITEMLABEL : TVHT_ONITEMRIGHT)};
}

// Draws every other pixel of a horizontal or vertical line from the smaller to the larger
// coordinate, both ends within range.
void DottedLine(HDC dc, int x1, int y1, int x2, int y2)
{
    COLORREF color = GetSysColor(COLOR_BTNSHADOW);
    for (int x = x1, y = y1; x <= x2 && y <= y2; x += (x1 == x2 ? 0 : 2), y += (y1 == y2 ? 0 : 2)) {
        SetPixel(dc, x, y, color);
        // With both ends equal neither coordinate advances, and the loop would never finish.
        // PaintLines asks for such a single point when a top-level item has no siblings.
        if (x1 == x2 && y1 == y2) {
            break;
        }
    }
}

void PaintLines(HWND hwnd, const Tree& t, HDC dc, const Node& n, const RECT& row)
{
    bool atRoot = n.parent == &t.root;
    if ((ControlStyle(hwnd) & TVS_HASLINES) == 0 || (atRoot && (ControlStyle(hwnd) & TVS_LINESATROOT) == 0)) {
        return;
    }
    // The middle of the indent column left of the content: 21 - 9 - 1 = 11 for the column from 2
    // to 20. PaintButton uses the same formula, so its box sits on the line.
    int x = ContentLeft(hwnd, n) - kIndent / 2 - 1;
    int mid = (row.top + row.bottom) / 2;
    // A first child still joins upwards to its parent; only the very first top-level item starts
    // its line at mid-row.
    bool hasPrevious = Sibling(n, -1) != nullptr || !atRoot;
    DottedLine(dc, x, hasPrevious ? row.top : mid, x, Sibling(n, 1) != nullptr ? row.bottom : mid);
    DottedLine(dc, x, mid, ContentLeft(hwnd, n) - 2, mid);
    // One column to the left per ancestor. An ancestor with a following sibling needs its line
    // carried through this row to reach that sibling.
    int ax = x;
    for (const Node* p = n.parent; p != nullptr && p != &t.root; p = p->parent) {
        ax -= kIndent;
        if (Sibling(*p, 1) != nullptr) {
            DottedLine(dc, ax, row.top, ax, row.bottom);
        }
    }
}

void PaintButton(HWND hwnd, const Tree& t, HDC dc, const Node& n, const RECT& row)
{
    bool atRoot = n.parent == &t.root;
    if ((ControlStyle(hwnd) & TVS_HASBUTTONS) == 0 || n.children.empty() ||
        (atRoot && (ControlStyle(hwnd) & TVS_LINESATROOT) == 0)) {
        return;
    }
    int cx = ContentLeft(hwnd, n) - kIndent / 2 - 1;
    int cy = (row.top + row.bottom) / 2;
    // Half of 9 is 4 in integers, so the box runs from cx - 4 to cx + 5, right edge excluded: 9
    // pixels with cx in the middle. Filling it covers the lines painted before.
    RECT box{cx - kButtonSize / 2, cy - kButtonSize / 2, cx + kButtonSize / 2 + 1, cy + kButtonSize / 2 + 1};
    FillSysColor(dc, box, COLOR_WINDOW);
    FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
    RECT minus{cx - 2, cy, cx + 3, cy + 1};
    FillSysColor(dc, minus, COLOR_WINDOWTEXT);
    // The horizontal bar is drawn in both states; the vertical one turns it into a plus for a
    // collapsed item.
    if (!IsExpanded(n)) {
        RECT plus{cx, cy - 2, cx + 1, cy + 3};
        FillSysColor(dc, plus, COLOR_WINDOWTEXT);
    }
}

void PaintItem(HWND hwnd, const Tree& t, HDC dc, const Node& n, int row, bool focused)
{
    RECT label = LabelRect(hwnd, t, n, row);
    RECT rowRect{0, label.top, label.right, label.bottom};
    PaintLines(hwnd, t, dc, n, rowRect);
    PaintButton(hwnd, t, dc, n, rowRect);
    bool selected = &n == t.caret;
    if (t.images != nullptr) {
        int cx = 0;
        int cy = 0;
        ImageList_GetIconSize(t.images, &cx, &cy);
        ImageList_Draw(t.images, selected ? n.selectedImage : n.image, dc, ContentLeft(hwnd, n),
                       label.top + (label.bottom - label.top - cy) / 2, ILD_TRANSPARENT);
    }
    int textColor = COLOR_WINDOWTEXT;
    // Without the focus the selection shows only under TVS_SHOWSELALWAYS, and then in the button
    // colour instead of the highlight.
    if (selected && (focused || (ControlStyle(hwnd) & TVS_SHOWSELALWAYS) != 0)) {
        FillSysColor(dc, label, focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
        textColor = focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
    }
    // Uses half of the 4 extra pixels LabelRect adds to the text's width, leaving the same margin
    // on the right.
    RECT text{label.left + 2, label.top, label.right, label.bottom};
    DrawTextColored(dc, n.text, text, DT_SINGLELINE | DT_VCENTER, textColor);
    if (selected && focused) {
        DrawFocusRect(dc, &label);
    }
}

// The bar shows whenever the open rows do not all fit.
BarShown BarOf(HWND hwnd)
{
    return (ControlStyle(hwnd) & TVS_NOSCROLL) == 0 ? BarShown::WhenNeeded : BarShown::Never;
}

int OpenRowCount(const Tree& t)
{
    return static_cast<int>(VisibleRows(t).size());
}

void Paint(HWND hwnd, const Tree& t)
{
    SyncRowScrollBar(hwnd, BarOf(hwnd), t.top, OpenRowCount(t), VisibleRowCount(hwnd, t));
    PaintClient(hwnd, [&](HDC dc, const RECT& client) {
        FillSysColor(dc, client, COLOR_WINDOW);
        SelectObject(dc, ControlFont(hwnd));
        std::vector<Node*> rows = VisibleRows(t);
        // One row more than fits, for the one cut off at the bottom edge: with top at 3 and 5
        // whole rows, rows 3 to 8 are painted if they exist.
        int last = std::min(static_cast<int>(rows.size()), t.top + VisibleRowCount(hwnd, t) + 1);
        for (int row = t.top; row < last; ++row) {
            PaintItem(hwnd, t, dc, *rows[static_cast<size_t>(row)], row, GetFocus() == hwnd);
        }
    });
}

// --- mouse and keys ---

void OnButtonDown(HWND hwnd, Tree& t, LPARAM lParam)
{
    // Comes before the hit test because changing the focus sends messages at once, and their
    // handlers may alter the tree.
    SetFocus(hwnd);
    Hit hit = HitTest(hwnd, t, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    NMHDR hdr{};
    if (hit.node != nullptr && hit.flags == TVHT_ONITEMBUTTON) {
        Expand(hwnd, t, *hit.node, TVE_TOGGLE, true);
    } else if (hit.node != nullptr && (hit.flags & TVHT_ONITEM) != 0) {
        Select(hwnd, t, hit.node, TVC_BYMOUSE);
    }
    NotifyParent(hwnd, hdr, NM_CLICK);
}

// A double click tells the parent first; unless it answers non-zero the item expands or collapses.
void OnDoubleClick(HWND hwnd, Tree& t, LPARAM lParam)
{
    Hit hit = HitTest(hwnd, t, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    NMHDR hdr{};
    LRESULT handled = NotifyParent(hwnd, hdr, NM_DBLCLK);
    // The parent's handler may have destroyed the control or deleted the item. From here on t may
    // refer to a dropped state, so it is fetched again, and the hit node is looked up in the live
    // set before it is used.
    if (!IsWindow(hwnd)) {
        return;
    }
    Tree* alive = Trees().Of(hwnd);
    if (handled == 0 && alive != nullptr && hit.node != nullptr && alive->live.count(hit.node) != 0 &&
        (hit.flags & TVHT_ONITEM) != 0) {
        Expand(hwnd, *alive, *hit.node, TVE_TOGGLE, true);
    }
}

void OnKeyDown(HWND hwnd, Tree& t, UINT key)
{
    std::vector<Node*> rows = VisibleRows(t);
    if (rows.empty()) {
        return;
    }
    // With no caret there is nothing to move from, so the key only selects the first row.
    if (t.caret == nullptr) {
        Select(hwnd, t, rows.front(), TVC_BYKEYBOARD);
        return;
    }
    Node& c = *t.caret;
    Node* to = nullptr;
    switch (key) {
    case VK_UP: to = NextVisible(t, c, -1); break;
    case VK_DOWN: to = NextVisible(t, c, 1); break;
    case VK_HOME: to = rows.front(); break;
    case VK_END: to = rows.back(); break;
    // The first press closes an open item and the next goes to its parent. A top-level item stays
    // put, since the hidden root can't be selected.
    case VK_LEFT:
        if (IsExpanded(c)) {
            Expand(hwnd, t, c, TVE_COLLAPSE, true);
        } else if (c.parent != &t.root) {
            to = c.parent;
        }
        break;
    // Opens a closed item first, then steps to its first child. For an item without children
    // Expand returns false and nothing happens.
    case VK_RIGHT:
        if (!IsExpanded(c)) {
            Expand(hwnd, t, c, TVE_EXPAND, true);
        } else if (!c.children.empty()) {
            to = c.children.front().get();
        }
        break;
    case VK_RETURN: {
        NMHDR hdr{};
        NotifyParent(hwnd, hdr, NM_RETURN);
        break;
    }
    default: break;
    }
    if (to != nullptr) {
        Select(hwnd, t, to, TVC_BYKEYBOARD);
    }
}

LRESULT ItemRect(HWND hwnd, const Tree& t, WPARAM textOnly, LPARAM lParam)
{
    auto* rect = reinterpret_cast<RECT*>(lParam);
    // The caller's RECT does double duty: on entry its first bytes hold the item's handle, and on
    // return it holds the rectangle. The handle must therefore be read before the result is
    // written.
    Node* n = rect != nullptr ? NodeOf(t, *reinterpret_cast<HTREEITEM*>(rect)) : nullptr;
    int row = n != nullptr ? RowOf(t, n) : -1;
    // Also refuses an item hidden inside a collapsed one, as it has no row.
    if (row < 0) {
        return FALSE;
    }
    RECT label = LabelRect(hwnd, t, *n, row);
    if (textOnly == 0) {
        RECT client{};
        GetClientRect(hwnd, &client);
        label.left = 0;
        label.right = client.right;
    }
    *rect = label;
    return TRUE;
}

LRESULT OnTreeMessage(HWND hwnd, Tree& t, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only some messages carry a handle in lParam. For the others this value is meaningless, but
    // it is just a cast and is not followed here.
    auto item = reinterpret_cast<HTREEITEM>(lParam);
    switch (message) {
    case TVM_INSERTITEMW: return InsertItem(hwnd, t, reinterpret_cast<const TVINSERTSTRUCTW*>(lParam));
    case TVM_DELETEITEM: return DeleteItem(hwnd, t, item);
    case TVM_EXPAND: {
        Node* n = NodeOf(t, item);
        return n != nullptr && Expand(hwnd, t, *n, static_cast<UINT>(wParam), false) ? TRUE : FALSE;
    }
    case TVM_GETITEMRECT: return ItemRect(hwnd, t, wParam, lParam);
    case TVM_GETCOUNT: return CountItems(t.root);
    case TVM_SETIMAGELIST: {
        HIMAGELIST old = t.images;
        t.images = reinterpret_cast<HIMAGELIST>(lParam);
        Redraw(hwnd);
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM: return GetNextItem(t, static_cast<UINT>(wParam), item);
    case TVM_SELECTITEM:
        // A null item is a valid request to clear the selection. An unknown handle has to be
        // refused here, since NodeOf turns it into null and it would clear the selection too.
        if (wParam != TVGN_CARET || (item != nullptr && NodeOf(t, item) == nullptr)) {
            return FALSE;
        }
        return Select(hwnd, t, NodeOf(t, item), TVC_UNKNOWN) ? TRUE : FALSE;
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        Hit hit = HitTest(hwnd, t, info->pt);
        info->hItem = hit.node != nullptr ? HandleOf(hit.node) : nullptr;
        info->flags = hit.flags;
        return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_ENSUREVISIBLE: {
        Node* n = NodeOf(t, item);
        if (n != nullptr) {
            EnsureVisible(hwnd, t, *n);
        }
        return n != nullptr ? TRUE : FALSE;
    }
    // Here the handle comes in wParam, and lParam is the mask of state bits wanted.
    case TVM_GETITEMSTATE: {
        Node* n = NodeOf(t, reinterpret_cast<HTREEITEM>(wParam));
        return n != nullptr ? static_cast<LRESULT>(n->state & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_GETITEMW: return GetItem(t, reinterpret_cast<TVITEMW*>(lParam));
    case TVM_SETITEMW: {
        auto* in = reinterpret_cast<const TVITEMW*>(lParam);
        Node* n = in != nullptr ? NodeOf(t, in->hItem) : nullptr;
        if (n == nullptr) {
            return FALSE;
        }
        ApplyItem(*n, *in);
        Redraw(hwnd);
        return TRUE;
    }
    default: return 0;
    }
}

}  // namespace

LRESULT TreeViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        Trees().Create(hwnd);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    Tree* t = Trees().Of(hwnd);
    if (t == nullptr) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // The block of 0x100 message numbers from TV_FIRST belongs to the control; those OnTreeMessage
    // doesn't know return 0.
    if (message >= TV_FIRST && message < TV_FIRST + 0x100) {
        return OnTreeMessage(hwnd, *t, message, wParam, lParam);
    }
    switch (message) {
    // Emptied here rather than at WM_NCDESTROY, while the window and its state still exist, so the
    // parent is told of each item deleted.
    case WM_DESTROY: DeleteItem(hwnd, *t, TVI_ROOT); return 0;
    // Frees the Tree, so t must not be used after it.
    case WM_NCDESTROY: Trees().Drop(hwnd); return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SETREDRAW: return SetControlRedraw(hwnd, wParam);
    case WM_MOUSEWHEEL:
    case WM_VSCROLL:
        ScrollRows(hwnd, BarOf(hwnd), message, wParam, t->top, OpenRowCount(*t), VisibleRowCount(hwnd, *t));
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd, *t); return 0;
    case WM_LBUTTONDOWN: OnButtonDown(hwnd, *t, lParam); return 0;
    case WM_LBUTTONDBLCLK: OnDoubleClick(hwnd, *t, lParam); return 0;
    case WM_KEYDOWN: OnKeyDown(hwnd, *t, static_cast<UINT>(wParam)); return 0;
    case WM_SETFOCUS:
    // The selection's colours and focus rectangle depend on the focus, so gaining or losing it
    // repaints.
    case WM_KILLFOCUS: Redraw(hwnd); return 0;
    // Keeps a dialog from using the arrow keys to move between its controls, so that they reach
    // OnKeyDown.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace winsys
