// The edit command on a desktop: without a script the properties sheet opens on the X server the
// test started, a person (xdotool) ends it, and the record is written on OK only. A server that
// dies under the open sheet ends the command with a message, status 2 and nothing written.
#include "host/HostTestSupport.h"
#include "win/x11/XvfbServer.h"

#include <memory>
#include <thread>

namespace fs = std::filesystem;

namespace {

class HostDesktopEditTest : public HostFolderTest {
protected:
    void SetUp() override
    {
        HostFolderTest::SetUp();
        if (!ProgramInstalled("Xvfb") || !ProgramInstalled("xdotool")) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup.sh installs both): the edit command "
                            "on a desktop is not tested";
        }
        m_server = std::make_unique<XvfbServer>();
        ASSERT_TRUE(m_server->Running()) << "Xvfb is installed but did not start";
        ASSERT_EQ(Host({"new", "--out", Path("project.vdp")}).status, 0);
        m_person = std::make_unique<Person>(*m_server);
    }
    void TearDown() override
    {
        m_person.reset();
        HostFolderTest::TearDown();
    }

    // Runs edit on the desktop while the person waits for the sheet and then does the steps.
    RunResult EditOnDesktop(std::vector<std::string> steps)
    {
        steps.insert(steps.begin(), "search --sync --onlyvisible --class vendrel-host");
        m_person->Start(std::move(steps));
        RunResult result = Host({"edit", "--project", Path("project.vdp"), "--out", Path("out.vdp")},
                                {"DISPLAY=" + m_server->Name(), "VENDREL_PROFILE=" + Path("profile.ini")});
        m_failedStep = m_person->Finish();
        return result;
    }

    std::unique_ptr<XvfbServer> m_server;
    std::unique_ptr<Person> m_person;
    std::string m_failedStep;
};

TEST_F(HostDesktopEditTest, OkOnTheSheetWritesTheRecordAndCancelWritesNothing)
{
    struct Case {
        const char* key;
        bool written;
    };
    for (const Case& c : {Case{"Escape", false}, Case{"Return", true}}) {
        SCOPED_TRACE(c.key);
        RunResult result = EditOnDesktop({std::string("key ") + c.key});
        EXPECT_EQ(m_failedStep, "");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(fs::exists(Path("out.vdp")), c.written);
        m_person = std::make_unique<Person>(*m_server);
    }
    EXPECT_EQ(Host({"dump", "record", "--project", Path("out.vdp")}).status, 0);
    EXPECT_EQ(m_server->WindowCount(), 0) << "the host left an X window behind";
}

TEST_F(HostDesktopEditTest, AServerThatDiesUnderTheSheetEndsWithStatusTwoAndNothingWritten)
{
    const std::string before = ReadFile(Path("project.vdp"));
    // The sheet is open once the search finds it; the server goes next.
    RunResult result;
    {
        Person killer(*m_server);
        killer.Start({"search --sync --onlyvisible --class vendrel-host"});
        std::thread kill([&] {
            killer.Finish();
            m_server->Kill();
        });
        result = Host({"edit", "--project", Path("project.vdp")},
                      {"DISPLAY=" + m_server->Name(), "VENDREL_PROFILE=" + Path("profile.ini")});
        kill.join();
    }
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("The connection to the display was lost."), std::string::npos) << result.err;
    EXPECT_EQ(ReadFile(Path("project.vdp")), before);
}

}  // namespace
