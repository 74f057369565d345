// What the clipboard holds: one memory block per format, which the store owns and frees when it
// is emptied or the format is set again, and the window that emptied it last. This store keeps
// the text within the process; a display shared with other programs keeps it in a store of its
// own that also offers it to them and takes theirs.
#pragma once

#include "win/core/WinUser.h"

#include <map>

namespace winsys {

class ClipboardStore {
public:
    ClipboardStore() = default;
    virtual ~ClipboardStore();
    ClipboardStore(const ClipboardStore&) = delete;
    ClipboardStore& operator=(const ClipboardStore&) = delete;

    // Frees every block; owner holds the clipboard from now on.
    virtual void Empty(HWND owner);
    // Keeps data (a live, non-empty block) for the format, freeing the block held for it before.
    virtual void Set(UINT format, HANDLE data);
    // The block held for the format; null when there is none.
    virtual HANDLE Get(UINT format);
    virtual bool Has(UINT format);
    // The window that emptied the clipboard last, while it holds it.
    virtual HWND Owner() const;

protected:
    HANDLE Held(UINT format) const;
    // Frees every block and forgets the owner.
    void Drop();

private:
    std::map<UINT, HANDLE> m_data;
    HWND m_owner = nullptr;
};

}  // namespace winsys
