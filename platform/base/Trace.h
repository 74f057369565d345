// The opt-in trace channel: diagnostics that say why something did not work, off unless
// the trace setting is set (to anything but "0").
#pragma once

#include <string_view>

// Whether the trace setting is on; read at each call, so it can change while running.
bool AfxTraceEnabled();
// When tracing is on, writes "layer: message" as one line on standard error.
void AfxTrace(std::string_view layer, std::string_view message);
