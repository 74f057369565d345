/*
 * Loads a style sheet file as text in the system's ANSI code page and renames the icon font family
 * in it. A file that cannot be read or converted gives an empty string.
 */
#include "element/IconFontStyleSheet.h"

#include "base/CFile.h"
#include "base/CFileException.h"
#include "base/CMemoryException.h"
#include "base/WinText.h"

#include <vector>

namespace {

// The whole file with a zero byte after it; empty when it cannot be read.
std::vector<char> ReadFileBytes(const CString& path)
{
    std::vector<char> bytes;
    try {
        CFile file(path, CFile::modeRead);
        const auto length = static_cast<UINT>(file.GetLength());
        // The extra byte means that even an empty file gives a non-empty vector, so an empty one
        // can stand for failure.
        bytes.resize(static_cast<std::size_t>(length) + 1);
        const UINT read = file.Read(bytes.data(), length);
        // Read may return fewer bytes than asked for, so the terminator goes after those actually
        // read.
        bytes[read] = '\0';
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        // The failure may come after the resize, which would leave a buffer that looks like a
        // file.
        bytes.clear();
    }
    return bytes;
}

// The style sheet's text; std::bad_alloc passes.
CString ReadStyleSheetText(const WCHAR* path)
{
    const std::vector<char> bytes = ReadFileBytes(path);
    CString css;
    if (bytes.empty()) {
        return css;
    }
    // With -1 as the length the input runs to its zero byte and the result counts the terminator:
    // ten plain ASCII characters give 11.
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), -1, nullptr, 0);
    if (length == 0) {
        return css;
    }
    WCHAR* buffer = css.GetBuffer(length + 2);
    if (MultiByteToWideChar(CP_ACP, 0, bytes.data(), -1, buffer, length + 1) == 0) {
        css.ReleaseBuffer(0);
        return css;
    }
    css.ReleaseBuffer();
    // Only this exact spelling matches, with single quotes and no blank after the colon.
    css.Replace(u"font-family:'FontAwesome'", u"font-family:'Vevid'");
    return css;
}

}  // namespace

CString ReadIconFontStyleSheet(const WCHAR* path)
{
    return AfxMemoryBoundary([&] { return ReadStyleSheetText(path); });
}
