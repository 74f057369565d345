/*
 * Keeps object pointers in a doubly linked list whose nodes are allocated in blocks and reused
 * through a free list. Every insertion ends in InsertBefore or InsertAfter, which take a node from
 * NewNode and then connect its neighbours; single removals go through RemoveAt and FreeNode. A
 * POSITION is a node pointer, so it survives changes elsewhere in the list until its own node is
 * removed. Removing the last element releases all blocks through RemoveAll.
 */
#include "base/CObList.h"

#include "base/CInvalidArgException.h"
#include "base/CMemoryException.h"

#include <new>

IMPLEMENT_DYNAMIC(CObList, CObject)

struct CObList::CNode : __POSITION {
    // Also links unused nodes in the free list and, in a block's first node, the blocks
    // themselves.
    CNode* pNext = nullptr;
    CNode* pPrev = nullptr;
    CObject* data = nullptr;
};

CObList::CObList(INT_PTR nBlockSize) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}

CObList::~CObList()
{
    RemoveAll();
}

// Only null is detected. Any other position must point to a node still in the list, because the
// cast checks nothing.
CObList::CNode* CObList::NodeAt(POSITION position)
{
    if (position == nullptr)
        AfxThrowInvalidArgException();
    return static_cast<CNode*>(position);
}

// Sets the new node's own links only; the caller must still point the neighbours, or head and
// tail, at it.
CObList::CNode* CObList::NewNode(CNode* pPrev, CNode* pNext, CObject* data)
{
    if (m_pNodeFree == nullptr) {
        // One allocation per block; its first node only links the blocks.
        CNode* block = nullptr;
        try {
            block = new CNode[static_cast<std::size_t>(m_nBlockSize) + 1];
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        }
        block->pNext = m_pBlocks;
        m_pBlocks = block;
        // A block size of 10 allocates 11 nodes. Nodes 10 down to 1 are pushed, so node 1 is
        // handed out first, and node 0 never holds an element.
        for (INT_PTR i = m_nBlockSize; i > 0; --i) {
            block[i].pNext = m_pNodeFree;
            m_pNodeFree = &block[i];
        }
    }
    CNode* node = m_pNodeFree;
    m_pNodeFree = node->pNext;
    node->pPrev = pPrev;
    node->pNext = pNext;
    node->data = data;
    ++m_nCount;
    return node;
}

// The node must already be unlinked, since its links are overwritten here.
void CObList::FreeNode(CNode* pNode)
{
    pNode->pNext = m_pNodeFree;
    pNode->pPrev = nullptr;
    pNode->data = nullptr;
    m_pNodeFree = pNode;
    // After this the node itself may be gone, because an empty list keeps no blocks.
    if (--m_nCount == 0)
        RemoveAll();
}

void CObList::RemoveAll()
{
    // Releasing whole blocks covers used and unused nodes alike, without walking the elements.
    while (m_pBlocks != nullptr) {
        CNode* block = m_pBlocks;
        m_pBlocks = block->pNext;
        delete[] block;
    }
    m_pNodeHead = m_pNodeTail = m_pNodeFree = nullptr;
    m_nCount = 0;
}

CObject*& CObList::GetHead()
{
    // An empty list has a null head, which NodeAt turns into the exception.
    return NodeAt(m_pNodeHead)->data;
}

CObject* CObList::GetHead() const
{
    return NodeAt(m_pNodeHead)->data;
}

CObject*& CObList::GetTail()
{
    return NodeAt(m_pNodeTail)->data;
}

CObject* CObList::GetTail() const
{
    return NodeAt(m_pNodeTail)->data;
}

POSITION CObList::AddHead(CObject* newElement)
{
    return InsertBefore(m_pNodeHead, newElement);
}

POSITION CObList::AddTail(CObject* newElement)
{
    return InsertAfter(m_pNodeTail, newElement);
}

void CObList::AddHead(CObList* pNewList)
{
    if (pNewList == nullptr)
        AfxThrowInvalidArgException();
    // Walking backwards keeps the other list's order.
    for (POSITION pos = pNewList->GetTailPosition(); pos != nullptr;)
        AddHead(pNewList->GetPrev(pos));
}

void CObList::AddTail(CObList* pNewList)
{
    if (pNewList == nullptr)
        AfxThrowInvalidArgException();
    for (POSITION pos = pNewList->GetHeadPosition(); pos != nullptr;)
        AddTail(pNewList->GetNext(pos));
}

