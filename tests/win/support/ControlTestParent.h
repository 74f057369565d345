// A top-level window that hosts one control under test, records what the control tells it and
// lets a test answer, plus input helpers that act as a user at a control's own coordinates.
#pragma once

#include "win/comctl/CommCtrl.h"

#include <functional>
#include <string>
#include <vector>

struct ParentEvent {
    UINT message;
    UINT code;  // WM_COMMAND: the notification code; WM_NOTIFY: the header's code
    int item;   // the item index that the message names, where it names one
    friend bool operator==(const ParentEvent& a, const ParentEvent& b)
    {
        return a.message == b.message && a.code == b.code && a.item == b.item;
    }
};
void PrintTo(const ParentEvent& e, std::ostream* os);

class ControlTestParent {
public:
    ControlTestParent();
    ~ControlTestParent();
    ControlTestParent(const ControlTestParent&) = delete;
    ControlTestParent& operator=(const ControlTestParent&) = delete;

    HWND Handle() const { return m_hwnd; }
    // Creates a child control of a class with an id of 100 at the given client rectangle.
    HWND CreateControl(LPCWSTR className, DWORD style, RECT rect, LPCWSTR text = u"");

    // Called for each WM_NOTIFY, WM_MEASUREITEM and WM_DRAWITEM before it is recorded; a
    // non-empty answer becomes the result.
    std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)> answer;
    std::vector<ParentEvent> events;
    std::vector<DRAWITEMSTRUCT> drawn;
    // The recorded events of one kind.
    std::vector<ParentEvent> Only(UINT message) const;
    void Clear();

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_hwnd = nullptr;
};

// Input at a point in a window's client coordinates, each step pumped until idle.
void ClickAt(HWND hwnd, POINT client);
void DoubleClickAt(HWND hwnd, POINT client);
void PressKey(UINT virtualKey);
void TypeChar(WCHAR ch);
void Pump();
