// The host stand-in against hostile files: bounded inputs, outputs that never follow a planted
// link, no temporary files left behind, identifiers that cannot inject markup.
#include "host/HostTestSupport.h"

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using HostFilesTest = HostFolderTest;

// Lists the direct entries, folders included, without descending into them. Sorting makes the
// result comparable with a fixed list, as the file system promises no order.
std::vector<std::string> FolderNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(HostFilesTest, InputsThatAreNoRegularFileOrTooLargeGiveStatusTwo)
{
    const std::string record = Host({"dump", "record"}).out;
    // The limits of 2001 and 2002 below are one byte under this size and exactly at it, so a
    // record of another size has to stop the test here.
    ASSERT_EQ(record.size(), 2002u);
    WriteFile(Path("record.vdp"), record);
    // Six bytes of opening tag, 100 spaces and seven bytes of closing tag make the 113 bytes the
    // message must report.
    WriteFile(Path("site.xml"), "<site>" + std::string(100, ' ') + "</site>");
    // A valid record padded past 4 GiB, which an archive cannot address (sparse, so cheap).
    WriteFile(Path("padded.vdp"), record);
    fs::resize_file(Path("padded.vdp"), (std::uintmax_t{1} << 32) + record.size());
    // Nothing writes to this pipe, so a host that simply opened it for reading would wait for ever
    // instead of reporting an error.
    ASSERT_EQ(mkfifo(Path("pipe.vdp").c_str(), 0600), 0);

    struct Case {
        std::vector<std::string> arguments;
        std::string environment;
        // What the message has to name: usually the input's path, but in the last case the
        // setting, because its value is at fault and not the file.
        std::string file;
        std::string expected;
    };
    // The two padded cases separate the limits. A setting of 99999999999 is capped at 4294967295,
    // the largest 32-bit number, while without a setting the limit is 268435456 bytes, or 256 MiB.
    const std::vector<Case> cases = {
        {{"dump", "css", "--project", "/dev/zero"}, "", "/dev/zero", "not a regular file"},
        {{"dump", "css", "--project", Path("pipe.vdp")}, "", Path("pipe.vdp"), "not a regular file"},
        {{"preview", "--out", Path("p.png"), "--background", Path("pipe.vdp")},
         "VENDREL_BROWSER=/nonexistent/browser",
         Path("pipe.vdp"),
         "not a regular file"},
        {{"dump", "css", "--project", Path("record.vdp")},
         "VENDREL_RECORD_LIMIT=2001",
         Path("record.vdp"),
         "2002 bytes, more than the limit of 2001 bytes (setting VENDREL_RECORD_LIMIT)"},
        {{"dump", "css", "--site", Path("site.xml")},
         "VENDREL_SITE_LIMIT=100",
         Path("site.xml"),
         "113 bytes, more than the limit of 100 bytes (setting VENDREL_SITE_LIMIT)"},
        {{"dump", "css", "--project", Path("padded.vdp")},
         "VENDREL_RECORD_LIMIT=99999999999",
         Path("padded.vdp"),
         "more than the limit of 4294967295 bytes (the most an archive can address)"},
        {{"dump", "css", "--project", Path("padded.vdp")},
         "",
         Path("padded.vdp"),
         "more than the limit of 268435456 bytes"},
        {{"dump", "css", "--project", Path("record.vdp")},
         "VENDREL_RECORD_LIMIT=lots",
         "VENDREL_RECORD_LIMIT",
         "must be a number of bytes"},
    };
    for (const Case& c : cases) {
        RunResult result = Host(c.arguments, {c.environment});
        EXPECT_EQ(result.status, 2) << c.file << " " << c.environment;
        EXPECT_TRUE(result.out.empty()) << c.file;
        // One newline means one message: the first error ends the run and no further complaint
        // follows from it.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_NE(result.err.find(c.file), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.expected), std::string::npos) << result.err;
    }
    // At the limit the file is read.
    EXPECT_EQ(Host({"dump", "css", "--project", Path("record.vdp")}, {"VENDREL_RECORD_LIMIT=2002"}).status, 0);
}

TEST_F(HostFilesTest, OutputsReplaceAPlantedLinkAndNeverWriteThroughIt)
{
    WriteFile(Path("victim"), "keep me");
    const std::string host = (BinaryFolder() / "vendrel-host").string();
    // The shell plants links under the temporary names the host's process id would suggest, then
    // becomes the host (same process id).
    const std::string script = "cd '" + m_folder.string() +
                               "' && for name in out.vdp out.png; do "
                               "ln -s victim $name.tmp$$; ln -s victim $name.tmp$$.png; done; "
                               "ln -s victim out.vdp; exec '" +
                               host + "' \"$@\"";
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"new", "--out", "out.vdp"}, {"preview", "--out", "out.png", "--size", "20x10"}}) {
        // With "sh -c", the word after the script becomes $0 and the rest become "$@", so "host"
        // is only a placeholder that keeps the first real argument from being swallowed.
        std::vector<std::string> shell = {"-c", script, "host"};
        shell.insert(shell.end(), arguments.begin(), arguments.end());
        RunResult result = Run("sh", shell, {"VENDREL_BROWSER=/nonexistent/browser"});
        ASSERT_EQ(result.status, 0) << result.err;
        const std::string& out = arguments[2];
        EXPECT_TRUE(ReadFile(Path("victim")) == "keep me") << out;
        // Both checks are needed, because is_regular_file follows links and would also accept a
        // link to the victim.
        EXPECT_FALSE(fs::is_symlink(Path(out))) << out;
        EXPECT_TRUE(fs::is_regular_file(Path(out))) << out;
    }
    EXPECT_TRUE(ReadFile(Path("out.vdp")) == Host({"dump", "record"}).out);
    // A new file gets the permissions the file-creation mask allows, as any created file does.
    const mode_t mask = umask(0);
    // The mask can be read only by setting it, so the old value is put back at once, before
    // anything else creates a file.
    umask(mask);
    // With a mask of 022 this is 0644. A file that kept the 0600 of a private temporary file would
    // fail here.
    EXPECT_EQ(static_cast<mode_t>(fs::status(Path("out.vdp")).permissions()), 0666 & ~mask);
}

