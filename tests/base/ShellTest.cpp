/*
 * Runs ShellExecuteW with a small shell script as the opener, then reads the record the script
 * leaves to see which arguments and working folder it was given. The fixture writes the script,
 * and a test names it in VENDREL_OPENER before the call. The opener is a separate process, so the
 * call returns first and the record has to be waited for. A result above 32 means that the opener
 * was started; 32 or less means failure.
 */
#include "ScopedEnvironment.h"

#include "base/CString.h"
#include "base/WinShell.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// An opener that writes its argument count and each argument in brackets, then
// renames the record into place so that a reader never sees half of it.
class RecordingOpener : public testing::Test {
protected:
    void SetUp() override
    {
        m_script = m_folder / "opener.sh";
        m_record = m_folder / "record.txt";
        // The temporary file lies beside the script and the record, so mv is a plain rename. The
        // unnamed stream closes at the end of the statement, so the script is complete before it
        // is run.
        std::ofstream(m_script)
            << "#!/bin/sh\n"
               "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; pwd; } > \"$0.tmp\"\n"
               "mv \"$0.tmp\" \""
            << m_record << "\"\n";
        // Without the execute bits the script could not be started.
        chmod(m_script.c_str(), 0755);
    }

    // The record, once the opener has written it (the opener runs detached from us).
    std::string WaitForRecord() const
    {
        // Waits up to 500 * 20 ms, ten seconds. If no record appears the text is empty and the
        // caller's comparison fails.
        for (int i = 0; i < 500 && !std::filesystem::exists(m_record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(m_record);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    basetest::TemporaryFolder m_folder;
    std::string m_script;
    std::string m_record;
};

// The result is a number in the guise of a handle, so it is turned back into one for comparing
// with 32.
INT_PTR Code(HINSTANCE result)
{
    return reinterpret_cast<INT_PTR>(result);
}

TEST_F(RecordingOpener, PassesThePathAsOneArgument)
{
    basetest::ScopedVariable opener("VENDREL_OPENER", m_script.c_str());
    // A shell given this name would split it at the spaces, drop the quotes and run the touch
    // command. The count of 1 and the absence of "pwned" show that none of this happens.
    const std::string target = m_folder / "My \"quoted\" file $(touch pwned) 'x'.html";
    EXPECT_GT(Code(ShellExecuteW(nullptr, u"open", CString::FromUtf8(target), nullptr, nullptr, SW_SHOWNORMAL)), 32);
    // The last line is the opener's working folder, which is ours when none is given.
    EXPECT_EQ(WaitForRecord(), "1\n[" + target + "]\n" + std::filesystem::current_path().string() + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "pwned"));
}

TEST_F(RecordingOpener, MapsDrivePathsAndRunsInTheGivenFolder)
{
    basetest::ScopedVariable opener("VENDREL_OPENER", m_script.c_str());
    basetest::ScopedVariable root("VENDREL_DRIVE_ROOT", "/srv/root");
    const CString folder = CString::FromUtf8(m_folder.Path().string());
    // The drive letter gives way to the configured root and the backslashes become slashes. A null
    // verb acts like "open".
    EXPECT_GT(Code(ShellExecuteW(nullptr, nullptr, u"C:\\Site\\index.html", nullptr, folder, SW_SHOWNORMAL)), 32);
    EXPECT_EQ(WaitForRecord(), "1\n[/srv/root/Site/index.html]\n" + m_folder.Path().string() + "\n");
}

TEST_F(RecordingOpener, AddressesGoAsTheyAre)
{
    basetest::ScopedVariable opener("VENDREL_OPENER", m_script.c_str());
    EXPECT_GT(Code(ShellExecuteW(nullptr, u"open", u"https://example.com/a\\b?q=1", nullptr, nullptr, SW_SHOW)), 32);
    // Only the start of the record is compared, which leaves out the working folder. The backslash
    // shows that an address is not converted like a drive path.
    const std::string expected = "1\n[https://example.com/a\\b?q=1]\n";
    EXPECT_EQ(WaitForRecord().substr(0, expected.size()), expected);
}

TEST_F(RecordingOpener, NothingStartsWithoutAnOpenerOrWithAnotherVerb)
{
    {
        // A full path with no file behind it; the next case is a bare name, which is searched for
        // on the path.
        basetest::ScopedVariable opener("VENDREL_OPENER", (m_folder / "missing-opener").c_str());
        EXPECT_LE(Code(ShellExecuteW(nullptr, u"open", u"/tmp/x.html", nullptr, nullptr, SW_SHOW)), 32);
    }
    {
        basetest::ScopedVariable opener("VENDREL_OPENER", "no-such-opener-on-path");
        EXPECT_LE(Code(ShellExecuteW(nullptr, u"open", u"/tmp/x.html", nullptr, nullptr, SW_SHOW)), 32);
    }
    basetest::ScopedVariable opener("VENDREL_OPENER", m_script.c_str());
    EXPECT_LE(Code(ShellExecuteW(nullptr, u"print", u"/tmp/x.html", nullptr, nullptr, SW_SHOW)), 32);
    EXPECT_LE(Code(ShellExecuteW(nullptr, u"open", nullptr, nullptr, nullptr, SW_SHOW)), 32);
    // Gives an opener started by mistake time to write its record, since checking at once could
    // miss it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(m_record));
}

}  // namespace
