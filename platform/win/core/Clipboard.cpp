// The clipboard: one per process, opened by one window at a time, holding one memory block per
// format, which it owns and frees when it is emptied or the format is set again.
#include "win/core/WinUser.h"

#include "base/WinMemory.h"

#include <map>

namespace {

struct Clipboard {
    bool open = false;
    HWND opener = nullptr;
    HWND owner = nullptr;
    std::map<UINT, HANDLE> data;
};

Clipboard& TheClipboard()
{
    static Clipboard clipboard;
    return clipboard;
}

void FreeAll(Clipboard& c)
{
    for (auto& [format, block] : c.data) {
        GlobalFree(block);
    }
    c.data.clear();
}

}  // namespace

BOOL OpenClipboard(HWND owner)
{
    Clipboard& c = TheClipboard();
    if (c.open || (owner != nullptr && !IsWindow(owner))) {
        return FALSE;
    }
    c.open = true;
    c.opener = owner;
    return TRUE;
}

BOOL CloseClipboard()
{
    Clipboard& c = TheClipboard();
    if (!c.open) {
        return FALSE;
    }
    c.open = false;
    c.opener = nullptr;
    return TRUE;
}

BOOL EmptyClipboard()
{
    Clipboard& c = TheClipboard();
    if (!c.open) {
        return FALSE;
    }
    FreeAll(c);
    c.owner = c.opener;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    Clipboard& c = TheClipboard();
    if (!c.open || data == nullptr || GlobalSize(data) == 0) {
        return nullptr;
    }
    auto [it, added] = c.data.try_emplace(format, data);
    if (!added && it->second != data) {
        GlobalFree(it->second);
        it->second = data;
    }
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    const Clipboard& c = TheClipboard();
    if (!c.open) {
        return nullptr;
    }
    auto it = c.data.find(format);
    return it != c.data.end() ? it->second : nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    return TheClipboard().data.count(format) != 0 ? TRUE : FALSE;
}

HWND GetClipboardOwner()
{
    const Clipboard& c = TheClipboard();
    return IsWindow(c.owner) ? c.owner : nullptr;
}
