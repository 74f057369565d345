// Internal: window procedures of the standard list, combo, header, tree, tooltip and size-grip
// controls.
#pragma once

#include "win/WinUser.h"

namespace winsys {

LRESULT ComboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboListProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT HeaderProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TreeViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ToolTipProc(HWND, UINT, WPARAM, LPARAM);
// The size grip's handling inside the scroll-bar class (SBS_SIZEGRIP or SBS_SIZEBOX); false when
// the message is not one the grip takes.
bool SizeGripMessage(HWND, UINT, WPARAM, LPARAM, LRESULT& result);

}  // namespace winsys
