// Whole-file reading and writing for the host; outputs never appear half written.
#pragma once

#include <string>
#include <vector>

// The bytes of a file; throws HostError(input) naming the file when it cannot be read.
std::vector<unsigned char> ReadWholeFile(const std::string& path);

// Writes to a temporary name beside path, then renames; throws HostError(output) on failure.
void WriteFileAtomically(const std::string& path, const void* data, std::size_t size);
void WriteFileAtomically(const std::string& path, const std::string& text);
