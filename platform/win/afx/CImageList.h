// The class library's image list: equal-sized images with transparency, added from icons.
#pragma once

#include "base/CObject.h"
#include "base/CPoint.h"
#include "win/comctl/CommCtrl.h"

class CDC;

class CImageList : public CObject {
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList() = default;
    ~CImageList() override;  // deletes the list it holds
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }  // NOLINT: as in the class library
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    // The object that holds a list, or null when none does.
    static CImageList* PASCAL FromHandle(HIMAGELIST hImageList);

    // Images of cx by cy pixels; room for nInitial, growing by nGrow images at a time.
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();
    int GetImageCount() const;
    int Add(HICON hIcon);  // the new image's index, or -1
    int Replace(int nImage, HICON hIcon);
    BOOL Remove(int nImage);
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
};
