// Paths of the host's own installation.
#pragma once

#include <string>

// The folder of the running host executable, with a trailing '/'.
std::string HostFolder();
