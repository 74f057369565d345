// Global memory handles, as the clipboard passes data: a block of bytes behind a handle that
// is locked to reach it. Every call checks its handle, so a stale one fails instead of crashing.
#pragma once

#include "base/Types.h"

#include <cstddef>

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

// A block of bytes (zero-filled whatever the flags); null when it cannot be had.
HGLOBAL WINAPI GlobalAlloc(UINT flags, std::size_t bytes);
// The block's first byte, or null for a handle that is not live.
LPVOID WINAPI GlobalLock(HGLOBAL memory);
// Blocks keep no lock count: FALSE, the block is not locked any more.
BOOL WINAPI GlobalUnlock(HGLOBAL memory);
// The block's size in bytes; 0 for a handle that is not live.
std::size_t WINAPI GlobalSize(HGLOBAL memory);
// Frees the block: null on success, the handle itself when it was not live.
HGLOBAL WINAPI GlobalFree(HGLOBAL memory);
