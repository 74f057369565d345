// The edit command on a desktop: without a script the properties sheet opens on the X server the
// test started, a person (xdotool) works it with pointer, wheel and keys, and the record is
// written on OK only. The screen shows what the headless snapshots of the same dialogs show, no
// X window outlives the dialog or popup it belonged to, and a server that dies under the open
// sheet ends the command with a message, status 2 and nothing written.
#include "host/HostTestSupport.h"
#include "win/x11/XvfbServer.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSite = "<site><page name=\"About\" url=\"./about.html\"/></site>";

// Places of controls in pixels from their window's top-left corner, where the headless
// snapshots of the same dialogs show them.
struct Place {
    int x;
    int y;
};
// The sheet.
constexpr Place kAddButton{540, 76};
constexpr Place kStyleTab{85, 45};
constexpr Place kSheetOk{366, 505};
constexpr Place kSheetCancel{465, 505};
constexpr Place kStyleDescription{300, 450};
// The Style page's grid: values of General / Ruler Width and of Button / Background Color, and
// the drop button that the selected colour value shows.
constexpr Place kRulerWidthValue{400, 324};
constexpr Place kButtonBackgroundValue{400, 378};
constexpr Place kButtonBackgroundDrop{561, 378};
// The Add Panel dialog.
constexpr Place kTitleField{300, 57};
constexpr Place kIconDropButton{286, 186};
constexpr Place kButtonTextField{200, 243};
constexpr Place kAddPanelOk{478, 350};
// The fifth row of the dropped icon list (rows of 24 pixels), and the teal swatch of the colour
// popup (third column, second row).
constexpr Place kFifthListRow{80, 100};
constexpr Place kTealSwatch{48, 31};

// Generous for a loaded machine, and well within the two minutes a host run may take.
constexpr auto kDeadline = std::chrono::seconds(30);

// A step of a walk that did not succeed; the walk stops there.
struct StepFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Polls until done() holds or the deadline passes.
bool PollUntil(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + kDeadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// What a person at the screen does and sees, through xdotool and xwd; windows are named by
// their X ids. Every wait is bounded and throws StepFailed when its deadline passes.
class Desktop {
public:
    explicit Desktop(const XvfbServer& server) : m_server(server) {}

    void Do(const std::string& arguments) const
    {
        if (!m_server.XdoTool(arguments)) {
            throw StepFailed("xdotool " + arguments);
        }
    }
    void Click(const std::string& window, Place place) const
    {
        Do("mousemove --window " + window + " " + std::to_string(place.x) + " " + std::to_string(place.y) + " click 1");
    }

    // The mapped window of this title, once there is one.
    std::string WaitForWindow(const std::string& title) const
    {
        std::string window;
        PollUntil([&] {
            const std::vector<std::string> found = Find("--name '^" + title + "$'");
            window = found.empty() ? "" : found.front();
            return !window.empty();
        });
        if (window.empty()) {
            throw StepFailed("no window \"" + title + "\" opened");
        }
        return window;
    }
    // A mapped window of the host's that is none of those known: a popup that just opened.
    std::string WaitForPopup(const std::set<std::string>& known, const std::string& what) const
    {
        std::string popup;
        PollUntil([&] {
            for (const std::string& window : Find("--class '^vendrel-host$'")) {
                if (known.count(window) == 0) {
                    popup = window;
                }
            }
            return !popup.empty();
        });
        if (popup.empty()) {
            throw StepFailed(what + " did not open");
        }
        return popup;
    }
    void WaitForFocus(const std::string& window) const
    {
        if (!PollUntil([&] {
                return Words(m_server.XdoToolOutput("getwindowfocus").value_or("")) == std::vector<std::string>{window};
            })) {
            throw StepFailed("window " + window + " never took the focus");
        }
    }
    // Waits until the screen holds this many windows, mapped or not.
    void WaitForWindowCount(int count, const std::string& when) const
    {
        if (!PollUntil([&] { return m_server.WindowCount() == count; })) {
            throw StepFailed(when + ", " + std::to_string(m_server.WindowCount()) + " X windows are left instead of " +
                             std::to_string(count));
        }
    }

    // The share of the window's pixels on the screen that differ from the picture, once it is at
    // most 1% or when the deadline passed (1 when the sizes differ).
    double ShareUnlike(const std::string& window, const Picture& picture) const
    {
        double share = 1;
        PollUntil([&] {
            share = ShareUnlikeNow(window, picture);
            return share <= 0.01;
        });
        return share;
    }

private:
    std::vector<std::string> Find(const std::string& criteria) const
    {
        return Words(m_server.XdoToolOutput("search --onlyvisible " + criteria).value_or(""));
    }

    double ShareUnlikeNow(const std::string& window, const Picture& picture) const
    {
        std::map<std::string, int> geometry;
        for (const std::string& line :
             Words(m_server.XdoToolOutput("getwindowgeometry --shell " + window).value_or(""))) {
            const size_t equals = line.find('=');
            if (equals != std::string::npos) {
                geometry[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
            }
        }
        XwdPicture screen;
        std::string error;
        if (geometry["WIDTH"] != picture.width || geometry["HEIGHT"] != picture.height ||
            !m_server.Screenshot(screen, error) || geometry["X"] < 0 || geometry["Y"] < 0 ||
            geometry["X"] + picture.width > screen.width || geometry["Y"] + picture.height > screen.height) {
            return 1;
        }
        int unlike = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const COLORREF own = picture.colors[static_cast<size_t>(y) * picture.width + x];
                const uint32_t shown = screen.At(geometry["X"] + x, geometry["Y"] + y);
                const uint32_t ownRgb = GetRValue(own) << 16 | GetGValue(own) << 8 | GetBValue(own);
                unlike += shown != ownRgb ? 1 : 0;
            }
        }
        return static_cast<double>(unlike) / (static_cast<double>(picture.width) * picture.height);
    }

    const XvfbServer& m_server;
};

