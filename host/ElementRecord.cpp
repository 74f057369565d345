/*
 * Passes an element's record through its own Serialize, using an archive laid over a memory file.
 * Storing returns the bytes; loading reads the whole file first, lets Serialize consume it and
 * insists that nothing is left over. Class library exceptions thrown while loading are caught as
 * pointers, turned into text, deleted and replaced by a HostError that starts with the path.
 */
#include "host/ElementRecord.h"

#include "element/CCorvaneExtension.h"
#include "host/FileIo.h"
#include "host/HostError.h"

#include "base/CArchive.h"
#include "base/CArchiveException.h"
#include "base/CMemFile.h"

#include <limits>

namespace {

// A project file is never larger than the archive's memory file can address.
FileLimit ProjectFileLimit()
{
    // LoadRecordFile casts the size to UINT for the memory file; lowering a larger setting here
    // keeps that cast from cutting the size.
    constexpr std::uint64_t addressable = std::numeric_limits<UINT>::max();
    FileLimit limit = RecordFileLimit();
    if (limit.bytes > addressable) {
        return {addressable, "the most an archive can address"};
    }
    return limit;
}

std::string ExceptionText(CException* exception)
{
    std::string text = exception->ReportText().ToUtf8();
    // The catching code has to delete the exception, so its text is taken first.
    exception->Delete();
    return text;
}

std::string ArchiveFailure(CArchiveException* exception, std::size_t bytesRead, std::size_t size)
{
    // Read before ExceptionText, which deletes the exception.
    bool shortRecord = exception->m_cause == CArchiveException::endOfFile;
    std::string text = ExceptionText(exception);
    if (shortRecord) {
        return "record cut short: " + std::to_string(bytesRead) + " of " + std::to_string(size) +
               " bytes read, more expected (" + text + ")";
    }
    return "damaged record after " + std::to_string(bytesRead) + " bytes (" + text + ")";
}

}  // namespace

std::vector<unsigned char> StoreRecord(CCorvaneExtension& element)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    element.Serialize(archive);
    // Closing flushes the archive's buffer; without it the length taken next could miss the last
    // bytes.
    archive.Close();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void LoadRecordFile(CCorvaneExtension& element, const std::string& path)
{
    std::vector<unsigned char> bytes = ReadWholeFile(path, ProjectFileLimit());
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive archive(&file, CArchive::load);
    std::size_t left = 0;
    try {
        element.Serialize(archive);
        left = static_cast<std::size_t>(archive.GetBytesRemaining());
    } catch (CArchiveException* exception) {
        // Of 100 bytes with 40 remaining, 60 are reported as read.
        std::size_t read = bytes.size() - static_cast<std::size_t>(archive.GetBytesRemaining());
        throw HostError(HostError::input, path + ": " + ArchiveFailure(exception, read, bytes.size()));
    } catch (CException* exception) {
        throw HostError(HostError::input, path + ": cannot load the record: " + ExceptionText(exception));
    }
    if (left != 0) {
        throw HostError(HostError::input,
                        path + ": " + std::to_string(left) + " bytes after the end of the element record");
    }
}
