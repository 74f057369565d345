/*
 * Checks the Windows-style path functions on a system with POSIX paths: splitting a path, taking
 * fields out of a delimited text, mapping drive paths, creating directories and naming loaded
 * modules. The splitting tests pass text in and compare text out. The mapping and directory tests
 * first set VENDREL_DRIVE_ROOT, because that variable decides where a path with a drive letter
 * lands; the directory tests point it at a temporary folder. Failures are told apart by the last
 * error, which is read straight after the failing call.
 */
#include "ScopedEnvironment.h"
#include "TestPrinters.h"

#include "base/CString.h"
#include "base/WinError.h"
#include "base/WinModule.h"
#include "base/WinPath.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

namespace {

// A path and the four pieces expected from it; joined in order, the pieces give the path back.
struct SplitCase {
    const char16_t* path;
    const char16_t* drive;
    const char16_t* dir;
    const char16_t* fname;
    const char16_t* ext;
};

TEST(SplitPath, FollowsTheRunTimeLibraryRules)
{
    // The extension starts at the last dot after the last separator: archive.tar.gz gives .gz, but
    // dir.v2/file has none, as its dot is in the directory. Both slashes separate, and a server
    // name stays in the directory part, with an empty drive.
    const SplitCase cases[] = {
        {u"C:\\Photos\\Trip.Jpg", u"C:", u"\\Photos\\", u"Trip", u".Jpg"},
        {u"archive.tar.gz", u"", u"", u"archive.tar", u".gz"},
        {u"name.", u"", u"", u"name", u"."},
        {u"\\\\server\\share\\x.y", u"", u"\\\\server\\share\\", u"x", u".y"},
        {u"1.50", u"", u"", u"1", u".50"},
        {u"dir.v2/file", u"", u"dir.v2/", u"file", u""},
        {u"a/b\\c", u"", u"a/b\\", u"c", u""},
        {u".profile", u"", u"", u"", u".profile"},
        {u"D:", u"D:", u"", u"", u""},
        {u"", u"", u"", u"", u""},
    };
    for (const SplitCase& c : cases) {
        // The call is given no sizes, so each buffer must have the full length set for its piece.
        WCHAR drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
        _wsplitpath(c.path, drive, dir, fname, ext);
        const CString path(c.path);
        EXPECT_EQ(CString(drive), CString(c.drive)) << path.ToUtf8();
        EXPECT_EQ(CString(dir), CString(c.dir)) << path.ToUtf8();
        EXPECT_EQ(CString(fname), CString(c.fname)) << path.ToUtf8();
        EXPECT_EQ(CString(ext), CString(c.ext)) << path.ToUtf8();
    }
}

TEST(SplitPath, NullOutputsAndLongNamesAreSafe)
{
    WCHAR ext[_MAX_EXT];
    _wsplitpath(u"C:\\a\\b.txt", nullptr, nullptr, nullptr, ext);
    EXPECT_EQ(CString(ext), CString(u".txt"));

    // A name of 400 characters does not fit, so it is cut to leave room for the terminating zero.
    const CString longName = CString(u'n', 400) + u".e";
    WCHAR fname[_MAX_FNAME];
    _wsplitpath(longName, nullptr, nullptr, fname, nullptr);
    EXPECT_EQ(CString(fname).GetLength(), _MAX_FNAME - 1);
}

TEST(ExtractSubString, ReturnsFieldsAndFailsPastTheLast)
{
    struct Case {
        const char16_t* text;
        WCHAR sep;
        int index;
        BOOL found;
        const char16_t* field;
    };
    // Fields count from 0 and empty ones count too: "name." has an empty field 1 and fails at 2.
    // An empty text still has one empty field, and a separator of 0 makes the whole text field 0.
    const Case cases[] = {
        {u"1.50", u'.', 0, TRUE, u"1"},
        {u"1.50", u'.', 1, TRUE, u"50"},
        {u"1.50", u'.', 2, FALSE, u""},
        {u"C:\\Photos\\Trip.Jpg", u'\\', 0, TRUE, u"C:"},
        {u"C:\\Photos\\Trip.Jpg", u'\\', 2, TRUE, u"Trip.Jpg"},
        {u"C:\\Photos\\Trip.Jpg", u'\\', 3, FALSE, u""},
        {u"archive.tar.gz", u'.', 2, TRUE, u"gz"},
        {u"name.", u'.', 1, TRUE, u""},
        {u"name.", u'.', 2, FALSE, u""},
        {u"\\\\server\\share\\x.y", u'\\', 1, TRUE, u""},
        {u"\\\\server\\share\\x.y", u'\\', 2, TRUE, u"server"},
        {u"\\\\server\\share\\x.y", u'\\', 4, TRUE, u"x.y"},
        {u"\\\\server\\share\\x.y", u'\\', 5, FALSE, u""},
        {u"", u',', 0, TRUE, u""},
        {u"a,b", u',', -1, FALSE, u""},
        {u"a,b", 0, 0, TRUE, u"a,b"},
        {u"a,b", 0, 1, FALSE, u""},
    };
    for (const Case& c : cases) {
        // Starting from other text shows that a failed call empties the field.
        CString field(u"junk");
        EXPECT_EQ(AfxExtractSubString(field, c.text, c.index, c.sep), c.found) << c.index;
        EXPECT_EQ(field, CString(c.field)) << c.index;
    }
}

TEST(SystemPath, MapsSeparatorsAndDrives)
{
    // Without a root the drive letter is dropped and the rest made absolute, so c:dir becomes
    // /dir.
    basetest::ScopedVariable noRoot("VENDREL_DRIVE_ROOT", nullptr);
    EXPECT_EQ(AfxSystemPath(u"C:\\dir\\a.txt"), "/dir/a.txt");
    EXPECT_EQ(AfxSystemPath(u"c:dir"), "/dir");
    EXPECT_EQ(AfxSystemPath(u"C:"), "/");
    EXPECT_EQ(AfxSystemPath(u"rel\\x"), "rel/x");
    EXPECT_EQ(AfxSystemPath(u"/abs/\u00e9"), "/abs/\xc3\xa9");
    // The slash ending the root is not doubled, and a path without a drive ignores the root.
    basetest::ScopedVariable root("VENDREL_DRIVE_ROOT", "/srv/drive/");
    EXPECT_EQ(AfxSystemPath(u"C:\\dir\\a.txt"), "/srv/drive/dir/a.txt");
    EXPECT_EQ(AfxSystemPath(u"C:\\"), "/srv/drive/");
    EXPECT_EQ(AfxSystemPath(u"/abs"), "/abs");
}

TEST(CreateDirectory, BareDriveExistsAndNothingIsCreated)
{
    basetest::TemporaryFolder folder;
    basetest::ScopedVariable root("VENDREL_DRIVE_ROOT", folder.Path().c_str());
    for (const WCHAR* drive : {u"C:", u"C:\\", u"d:/"}) {
        // Cleared so that the code read below must come from this call.
        SetLastError(0);
        EXPECT_FALSE(CreateDirectoryW(drive, nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(CreateDirectory, CreatesOneLevelAndReportsErrors)
{
    basetest::TemporaryFolder folder;
    basetest::ScopedVariable root("VENDREL_DRIVE_ROOT", folder.Path().c_str());
    EXPECT_TRUE(CreateDirectoryW(u"C:\\Site", nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Site"));
    EXPECT_FALSE(CreateDirectoryW(u"C:\\Site", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(CreateDirectoryW(u"C:\\Missing\\Deep", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // The folder's own path has no drive, so the root is not put before it again.
    EXPECT_TRUE(CreateDirectoryW(CString::FromUtf8(folder / "Site") + u"\\Sub", nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Site/Sub"));
}

TEST(ModuleFileName, NamesTheExecutableAndTruncates)
{
    char expected[PATH_MAX] = {};
    // readlink writes no terminating zero; the zeroed buffer and the size less one supply it.
    ASSERT_GT(readlink("/proc/self/exe", expected, sizeof(expected) - 1), 0);
    const CString path = CString::FromUtf8(expected);

    WCHAR buffer[PATH_MAX];
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, PATH_MAX), static_cast<DWORD>(path.GetLength()));
    EXPECT_EQ(CString(buffer), path);
    EXPECT_EQ(GetModuleFileNameW(GetModuleHandleW(nullptr), buffer, PATH_MAX), static_cast<DWORD>(path.GetLength()));

    SetLastError(0);
    // Room for 5 units holds 4 characters and the zero, yet the result is 5, the buffer size.
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 5), 5u);
    EXPECT_EQ(CString(buffer), path.Left(4));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    const HMODULE platform = AfxModuleOfAddress(reinterpret_cast<const void*>(&GetModuleFileNameW));
    ASSERT_NE(platform, nullptr);
    ASSERT_GT(GetModuleFileNameW(platform, buffer, PATH_MAX), 0u);
    // The expected ending has 21 characters with its slash, so the whole file name must match.
    EXPECT_EQ(CString(buffer).Right(21), CString(u"/libvplatform_base.so"));
}

}  // namespace
