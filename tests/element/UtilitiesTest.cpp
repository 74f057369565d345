/*
 * Checks the module's small helpers by calling each and comparing the result with written-out
 * text: list and field functions on literals, and the path functions against the running
 * executable and module. The last test also goes outside the process: it puts a shell script in a
 * temporary folder, names it in an environment variable, and reads back the argument that the
 * script was given.
 */
#include "ElementTestSupport.h"

#include "element/ModuleMain.h"
#include "element/Utilities.h"

#include "base/CStringArray.h"
#include "base/WinPath.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <unistd.h>

TEST(Utilities, AddUniqueStringAppendsOnlyTextsNotYetPresent)
{
    CStringArray list;
    AddUniqueString(list, u"b");
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list[0], CString(u"b"));
    AddUniqueString(list, u"a");
    AddUniqueString(list, u"b");
    AddUniqueString(list, u"a");
    // Comparison is case-sensitive, so "B" joins "b". The empty text counts as a text too: the
    // first one is added and the second refused, which gives four entries.
    AddUniqueString(list, u"B");
    AddUniqueString(list, u"");
    AddUniqueString(list, u"");
    ASSERT_EQ(list.GetSize(), 4);
    EXPECT_EQ(list[1], CString(u"a"));
    EXPECT_EQ(list[2], CString(u"B"));
    EXPECT_EQ(list[3], CString());
}

TEST(Utilities, ExtractFieldGivesTheIndexedFieldOrEmpty)
{
    EXPECT_EQ(ExtractField(u"1.50", 0, u'.'), CString(u"1"));
    EXPECT_EQ(ExtractField(u"1.50", 1, u'.'), CString(u"50"));
    EXPECT_EQ(ExtractField(u"1.50", 2, u'.'), CString());
    EXPECT_EQ(ExtractField(u"whole", 0, u'|'), CString(u"whole"));
    EXPECT_EQ(ExtractField(u"a||c", 1, u'|'), CString());
    EXPECT_EQ(ExtractField(u"a||c", 2, u'|'), CString(u"c"));
    EXPECT_EQ(ExtractField(u"", 0, u'|'), CString());
}

TEST(Utilities, HelpFileLiesBesideTheModuleWithThePdfExtension)
{
    // The extension text is replaced wherever it occurs, so a folder "my.cvx64s" becomes
    // "my.pdfs". The match is case-sensitive, and a path without a known extension comes back
    // unchanged.
    const std::pair<const WCHAR*, const WCHAR*> cases[] = {
        {u"C:\\Host\\vendrel.cvx64", u"C:\\Host\\vendrel.pdf"},
        {u"C:\\Host\\vendrel.cvx", u"C:\\Host\\vendrel.pdf"},
        {u"C:\\Host\\vendrel.ucvx", u"C:\\Host\\vendrel.pdf"},
        {u"/opt/my.cvx64s/vendrel.cvx64", u"/opt/my.pdfs/vendrel.pdf"},
        {u"/opt/host/vendrel.so", u"/opt/host/vendrel.so"},
        {u"/opt/host/VENDREL.CVX64", u"/opt/host/VENDREL.CVX64"},
    };
    for (const auto& [modulePath, helpPath] : cases) {
        EXPECT_EQ(HelpFilePath(modulePath), CString(helpPath));
    }
}

TEST(Utilities, HostFolderIsTheExecutablesFolderWithItsSeparator)
{
    // Starts with text in it to show that the result replaces the old content instead of being
    // appended.
    CString folder = u"overwritten";
    GetHostFolder(folder);
    WCHAR path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::filesystem::path executable(CString(path).ToUtf8());
    EXPECT_EQ(folder.ToUtf8(), executable.parent_path().string() + "/");
}

TEST(Utilities, OpenHelpFileHandsTheHelpPathToTheShell)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("vendrel-help-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path opener = folder / "opener.sh";
    const std::filesystem::path opened = folder / "opened";
    // The script writes to a ".part" file and then renames it, so "opened" exists only once its
    // text is complete and the wait below can't read half of it.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << ".part' && mv '"
                          << opened.string() << ".part' '" << opened.string() << "'\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // Must be set before the call, and is removed afterwards so that it doesn't reach later tests
    // in this process.
    setenv("VENDREL_OPENER", opener.c_str(), 1);
    OpenHelpFile();
    unsetenv("VENDREL_OPENER");
    // The script runs on its own time, so this polls for up to 200 times 50 ms, ten seconds, and
    // stops as soon as the file appears.
    for (int i = 0; i < 200 && !std::filesystem::exists(opened); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::ifstream file(opened);
    const std::string argument((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    WCHAR module[MAX_PATH] = {};
    GetModuleFileNameW(GetModuleInstance(), module, MAX_PATH);
    EXPECT_EQ(argument, HelpFilePath(module).ToUtf8());
    std::filesystem::remove_all(folder);
}