CObject* CObList::RemoveHead()
{
    // Read before RemoveAt, which clears the node; on an empty list this throws before anything
    // changes.
    CObject* data = GetHead();
    RemoveAt(m_pNodeHead);
    return data;
}

CObject* CObList::RemoveTail()
{
    CObject* data = GetTail();
    RemoveAt(m_pNodeTail);
    return data;
}

POSITION CObList::GetHeadPosition() const
{
    return m_pNodeHead;
}

POSITION CObList::GetTailPosition() const
{
    return m_pNodeTail;
}

CObject*& CObList::GetNext(POSITION& rPosition)
{
    CNode* node = NodeAt(rPosition);
    // The position moves on before the element is returned, so a caller that kept the old position
    // can remove that element and continue the walk.
    rPosition = node->pNext;
    return node->data;
}

CObject* CObList::GetNext(POSITION& rPosition) const
{
    CNode* node = NodeAt(rPosition);
    rPosition = node->pNext;
    return node->data;
}

CObject*& CObList::GetPrev(POSITION& rPosition)
{
    CNode* node = NodeAt(rPosition);
    rPosition = node->pPrev;
    return node->data;
}

CObject* CObList::GetPrev(POSITION& rPosition) const
{
    CNode* node = NodeAt(rPosition);
    rPosition = node->pPrev;
    return node->data;
}

CObject*& CObList::GetAt(POSITION position)
{
    return NodeAt(position)->data;
}

CObject* CObList::GetAt(POSITION position) const
{
    return NodeAt(position)->data;
}

void CObList::SetAt(POSITION pos, CObject* newElement)
{
    NodeAt(pos)->data = newElement;
}

void CObList::RemoveAt(POSITION position)
{
    // A missing neighbour means the node is at that end, so the head or tail pointer takes over
    // the link instead. For a sole element both become null.
    CNode* node = NodeAt(position);
    (node->pPrev != nullptr ? node->pPrev->pNext : m_pNodeHead) = node->pNext;
    (node->pNext != nullptr ? node->pNext->pPrev : m_pNodeTail) = node->pPrev;
    FreeNode(node);
}

POSITION CObList::InsertBefore(POSITION position, CObject* newElement)
{
    // In an empty list the position stays null, and the new node becomes both head and tail.
    if (position == nullptr && m_pNodeHead != nullptr)
        position = m_pNodeHead;
    CNode* next = position != nullptr ? NodeAt(position) : nullptr;
    CNode* prev = next != nullptr ? next->pPrev : nullptr;
    // The node is obtained before any existing link changes, so a failed allocation leaves the
    // list intact. Inserting X before B in A, B gives X the links A and B, then points both of
    // them at X.
    CNode* node = NewNode(prev, next, newElement);
    (prev != nullptr ? prev->pNext : m_pNodeHead) = node;
    (next != nullptr ? next->pPrev : m_pNodeTail) = node;
    return node;
}

POSITION CObList::InsertAfter(POSITION position, CObject* newElement)
{
    // Mirrors InsertBefore: null means after the tail.
    if (position == nullptr && m_pNodeTail != nullptr)
        position = m_pNodeTail;
    CNode* prev = position != nullptr ? NodeAt(position) : nullptr;
    CNode* next = prev != nullptr ? prev->pNext : nullptr;
    CNode* node = NewNode(prev, next, newElement);
    (prev != nullptr ? prev->pNext : m_pNodeHead) = node;
    (next != nullptr ? next->pPrev : m_pNodeTail) = node;
    return node;
}

POSITION CObList::Find(CObject* searchValue, POSITION startAfter) const
{
    // The search begins behind startAfter, so passing the last hit finds the next duplicate.
    // Pointers are compared, not the objects' contents.
    CNode* node = startAfter != nullptr ? NodeAt(startAfter)->pNext : m_pNodeHead;
    for (; node != nullptr; node = node->pNext) {
        if (node->data == searchValue)
            return node;
    }
    return nullptr;
}

POSITION CObList::FindIndex(INT_PTR nIndex) const
{
    // In a list of three, index 2 takes two steps from the head, while -1 and 3 give null.
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    CNode* node = m_pNodeHead;
    while (nIndex-- > 0)
        node = node->pNext;
    return node;
}