// A walk of steps on the desktop, as Person runs it: "" when every step succeeded.
std::function<std::string()> Walk(const XvfbServer& server, std::function<void(const Desktop&)> steps)
{
    return [&server, steps = std::move(steps)]() -> std::string {
        try {
            steps(Desktop(server));
        } catch (const StepFailed& failed) {
            return failed.what();
        }
        return "";
    };
}

class HostDesktopEditTest : public HostFolderTest {
protected:
    void SetUp() override
    {
        HostFolderTest::SetUp();
        if (!ProgramInstalled("Xvfb") || !ProgramInstalled("xdotool") || !ProgramInstalled("xwd")) {
            GTEST_SKIP() << "Xvfb, xdotool or xwd is not installed (scripts/setup.sh installs them): the edit "
                            "command on a desktop is not tested";
        }
        m_server = std::make_unique<XvfbServer>();
        ASSERT_TRUE(m_server->Running()) << "Xvfb is installed but did not start";
        ASSERT_EQ(Host({"new", "--out", Path("project.vdp")}).status, 0);
        WriteFile(Path("site.xml"), kSite);
        m_person = std::make_unique<Person>(*m_server);
    }
    void TearDown() override
    {
        m_person.reset();
        HostFolderTest::TearDown();
    }

    // Runs edit on the desktop while the person walks the sheet.
    RunResult EditOnDesktop(std::function<std::string()> walk, const std::vector<std::string>& extra = {})
    {
        m_person->StartWalk(std::move(walk));
        std::vector<std::string> arguments = {"edit", "--project", Path("project.vdp"), "--site", Path("site.xml")};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        RunResult result = Host(arguments, {"DISPLAY=" + m_server->Name(), "VENDREL_PROFILE=" + Path("profile.ini")});
        m_failedStep = m_person->Finish();
        m_person = std::make_unique<Person>(*m_server);
        return result;
    }
    // The same with xdotool steps, once the sheet is on the screen.
    RunResult EditOnDesktop(std::vector<std::string> steps, const std::vector<std::string>& extra = {})
    {
        return EditOnDesktop(Walk(*m_server,
                                  [steps](const Desktop& desktop) {
                                      desktop.WaitForFocus(desktop.WaitForWindow("Vendrel"));
                                      for (const std::string& step : steps) {
                                          desktop.Do(step);
                                      }
                                  }),
                             extra);
    }

    // Runs the script headless on the project, storing into out (nothing when empty) and
    // writing the snapshots into the folder.
    RunResult EditHeadless(const std::string& script, const std::string& out, const std::string& snapshots)
    {
        WriteFile(Path("script.txt"), script);
        std::vector<std::string> arguments = {"edit",           "--project", Path("project.vdp"), "--site",
                                              Path("site.xml"), "--script",  Path("script.txt")};
        for (const auto& [option, value] : {std::pair{"--out", out}, std::pair{"--snapshots", snapshots}}) {
            if (!value.empty()) {
                arguments.insert(arguments.end(), {option, Path(value)});
            }
        }
        return Host(arguments, {"VENDREL_PROFILE=" + Path("profile.ini")});
    }
    // The first snapshot in the folder whose name ends so.
    Picture Snapshot(const std::string& folder, const std::string& ending) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Path(folder))) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
                return ReadWholePicture(Path(folder + "/" + name));
            }
        }
        ADD_FAILURE() << "no snapshot *" << ending << " in " << folder;
        return {};
    }

    std::string Dump(const std::string& what, const std::string& file) const
    {
        return Host({"dump", what, "--project", Path(file)}).out;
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
        RunResult result = EditOnDesktop({std::string("key ") + c.key}, {"--out", Path("out.vdp")});
        EXPECT_EQ(m_failedStep, "");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(fs::exists(Path("out.vdp")), c.written);
    }
    EXPECT_EQ(Host({"dump", "record", "--project", Path("out.vdp")}).status, 0);
    EXPECT_EQ(m_server->WindowCount(), 0) << "the host left an X window behind";
}

