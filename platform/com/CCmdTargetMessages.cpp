// The message-map half of CCmdTarget: finding entries and routing commands and notifications.
#include "com/CCmdTarget.h"

// The root of every map chain: its null base link stops the walk in FindMessageEntry, and its one
// entry is the terminator.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

static bool IsCommandMessage(UINT message)
{
    // Folds reflected messages back first: 0xBC00 + 0x004E = 0xBC4E is treated as WM_NOTIFY.
    UINT base = message >= WM_REFLECT_BASE ? message - WM_REFLECT_BASE : message;
    return base == WM_COMMAND || base == WM_NOTIFY;
}

static bool EntryMatches(const AFX_MSGMAP_ENTRY& e, UINT message, UINT code, UINT id)
{
    if (e.nMessage != message) {
        return false;
    }
    if (!IsCommandMessage(message)) {
        return true;
    }
    bool reflected = message >= WM_REFLECT_BASE;
    // Compares 16 bits because callers pass LOWORD of the code: an entry for -2 holds 0xFFFFFFFE
    // and still matches 0xFFFE.
    bool codeOk = static_cast<WORD>(e.nCode) == static_cast<WORD>(code);
    // Reflected entries ignore the id; the others accept nID to nLastID, both ends included.
    return codeOk && (reflected || (id >= e.nID && id <= e.nLastID));
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT code, UINT id) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        // A null handler ends the table. Derived tables are searched before base tables, so a
        // derived entry wins.
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            if (EntryMatches(*e, message, code, id)) {
                return e;
            }
        }
    }
    return nullptr;
}

BOOL CCmdTarget::CallEntry(const AFX_MSGMAP_ENTRY* entry, AFX_MSGCALL& call)
{
    return entry != nullptr ? entry->pfn(this, call) : FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void*)
{
    auto code = static_cast<UINT>(nCode);
    // MAKELONG(code, 0x004E) has WM_NOTIFY in its high word; a plain code such as 0 does not and
    // goes out as WM_COMMAND.
    bool notify = HIWORD(code) == WM_NOTIFY;
    UINT message = notify ? WM_NOTIFY : WM_COMMAND;
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, LOWORD(code), nID);
    if (entry == nullptr) {
        return FALSE;
    }
    AFX_MSGCALL call{message, MAKELONG(static_cast<WORD>(nID), LOWORD(code)), reinterpret_cast<LPARAM>(pExtra), 0};
    return CallEntry(entry, call);
}
