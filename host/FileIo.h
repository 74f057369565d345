// Whole-file reading and writing for the host; inputs are bounded, outputs never appear half
// written and never follow a link planted in their place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The most bytes the host reads from one input file, and what sets that bound.
struct FileLimit {
    std::uint64_t bytes;
    std::string source;
};
// VENDREL_RECORD_LIMIT (default 256 MiB): project files, background pictures and the host's own
// resource files.
FileLimit RecordFileLimit();
// VENDREL_SITE_LIMIT (default 64 MiB): site-structure texts.
FileLimit SiteFileLimit();

// The bytes of a regular file of at most limit bytes, read by its size; throws HostError(input)
// naming the file when it cannot be read, is no regular file or is larger than the limit.
std::vector<unsigned char> ReadWholeFile(const std::string& path, const FileLimit& limit);

// A file written under a new temporary name beside its target (created exclusively, so never
// through a link), moved over the target by Commit; removed unless committed. Temporary files
// that dead processes left for the same target are removed first. Throws HostError(output)
// saying why on any failure.
class StagedFile {
public:
    StagedFile(std::string target, const void* data, std::size_t size);
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    StagedFile& operator=(StagedFile&&) = delete;

    void Commit();
    // After Commit: removes the target again unless it replaced an earlier file.
    void Undo();

private:
    std::string m_target;
    std::string m_temporary;
    bool m_committed = false;
    bool m_replaced = false;
};

void WriteFileAtomically(const std::string& path, const void* data, std::size_t size);
void WriteFileAtomically(const std::string& path, const std::string& text);