// The person adds a panel (typing, Tab, the wheel over the dropped icon list, a click on an item,
// an arrow key) and on the Style page edits a grid value and picks a colour from the popup; OK
// stores exactly the record that the same edits made by a script store. On the way the screen
// shows each dialog as its headless snapshot does, and each closed list, popup and dialog takes
// its X window with it.
TEST_F(HostDesktopEditTest, APersonWalksTheSheetAndOkStoresWhatTheSameEditsByScriptStore)
{
    ASSERT_EQ(
        EditHeadless("expect caption \"Vendrel\"\nclick \"Add...\"\ncancel\ntab \"Style\"\ncancel\n", "", "pictures")
            .status,
        0);
    const Picture panelsPage = Snapshot("pictures", "-Vendrel-Panels.png");
    const Picture addPanel = Snapshot("pictures", "-Add-Panel.png");
    const Picture stylePage = Snapshot("pictures", "-Vendrel-Style.png");
    RunResult scripted = EditHeadless("click \"Add...\"\ntype \"Title\" \"Desk Walk\"\ntype \"Sub title\" \"June\"\n"
                                      "type \"Description\" \"Hi\"\nchoose \"Icon\" \"align-right\"\n"
                                      "type \"Text\" \"Gao\"\nok\n"
                                      "tab \"Style\"\ngrid \"General\" \"Ruler Width\" type \"7\"\n"
                                      "grid \"Button\" \"Background Color\" pick \"Teal\"\nok\n",
                                      "scripted.vdp", "");
    ASSERT_EQ(scripted.status, 0) << scripted.err;

    std::map<std::string, double> unlike;
    RunResult result = EditOnDesktop(Walk(*m_server, [&](const Desktop& desktop) {
        const std::string sheet = desktop.WaitForWindow("Vendrel");
        unlike["Panels page"] = desktop.ShareUnlike(sheet, panelsPage);
        desktop.Click(sheet, kAddButton);
        const std::string add = desktop.WaitForWindow("Add Panel");
        desktop.WaitForFocus(add);
        unlike["Add Panel"] = desktop.ShareUnlike(add, addPanel);
        desktop.Click(add, kTitleField);
        desktop.Do("type 'Desk Walk'");
        // Tab selects the whole of the next field, which the typing replaces.
        desktop.Do("key Tab");
        desktop.Do("type June");
        desktop.Do("key Tab");
        desktop.Do("type Hi");
        desktop.Click(add, kIconDropButton);
        const std::string list = desktop.WaitForPopup({sheet, add}, "the icon list");
        // One turn down scrolls the list by three rows: the fifth row shows the eighth icon.
        desktop.Do("mousemove --window " + list + " " + std::to_string(kFifthListRow.x) + " " +
                   std::to_string(kFifthListRow.y) + " click 5");
        desktop.Click(list, kFifthListRow);
        desktop.WaitForWindowCount(2, "after the icon list closed");
        desktop.Click(add, kButtonTextField);
        desktop.Do("type Go");
        desktop.Do("key Left");
        desktop.Do("type a");
        desktop.Click(add, kAddPanelOk);
        desktop.WaitForWindowCount(1, "after the Add Panel dialog closed");
        desktop.Click(sheet, kStyleTab);
        unlike["Style page"] = desktop.ShareUnlike(sheet, stylePage);
        desktop.Click(sheet, kRulerWidthValue);
        desktop.Do("type 7");
        desktop.Do("key Return");
        desktop.Click(sheet, kButtonBackgroundValue);
        desktop.Click(sheet, kButtonBackgroundDrop);
        const std::string colours = desktop.WaitForPopup({sheet}, "the colour popup");
        desktop.Click(colours, kTealSwatch);
        desktop.WaitForWindowCount(1, "after the colour popup closed");
        desktop.Click(sheet, kSheetOk);
    }));
    ASSERT_EQ(m_failedStep, "") << "the walk stopped; the host said: " << result.err;
    ASSERT_EQ(result.status, 0) << result.err;
    for (const char* dialog : {"Panels page", "Add Panel", "Style page"}) {
        ASSERT_EQ(unlike.count(dialog), 1U) << dialog;
        EXPECT_LE(unlike[dialog], 0.01) << dialog << " on the screen is not its headless snapshot";
    }

    const std::string markup = Dump("html", "project.vdp");
    const size_t added = markup.find("-title\">Desk Walk</h4>");
    ASSERT_NE(added, std::string::npos) << "the added panel was not stored";
    const std::string panel = markup.substr(markup.rfind("<li", added));
    for (const char* part : {"fa-align-right", "-date\">June</p>", "<p>Hi</p>", "href=\"http://\">Gao</a>"}) {
        EXPECT_NE(panel.find(part), std::string::npos) << part << "\n" << panel;
    }
    const std::string css = Dump("css", "project.vdp");
    EXPECT_NE(css.find("   width: 7px;"), std::string::npos) << "the ruler width was not stored";
    EXPECT_NE(css.find("background-color: #008080;"), std::string::npos) << "the teal background was not stored";
    EXPECT_TRUE(ReadFile(Path("project.vdp")) == ReadFile(Path("scripted.vdp")))
        << "the record differs from the one the same edits by script stored";
    EXPECT_EQ(m_server->WindowCount(), 0) << "the host left an X window behind";
}

