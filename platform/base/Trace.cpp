#include "base/Trace.h"

#include "base/PlatformSettings.h"

#include <cstdio>
#include <string>

bool AfxTraceEnabled()
{
    const std::string setting = AfxGetSetting(PlatformSetting::Trace);
    return !setting.empty() && setting != "0";
}

void AfxTrace(std::string_view layer, std::string_view message)
{
    if (!AfxTraceEnabled()) {
        return;
    }
    std::string line;
    line.reserve(layer.size() + message.size() + 3);
    line.append(layer).append(": ").append(message).push_back('\n');
    // One write per line, so that lines from several threads do not interleave.
    std::fwrite(line.data(), 1, line.size(), stderr);
}
