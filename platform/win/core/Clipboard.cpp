// The clipboard: opened by one window at a time; what it holds is kept by the display in use,
// which shares it with the desktop's other programs where it has a desktop.
#include "win/core/WinUser.h"

#include "win/core/ClipboardStore.h"
#include "win/core/DisplayBackend.h"

#include "base/WinMemory.h"

namespace {

struct Opening {
    bool open = false;
    HWND opener = nullptr;
};

Opening& TheOpening()
{
    static Opening opening;
    return opening;
}

winsys::ClipboardStore& Store()
{
    return winsys::Display().Clipboard();
}

}  // namespace

BOOL OpenClipboard(HWND owner)
{
    Opening& o = TheOpening();
    if (o.open || (owner != nullptr && !IsWindow(owner))) {
        return FALSE;
    }
    o.open = true;
    o.opener = owner;
    return TRUE;
}

BOOL CloseClipboard()
{
    Opening& o = TheOpening();
    if (!o.open) {
        return FALSE;
    }
    o.open = false;
    o.opener = nullptr;
    return TRUE;
}

BOOL EmptyClipboard()
{
    const Opening& o = TheOpening();
    if (!o.open) {
        return FALSE;
    }
    Store().Empty(o.opener);
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    if (!TheOpening().open || data == nullptr || GlobalSize(data) == 0) {
        return nullptr;
    }
    Store().Set(format, data);
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    return TheOpening().open ? Store().Get(format) : nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    return Store().Has(format) ? TRUE : FALSE;
}

HWND GetClipboardOwner()
{
    HWND owner = Store().Owner();
    return IsWindow(owner) ? owner : nullptr;
}
