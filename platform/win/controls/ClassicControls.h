// Internal: window procedures of the classic controls and the registration of their classes.
#pragma once

#include "win/core/WinUser.h"

namespace winsys {

LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ScrollBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboListProc(HWND, UINT, WPARAM, LPARAM);

// Registers Button, Static, Edit, ScrollBar, ListBox, ComboBox and the combo box's list.
void RegisterClassicControls();

}  // namespace winsys
