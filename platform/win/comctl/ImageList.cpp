// Image lists: equal-sized pictures with transparency, added from icons, drawn by index.
#include "win/comctl/CommCtrl.h"
#include "win/core/WinIcon.h"

#include "base/ScopeExit.h"
#include "gdi/GdiInternals.h"

#include <memory>
#include <set>
#include <vector>

// What an HIMAGELIST points to. The list owns its icons: they are copies made by ScaledCopy,
// destroyed when they are replaced or removed or when the list goes.
struct IMAGELIST {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    int grow = 1;
    std::vector<HICON> images;  // each scaled to cx by cy
};

namespace {

// The lists created and not yet destroyed. ImageList_Create adds to it and ImageList_Destroy takes
// out.
std::set<HIMAGELIST>& LiveLists()
{
    static std::set<HIMAGELIST> lists;
    return lists;
}

// Looks up the pointer's value without following it, so a handle that is no longer registered is
// turned away before its memory is read.
bool IsList(HIMAGELIST list)
{
    return list != nullptr && LiveLists().count(list) != 0;
}

// A copy of the icon at the list's image size. The bitmap and context it draws with go however
// it ends.
HICON ScaledCopy(HIMAGELIST list, HICON icon)
{
    const gdi::SurfaceHolder surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, list->cx, list->cy));
    HBITMAP bitmap = gdi::CreateBitmapFromSurface(surface.get());
    const ScopeExit deleteBitmap([bitmap] { DeleteObject(bitmap); });
    {
        HDC dc = CreateCompatibleDC(nullptr);
        const ScopeExit deleteDc([dc] { DeleteDC(dc); });  // before the bitmap, which it holds
        HGDIOBJ old = SelectObject(dc, bitmap);
        DrawIconEx(dc, 0, 0, icon, list->cx, list->cy, 0, nullptr, DI_NORMAL);
        // Takes the bitmap out of the context again, so that neither is deleted while still joined
        // to the other.
        SelectObject(dc, old);
    }
    // An icon with no separate mask; transparency comes from the bitmap's alpha. The bitmap is
    // deleted on return, so the icon must have its own copy of the pixels.
    ICONINFO info{TRUE, 0, 0, nullptr, bitmap};
    return CreateIconIndirect(&info);
}

// Makes room by the list's own step, and only when it is full: at 4 images with a capacity of 4
// and a grow of 4, it asks for 8.
void Reserve(HIMAGELIST list)
{
    if (list->images.size() == list->images.capacity()) {
        list->images.reserve(list->images.size() + static_cast<size_t>(list->grow));
    }
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow)
{
    if (cx <= 0 || cy <= 0) {
        return nullptr;
    }
    // The unique_ptr keeps ownership until the list is registered, so a failed allocation on the
    // way does not leak it.
    auto list = std::make_unique<IMAGELIST>();
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    list->grow = grow > 0 ? grow : 1;
    list->images.reserve(static_cast<size_t>(initial > 0 ? initial : 1));
    LiveLists().insert(list.get());
    return list.release();
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    if (!IsList(list)) {
        return FALSE;
    }
    // Has to come while the list is still registered, as ImageList_Remove refuses an unknown list.
    ImageList_Remove(list, -1);
    LiveLists().erase(list);
    delete list;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list)
{
    // An unknown list gives 0, the same as an empty one.
    return IsList(list) ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    if (!IsList(list) || cx == nullptr || cy == nullptr) {
        return FALSE;
    }
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

// The list keeps a scaled copy, so the caller still owns the icon it passed and may destroy it
// afterwards.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon)
{
    if (!IsList(list) || index < -1 || index >= static_cast<int>(list->images.size())) {
        return -1;
    }
    if (index == -1) {
        Reserve(list);  // first, so that the copy cannot be lost to a failing growth
    }
    HICON copy = ScaledCopy(list, icon);
    if (copy == nullptr) {
        return -1;
    }
    if (index >= 0) {
        // The old image goes only now that the copy exists; if scaling fails, the list is left as
        // it was.
        DestroyIcon(list->images[static_cast<size_t>(index)]);
        list->images[static_cast<size_t>(index)] = copy;
        return index;
    }
    list->images.push_back(copy);
    return static_cast<int>(list->images.size()) - 1;
}

// Wraps the bitmap in a temporary icon and appends that. ImageList_ReplaceIcon stores a copy, so
// the temporary can go on return.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP)
{
    ICONINFO info{TRUE, 0, 0, nullptr, image};
    HICON icon = CreateIconIndirect(&info);
    const ScopeExit destroyIcon([icon] { DestroyIcon(icon); });
    return icon != nullptr ? ImageList_ReplaceIcon(list, -1, icon) : -1;
}

BOOL ImageList_Remove(HIMAGELIST list, int index)
{
    if (!IsList(list) || index < -1 || index >= static_cast<int>(list->images.size())) {
        return FALSE;
    }
    // Empties the list but keeps it usable; on an empty list this still answers TRUE.
    if (index == -1) {
        for (HICON icon : list->images) {
            DestroyIcon(icon);
        }
        list->images.clear();
        return TRUE;
    }
    DestroyIcon(list->images[static_cast<size_t>(index)]);
    // Later images move down by one: after removing 1 of four, the former 2 and 3 are 1 and 2, so
    // indices kept elsewhere need adjusting.
    list->images.erase(list->images.begin() + index);
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT)
{
    // Here -1 has no special meaning and is refused like any other index out of range.
    if (!IsList(list) || index < 0 || index >= static_cast<int>(list->images.size())) {
        return FALSE;
    }
    return DrawIcon(dc, x, y, list->images[static_cast<size_t>(index)]);
}
