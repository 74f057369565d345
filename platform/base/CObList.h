// Doubly linked list of CObject pointers, walked with POSITION values. The list does
// not own the objects.
#pragma once

#include "base/CObject.h"

class CObList : public CObject {
    DECLARE_DYNAMIC(CObList)
public:
    // nBlockSize: how many nodes the list allocates at a time.
    explicit CObList(INT_PTR nBlockSize = 10);
    ~CObList() override;
    CObList(const CObList&) = delete;
    CObList& operator=(const CObList&) = delete;

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // Head and tail of a non-empty list; an empty list raises the invalid-argument exception.
    CObject*& GetHead();
    CObject* GetHead() const;
    CObject*& GetTail();
    CObject* GetTail() const;
    CObject* RemoveHead();
    CObject* RemoveTail();

    POSITION AddHead(CObject* newElement);
    POSITION AddTail(CObject* newElement);
    // Adds the elements of another list, in order.
    void AddHead(CObList* pNewList);
    void AddTail(CObList* pNewList);
    void RemoveAll();

    // Null when the list is empty.
    POSITION GetHeadPosition() const;
    POSITION GetTailPosition() const;
    // The element at rPosition; rPosition moves on, to null after the last (GetNext) or
    // before the first (GetPrev). A null position raises the invalid-argument exception.
    CObject*& GetNext(POSITION& rPosition);
    CObject* GetNext(POSITION& rPosition) const;
    CObject*& GetPrev(POSITION& rPosition);
    CObject* GetPrev(POSITION& rPosition) const;

    CObject*& GetAt(POSITION position);
    CObject* GetAt(POSITION position) const;
    void SetAt(POSITION pos, CObject* newElement);
    void RemoveAt(POSITION position);
    // A null position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION position, CObject* newElement);
    POSITION InsertAfter(POSITION position, CObject* newElement);

    // First position holding searchValue after startAfter (from the head when null).
    POSITION Find(CObject* searchValue, POSITION startAfter = nullptr) const;
    // Position of the nIndex-th element, null outside the list.
    POSITION FindIndex(INT_PTR nIndex) const;

private:
    struct CNode;
    CNode* NewNode(CNode* pPrev, CNode* pNext, CObject* data);
    void FreeNode(CNode* pNode);
    static CNode* NodeAt(POSITION position);

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    CNode* m_pNodeFree = nullptr;  // unused nodes of the allocated blocks
    CNode* m_pBlocks = nullptr;    // the allocated blocks, chained through their first node
    INT_PTR m_nCount = 0;
    INT_PTR m_nBlockSize;
};
