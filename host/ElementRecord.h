// Storing and loading an element's record with the class library's archive, as the host's
// project file does.
#pragma once

#include <string>
#include <vector>

class CCorvaneExtension;

// The record exactly as the element's Serialize writes it.
std::vector<unsigned char> StoreRecord(CCorvaneExtension& element);

// Loads a file that holds exactly one element record; throws HostError(input) naming the file and
// what is wrong (for a short record, how many bytes were read).
void LoadRecordFile(CCorvaneExtension& element, const std::string& path);
