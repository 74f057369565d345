// Compares a window's picture with a golden PNG beside the tests; a mismatch writes
// NAME-FAILED.png next to the golden, a missing golden is written and reported.
#pragma once

#include "win/WinUser.h"

#include <string>

void ExpectWindowMatchesGolden(HWND hwnd, const std::string& name);
