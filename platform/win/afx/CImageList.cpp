/*
 * Owns a common-controls image list and draws from it. Attach and Detach keep the member handle
 * and a shared handle-to-object map in step, which is what lets FromHandle find the holder.
 * Destruction deletes the list still held.
 */
#include "win/afx/CImageList.h"

#include "gdi/CDC.h"

#include <map>

IMPLEMENT_DYNAMIC(CImageList, CObject)

namespace {

// Being local to the function, the map is built on first use, whatever the order in which global
// objects are initialised.
std::map<HIMAGELIST, CImageList*>& Holders()
{
    static std::map<HIMAGELIST, CImageList*> holders;
    return holders;
}

}  // namespace

CImageList::~CImageList()
{
    DeleteImageList();
}

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList)
{
    auto it = Holders().find(hImageList);
    return it != Holders().end() ? it->second : nullptr;
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // An object holds one list at a time, so a second must wait for Detach or DeleteImageList.
    if (hImageList == nullptr || m_hImageList != nullptr) {
        return FALSE;
    }
    m_hImageList = hImageList;
    Holders()[hImageList] = this;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST list = m_hImageList;
    Holders().erase(list);
    m_hImageList = nullptr;
    return list;
}

BOOL CImageList::DeleteImageList()
{
    // Detach runs first, so the map entry is gone before the handle becomes invalid.
    return m_hImageList != nullptr ? ImageList_Destroy(Detach()) : FALSE;
}

int CImageList::GetImageCount() const
{
    return ImageList_GetImageCount(m_hImageList);
}

int CImageList::Add(HICON hIcon)
{
    // Index -1 makes ImageList_ReplaceIcon append instead of replace.
    return ImageList_ReplaceIcon(m_hImageList, -1, hIcon);
}

int CImageList::Replace(int nImage, HICON hIcon)
{
    return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon);
}

BOOL CImageList::Remove(int nImage)
{
    return ImageList_Remove(m_hImageList, nImage);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return pDC != nullptr && ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}