TEST_F(HostFilesTest, TemporaryFilesOfDeadProcessesAreRemovedAndOthersKept)
{
    // Process 2147483647 cannot exist; process 1 always does.
    const std::vector<std::string> stale = {"out.vdp.tmp2147483647.a1B2c3", "out.vdp.tmp2147483646.zzzzzz"};
    // Each name misses one condition for removal: the process is alive, the name belongs to
    // another output, the process id is not a number, or the random ending is absent.
    const std::vector<std::string> kept = {"out.vdp.tmp1.a1B2c3", "other.vdp.tmp2147483647.a1B2c3",
                                           "out.vdp.tmpx.a1B2c3", "out.vdp.tmp2147483647"};
    for (const auto& name : stale) {
        WriteFile(Path(name), "left over");
    }
    for (const auto& name : kept) {
        WriteFile(Path(name), "not ours");
    }
    ASSERT_EQ(Host({"new", "--out", Path("out.vdp")}).status, 0);
    std::vector<std::string> expected = kept;
    expected.push_back("out.vdp");
    // The captured output of the host run lies in the same folder, so the full listing has to
    // allow for these two files.
    for (const char* capture : {"stderr", "stdout"}) {
        expected.emplace_back(capture);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderNames(m_folder), expected);
}

TEST_F(HostFilesTest, FailedOutputsSayWhyGiveStatusThreeAndLeaveNothing)
{
    // A folder that is not empty stands where the page has to go, so publishing fails only once it
    // gets to index.html.
    fs::create_directories(Path("site/index.html/taken"));
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
    };
    // Each case checks one piece of the message, so the preview command appears twice: once for
    // the path and once for the reason.
    const std::vector<Case> cases = {
        {{"publish", "--out", Path("site")}, Path("site/index.html") + ": cannot write: Is a directory"},
        {{"publish", "--out", Path("missing/site")}, Path("missing") + ": cannot create folder: not a folder there"},
        {{"new", "--out", Path("nowhere/out.vdp")}, "No such file or directory"},
        {{"preview", "--out", Path("nowhere/p.png"), "--size", "20x10"}, Path("nowhere/p.png") + ": cannot"},
        {{"preview", "--out", Path("nowhere/p.png"), "--size", "20x10"}, "No such file or directory"},
    };
    // Has to exist before the loop, where it blocks the creation of missing/site. The cases above
    // hold only path texts, so it may be written after them.
    WriteFile(Path("missing"), "a file where a folder should be");
    for (const Case& c : cases) {
        RunResult result = Host(c.arguments, {"VENDREL_BROWSER=/nonexistent/browser"});
        EXPECT_EQ(result.status, 3) << c.arguments[2];
        EXPECT_NE(result.err.find(c.expected), std::string::npos) << result.err;
    }
    // The failed publish took back the style sheet and font it had copied, and their folders.
    EXPECT_EQ(FolderNames(Path("site")), std::vector<std::string>{"index.html"});
    // Cleaning up removes what the run itself added; the folder that was in the way keeps its
    // content.
    EXPECT_EQ(FolderNames(Path("site/index.html")), std::vector<std::string>{"taken"});
    EXPECT_FALSE(fs::exists(Path("nowhere")));
}

// The id ends up inside a quoted attribute of the page, so a quote or a bracket in it could end
// the attribute. Accepted ids use ASCII letters, digits, '_' and '-', and do not start with a
// digit or with a hyphen followed by one; a lone hyphen and an empty id are refused.
TEST_F(HostFilesTest, OnlyPlainIdentifiersAreAcceptedAsTheElementId)
{
    for (const std::string id : {"\"><script>alert(1)</script>", "x{}body{display:none}", "7up", "-7", "-", "", "a b",
                                 "a.b", "a#b", "caf\xC3\xA9", "a\\62"}) {
        RunResult result = Host({"publish", "--out", Path("site"), "--id", id});
        EXPECT_EQ(result.status, 1) << id;
        EXPECT_NE(result.err.find("--id must be"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("usage:"), std::string::npos) << result.err;
        // The id is checked before any output is made, so not even the folder may appear.
        EXPECT_FALSE(fs::exists(Path("site"))) << id;
    }
    // "--x" also shows that the word after --id is taken as its value even when it looks like an
    // option.
    for (const std::string id : {"a", "Z9", "_x", "line-7", "-x", "--x", "a_b-c"}) {
        // A folder for each id ensures that the page read below comes from this run and not from
        // an earlier one.
        RunResult result = Host({"publish", "--out", Path("site-" + id), "--id", id});
        EXPECT_EQ(result.status, 0) << id << ": " << result.err;
        EXPECT_NE(ReadFile(Path("site-" + id + "/index.html")).find("<ul id=\"" + id + "\">"), std::string::npos);
    }
}

}  // namespace
