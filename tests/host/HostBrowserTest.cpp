// Previews with browsers that misbehave, each a small script written by the test: the preview
// ends within its deadline, ends every process the browser started, leaves no temporary folder,
// and says in one line why nothing was drawn.
#include "ProcessGone.h"
#include "host/HostTestSupport.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class HostBrowserTest : public HostFolderTest {
protected:
    // Writes an executable script into the test's folder; "@" in body stands for the folder.
    std::string Script(const std::string& name, std::string body) const
    {
        // Replaces each "@" in turn until none is left: with the folder /x, "@/launches" becomes
        // "/x/launches". The scripts thus write to full paths and do not depend on the directory
        // they are started in.
        for (std::size_t at = body.find('@'); at != std::string::npos; at = body.find('@', at)) {
            body.replace(at, 1, m_folder.string());
        }
        const std::string path = Path(name);
        WriteFile(path, body);
        // A newly written file is normally not executable, and the host could not start the script
        // without this.
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    // A preview with the browser, a short deadline and temporary files in the test's folder.
    RunResult Preview(const std::string& browser, const std::string& trace = "0") const
    {
        // The size and the colour are the ones ExpectBackgroundAlone checks. TMPDIR points into
        // the test's folder so that ProfileFolders can see what the host leaves there.
        return Host({"preview", "--out", Path("p.png"), "--size", "40x30", "--background-color", "#102030"},
                    {"VENDREL_BROWSER=" + browser, "VENDREL_BROWSER_DEADLINE_MS=300", "TMPDIR=" + m_folder.string(),
                     "VENDREL_TRACE=" + trace});
    }

    // Counts line ends. A script that appends one line per start therefore gives the number of its
    // starts.
    int Lines(const std::string& name) const
    {
        const std::string text = ReadFile(Path(name));
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    std::vector<std::string> ProfileFolders() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            // Searching backwards from position 0 can match only at the start of the name, so this
            // tests for the prefix.
            if (entry.path().filename().string().rfind("vbrowser-", 0) == 0) {
                names.push_back(entry.path().filename().string());
            }
        }
        // Directory iteration has no fixed order; sorting makes the result comparable with a list.
        std::sort(names.begin(), names.end());
        return names;
    }

    void ExpectBackgroundAlone() const
    {
        // Samples the first pixel, the middle and the last pixel of the 40 by 30 picture.
        Picture picture = ReadPicture(Path("p.png"), {{0, 0}, {20, 15}, {39, 29}});
        ASSERT_EQ(picture.width, 40);
        for (COLORREF color : picture.colors) {
            EXPECT_EQ(color, RGB(0x10, 0x20, 0x30));
        }
    }
};

TEST_F(HostBrowserTest, ABrowserThatNeverAnswersIsStartedOnceAndEndedWithItsHelpers)
{
    // Left by processes that no longer exist (2147483647 cannot), or by one that runs (1).
    fs::create_directories(Path("vbrowser-2147483647-aB3dE9/Default"));
    // Process 1 exists on a running system, so this folder counts as in use and must survive,
    // while the one above, whose process cannot exist, must go together with its subfolder.
    fs::create_directories(Path("vbrowser-1-aB3dE9"));
    // Each start appends its TMPDIR to launches. The script then leaves a helper sleeping in the
    // background, stores its process id, and turns into a sleep itself, so the browser runs but
    // never answers.
    const std::string browser = Script("hang.sh", "#!/bin/sh\n"
                                                  "echo \"$TMPDIR\" >> @/launches\n"
                                                  "sleep 600 &\n"
                                                  "echo $! > @/helper\n"
                                                  "exec sleep 600\n");
    RunResult result = Preview(browser);
    ASSERT_EQ(result.status, 0) << result.err;
    // Compares the whole error output, since with the trace off the host must print this one line
    // and nothing else.
    EXPECT_EQ(result.err, "vendrel-host: nothing drawn: the browser " + browser +
                              " could not be started: no answer to Target.createTarget within 300 ms\n");
    ExpectBackgroundAlone();
    EXPECT_EQ(Lines("launches"), 1);
    const std::string helper = ReadFile(Path("helper")).substr(0, ReadFile(Path("helper")).find('\n'));
    // The id must not be empty, because std::stoi throws when it finds no number.
    ASSERT_FALSE(helper.empty());
    if (!testprocess::WaitUntilGone(std::stoi(helper))) {
        ADD_FAILURE() << "the browser's helper process " << helper << " still runs";
        // Ends a surviving helper, which would otherwise sleep on for up to ten minutes after the
        // test has failed.
        kill(std::stoi(helper), SIGKILL);
    }
    // The browser's temporary files went to its profile folder, which went with it.
    const std::string temporary = ReadFile(Path("launches"));
    // The file holds a single line of the form folder/vbrowser-.../tmp, so the beginning and the
    // end are checked separately around the part that varies.
    EXPECT_EQ(temporary.rfind(Path("vbrowser-"), 0), 0u) << temporary;
    EXPECT_NE(temporary.find("/tmp\n"), std::string::npos) << temporary;
    // Only the folder of the running process is left: the stale one and the one made for this
    // preview are both gone.
    EXPECT_EQ(ProfileFolders(), std::vector<std::string>{"vbrowser-1-aB3dE9"});
}

