// Message maps: tables that route messages, commands and notifications to member functions of a
// command target. Each entry holds a small thunk that casts the target and calls the handler with
// the message's arguments unpacked. The entries for window messages live with the windows.
#pragma once

#include "base/Types.h"

class CCmdTarget;

// The messages that carry commands and notifications, and the offset at which notifications
// reflected to the control that sent them arrive.
// The macro tables below are laid out by hand.
// clang-format off
#define WM_NOTIFY 0x004E
#define WM_COMMAND 0x0111
#define WM_REFLECT_BASE 0xBC00

// One message on its way to a handler; the handler's answer goes into result.
struct AFX_MSGCALL {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
};

// Calls the handler; FALSE lets the message go on (the "_EX" entries).
using AFX_MSGTHUNK = BOOL (*)(CCmdTarget* target, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // message; commands and notifications by their carrier messages, reflected ones offset
    UINT nCode;     // notification or command code
    UINT nID;       // first control id
    UINT nLastID;   // last control id
    AFX_MSGTHUNK pfn;  // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                          \
protected:                                             \
    static const AFX_MSGMAP* GetThisMessageMap();      \
    const AFX_MSGMAP* GetMessageMap() const override;  \
                                                       \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                   \
    {                                                                                 \
        using ThisClass [[maybe_unused]] = theClass;                                  \
        using TheBaseClass = baseClass;                                               \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                   \
    {0, 0, 0, 0, nullptr}                                                                   \
    }                                                                                       \
    ;                                                                                       \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                     \
    }

// The handler's object, inside a thunk.
#define AFX_SELF (static_cast<ThisClass*>(afxTarget))
#define AFX_THUNK(body) [](CCmdTarget* afxTarget, [[maybe_unused]] AFX_MSGCALL& afxCall) -> BOOL { body }
#define AFX_WP (afxCall.wParam)
#define AFX_LP (afxCall.lParam)

// A message with (WPARAM, LPARAM) -> LRESULT handler.
#define ON_MESSAGE(message, memberFxn) \
    {message, 0, 0, 0, AFX_THUNK(afxCall.result = (AFX_SELF->*(memberFxn))(AFX_WP, AFX_LP); return TRUE;)},
// clang-format on