// Cancel after an added panel, a list dropped and closed with Escape and a colour popup closed by
// a press outside it: nothing is written and every window went with its dialog or popup.
TEST_F(HostDesktopEditTest, CancelAfterOpeningThePopupsWritesNothingAndLeavesNoWindow)
{
    const std::string before = ReadFile(Path("project.vdp"));
    RunResult result = EditOnDesktop(Walk(*m_server, [&](const Desktop& desktop) {
        const std::string sheet = desktop.WaitForWindow("Vendrel");
        desktop.Click(sheet, kAddButton);
        const std::string add = desktop.WaitForWindow("Add Panel");
        desktop.WaitForFocus(add);
        desktop.Click(add, kTitleField);
        desktop.Do("type Dropped");
        desktop.Click(add, kIconDropButton);
        desktop.WaitForPopup({sheet, add}, "the icon list");
        desktop.Do("key Escape");
        desktop.WaitForWindowCount(2, "after Escape closed the icon list");
        desktop.Click(add, kAddPanelOk);
        desktop.WaitForWindowCount(1, "after the Add Panel dialog closed");
        desktop.Click(sheet, kStyleTab);
        desktop.Click(sheet, kButtonBackgroundValue);
        desktop.Click(sheet, kButtonBackgroundDrop);
        desktop.WaitForPopup({sheet}, "the colour popup");
        desktop.Click(sheet, kStyleDescription);
        desktop.WaitForWindowCount(1, "after a press outside closed the colour popup");
        desktop.Click(sheet, kSheetCancel);
    }));
    EXPECT_EQ(m_failedStep, "") << "the walk stopped; the host said: " << result.err;
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("cancelled"), std::string::npos) << result.err;
    EXPECT_EQ(ReadFile(Path("project.vdp")), before);
    EXPECT_EQ(m_server->WindowCount(), 0) << "the host left an X window behind";
}

// The server dies while the sheet is open and holds an added panel: the command says so, ends
// with status 2, and neither the project nor any other file is written.
TEST_F(HostDesktopEditTest, AServerThatDiesUnderTheSheetEndsWithStatusTwoAndNothingWritten)
{
    const std::string before = ReadFile(Path("project.vdp"));
    auto files = [&] {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            names.insert(entry.path().filename().string());
        }
        names.erase("stdout");
        names.erase("stderr");
        return names;
    };
    const std::set<std::string> filesBefore = files();
    RunResult result = EditOnDesktop(Walk(*m_server, [&](const Desktop& desktop) {
        const std::string sheet = desktop.WaitForWindow("Vendrel");
        desktop.Click(sheet, kAddButton);
        const std::string add = desktop.WaitForWindow("Add Panel");
        desktop.WaitForFocus(add);
        desktop.Do("type Lost");
        desktop.Do("key Return");
        desktop.WaitForWindowCount(1, "after the Add Panel dialog closed");
        m_server->Kill();
    }));
    EXPECT_EQ(m_failedStep, "");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("The connection to the display was lost."), std::string::npos) << result.err;
    EXPECT_EQ(ReadFile(Path("project.vdp")), before);
    EXPECT_EQ(files(), filesBefore);
}

}  // namespace
