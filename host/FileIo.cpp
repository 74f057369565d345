/*
 * Reads whole input files within a byte limit and replaces output files in one step. Reading opens
 * the file, checks its type and size on the open descriptor, and only then allocates and reads.
 * Writing goes through StagedFile: the constructor fills a temporary file in the target's folder,
 * Commit renames it over the target, and the destructor unlinks it if no commit took place. The
 * process id in the temporary name lets a later run recognise and remove what a dead process left
 * behind.
 */
#include "host/FileIo.h"

#include "host/HostError.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr const char* kTemporaryMark = ".tmp";

std::string SystemError()
{
    return std::strerror(errno);
}

FileLimit LimitSetting(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return {fallback, std::string("setting ") + name};
    }
    std::uint64_t bytes = 0;
    const char* end = text + std::strlen(text);
    // The digits must fill the whole text: 64MB stops at the M and is refused, as are a sign, a
    // space and a number too large for 64 bits.
    auto [stop, error] = std::from_chars(text, end, bytes);
    if (error != std::errc() || stop != end) {
        throw HostError(HostError::input, std::string(name) + " must be a number of bytes, not '" + text + "'");
    }
    return {bytes, std::string("setting ") + name};
}

// Closes a descriptor on every path.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_fd; }
    // Closes now; false (with errno) when the system reports a failed write at close.
    bool Close()
    {
        const int fd = m_fd;
        // Cleared before closing, so that the destructor does not close the same number again,
        // even after a failed close.
        m_fd = -1;
        return close(fd) == 0;
    }

private:
    int m_fd;
};

// The process id in "NAME.tmpPID.XXXXXX", or 0 when file is no temporary name for NAME.
pid_t TemporaryOwner(const std::string& file, const std::string& name)
{
    const std::string prefix = name + kTemporaryMark;
    // The 7 stands for the dot and the six characters filled in by mkostemp; the strict comparison
    // leaves at least one digit. For the target page.html, the name page.html.tmp812.a1B2c3 gives
    // 812.
    if (file.size() <= prefix.size() + 7 || file.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    const char* digits = file.data() + prefix.size();
    const char* suffix = file.data() + file.size() - 7;
    pid_t pid = 0;
    auto [stop, error] = std::from_chars(digits, suffix, pid);
    // from_chars accepts a minus sign, and kill takes zero and negative ids as process groups, so
    // only a positive id is returned.
    return error == std::errc() && stop == suffix && *suffix == '.' && pid > 0 ? pid : 0;
}

bool IsDead(pid_t pid)
{
    // Signal 0 only asks whether the process exists. EPERM means that it does, under another user,
    // so ESRCH alone counts as dead.
    return kill(pid, 0) != 0 && errno == ESRCH;
}

void RemoveStaleTemporaries(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const pid_t owner = TemporaryOwner(entry->path().filename().string(), name);
        // Files carrying this process's own id stay, since another StagedFile for the same target
        // may still need one. A failed removal is ignored, as the new file can be written
        // regardless.
        if (owner != 0 && owner != getpid() && IsDead(owner)) {
            std::error_code ignored;
            fs::remove(entry->path(), ignored);
        }
    }
}

// The permissions a newly created file gets under the process's file-creation mask.
mode_t NewFileMode()
{
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives the
    // mode 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // Writing nothing counts as a failure too, or the loop might never end.
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

FileLimit RecordFileLimit()
{
    return LimitSetting("VENDREL_RECORD_LIMIT", 256 * kMiB);
}

FileLimit SiteFileLimit()
{
    return LimitSetting("VENDREL_SITE_LIMIT", 64 * kMiB);
}

std::vector<unsigned char> ReadWholeFile(const std::string& path, const FileLimit& limit)
{
    // Not blocking, so that a named pipe is refused rather than waited on.
    Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) {
        throw HostError(HostError::input, path + ": cannot open: " + SystemError());
    }
    struct stat status {};
    // Asks the open descriptor and not the path, so that type and size belong to the very file
    // being read.
    if (fstat(file.Get(), &status) != 0) {
        throw HostError(HostError::input, path + ": cannot read: " + SystemError());
    }
    if (!S_ISREG(status.st_mode)) {
        throw HostError(HostError::input, path + ": not a regular file");
    }
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size > limit.bytes) {
        throw HostError(HostError::input, path + ": " + std::to_string(size) + " bytes, more than the limit of " +
                                              std::to_string(limit.bytes) + " bytes (" + limit.source + ")");
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(file.Get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            throw HostError(HostError::input, path + ": cannot read: " + SystemError());
        }
        if (n == 0) {
            break;  // the file shrank since it was measured
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

StagedFile::StagedFile(std::string target, const void* data, std::size_t size) : m_target(std::move(target))
{
    const fs::path path(m_target);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string name = path.filename().string();
    RemoveStaleTemporaries(folder, name);
    // In the target's own folder, so that the rename in Commit stays within one file system.
    // mkostemp overwrites the six X's in this string.
    std::string temporary = (folder / (name + kTemporaryMark + std::to_string(getpid()) + ".XXXXXX")).string();
    Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (file.Get() < 0) {
        throw HostError(HostError::output, m_target + ": cannot create a temporary file: " + SystemError());
    }
    m_temporary = temporary;
    // mkostemp gives access to the owner only, so the usual permissions are set here. The close is
    // part of the test because a write error may show up only then.
    if (fchmod(file.Get(), NewFileMode()) != 0 ||
        !WriteAll(file.Get(), static_cast<const unsigned char*>(data), size) || !file.Close()) {
        throw HostError(HostError::output, m_target + ": cannot write: " + SystemError());
    }
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : m_target(std::move(other.m_target)),
      m_temporary(std::move(other.m_temporary)),
      m_committed(other.m_committed),
      m_replaced(other.m_replaced)
{
    // An empty name keeps the destructor of the moved-from object from unlinking the file this one
    // now owns.
    other.m_temporary.clear();
    other.m_committed = false;
}

StagedFile::~StagedFile()
{
    if (!m_committed && !m_temporary.empty()) {
        unlink(m_temporary.c_str());
    }
}

void StagedFile::Commit()
{
    struct stat existing {};
    // Asked before the rename, after which the target exists in any case. lstat makes a link count
    // as an earlier file, even one that leads nowhere.
    m_replaced = lstat(m_target.c_str(), &existing) == 0;
    if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        throw HostError(HostError::output, m_target + ": cannot write: " + SystemError());
    }
    m_committed = true;
}

void StagedFile::Undo()
{
    // The content of a replaced file is gone after the rename, so in that case the new file stays.
    if (m_committed && !m_replaced) {
        unlink(m_target.c_str());
    }
}

void WriteFileAtomically(const std::string& path, const void* data, std::size_t size)
{
    // The unnamed object lives until the end of the statement; if Commit throws, its destructor
    // removes the temporary file.
    StagedFile(path, data, size).Commit();
}

void WriteFileAtomically(const std::string& path, const std::string& text)
{
    WriteFileAtomically(path, text.data(), text.size());
}
