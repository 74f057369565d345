// Internal: per-window state of the standard controls, kept beside the window record and freed
// when the window goes.
#pragma once

#include "win/core/WinUser.h"

#include <map>
#include <memory>

namespace winsys {

template <class T>
class ControlStates {
public:
    // The state of a live control window, or null.
    T* Of(HWND hwnd) const
    {
        auto it = m_states.find(hwnd);
        return it != m_states.end() ? it->second.get() : nullptr;
    }
    T& Create(HWND hwnd) { return *(m_states[hwnd] = std::make_unique<T>()); }
    void Drop(HWND hwnd) { m_states.erase(hwnd); }

private:
    std::map<HWND, std::unique_ptr<T>> m_states;
};

}  // namespace winsys
