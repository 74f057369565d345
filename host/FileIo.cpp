#include "host/FileIo.h"

#include "host/HostError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

std::string SystemError()
{
    return std::strerror(errno);
}

}  // namespace

std::vector<unsigned char> ReadWholeFile(const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        throw HostError(HostError::input, path + ": cannot open: " + SystemError());
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    while (std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get())) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (std::ferror(file.get())) {
        throw HostError(HostError::input, path + ": cannot read: " + SystemError());
    }
    return bytes;
}

void WriteFileAtomically(const std::string& path, const void* data, std::size_t size)
{
    std::string temporary = path + ".tmp" + std::to_string(getpid());
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        stream.flush();
        if (!stream) {
            std::string reason = SystemError();
            std::remove(temporary.c_str());
            throw HostError(HostError::output, path + ": cannot write: " + reason);
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string reason = SystemError();
        std::remove(temporary.c_str());
        throw HostError(HostError::output, path + ": cannot write: " + reason);
    }
}

void WriteFileAtomically(const std::string& path, const std::string& text)
{
    WriteFileAtomically(path, text.data(), text.size());
}