TEST_F(HostBrowserTest, ABrowserThatFloodsThePipeHasOneDeadline)
{
    // Descriptor 4 carries the browser's answers, and messages on it end in a zero byte. The
    // endless zeros keep the pipe readable without ever forming an answer, so arriving data must
    // not extend the 300 ms.
    const std::string browser = Script("flood.sh", "#!/bin/sh\n"
                                                   "echo started >> @/launches\n"
                                                   "exec cat /dev/zero >&4\n");
    // The trace is on here because the lines starting with "html:" are checked below.
    RunResult result = Preview(browser, "1");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("html: started the browser " + browser), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("html: the browser " + browser +
                              " could not be started: no answer to Target.createTarget within 300 ms;"
                              " it is not started again\n"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("vendrel-host: nothing drawn: the browser "), std::string::npos) << result.err;
    ExpectBackgroundAlone();
    // The browser was given up after its first failure, so the script logged one start only.
    EXPECT_EQ(Lines("launches"), 1);
    EXPECT_TRUE(ProfileFolders().empty());
}

TEST_F(HostBrowserTest, APageThatCannotBePreparedHasItsTargetClosed)
{
    // Answers every command, refuses to attach to the pages it creates, and logs each method.
    const std::string browser = Script(
        "refuse.sh", "#!/bin/bash\n"
                     "while IFS= read -r -d '' message <&3; do\n"
                     "  [[ $message =~ \\\"id\\\":([0-9]+) ]] && id=${BASH_REMATCH[1]}\n"
                     "  [[ $message =~ \\\"method\\\":\\\"([^\\\"]+) ]] && method=${BASH_REMATCH[1]}\n"
                     "  echo \"$method\" >> @/methods\n"
                     "  case $method in\n"
                     "  Target.createTarget) answer='\"result\":{\"targetId\":\"T1\"}' ;;\n"
                     "  Target.attachToTarget) answer='\"error\":{\"code\":-32000,\"message\":\"no such target\"}' ;;\n"
                     "  *) answer='\"result\":{}' ;;\n"
                     "  esac\n"
                     "  printf '{\"id\":%s,%s}\\0' \"$id\" \"$answer\" >&4\n"
                     "done\n");
    RunResult result = Preview(browser, "1");
    ASSERT_EQ(result.status, 0) << result.err;
    // The browser's own error text must reach both the trace and the final message.
    EXPECT_NE(result.err.find("html: Target.attachToTarget failed: no such target\n"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("vendrel-host: nothing drawn: Target.attachToTarget failed: no such target\n"),
              std::string::npos)
        << result.err;
    ExpectBackgroundAlone();
    const std::string methods = ReadFile(Path("methods"));
    // Counts the logged lines that end in the method name. The line end in the search text keeps a
    // longer method name that merely begins the same from being counted.
    auto count = [&](const std::string& method) {
        int found = 0;
        for (std::size_t at = methods.find(method + "\n"); at != std::string::npos;
             at = methods.find(method + "\n", at + 1)) {
            ++found;
        }
        return found;
    };
    // Without at least one created target the comparison below would also hold for 0 and 0.
    EXPECT_GE(count("Target.createTarget"), 1) << methods;
    // Compares the two counts instead of fixing a number, so the rule holds however often the host
    // tries: each target created is matched by a close.
    EXPECT_EQ(count("Target.closeTarget"), count("Target.createTarget")) << methods;
}

}  // namespace
