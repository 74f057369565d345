// Compares a window's picture with a golden PNG, NAME.png in a folder of goldens (by default the
// one beside these tests); a mismatch writes NAME-FAILED.png next to the golden, a missing golden
// is written and reported.
#pragma once

#include "win/core/WinUser.h"

#include <filesystem>
#include <string>

void ExpectWindowMatchesGolden(HWND hwnd, const std::string& name);
void ExpectWindowMatchesGolden(HWND hwnd, const std::string& name, const std::filesystem::path& goldenFolder);
