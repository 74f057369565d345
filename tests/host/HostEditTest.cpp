// The edit command as a user runs it: scripts of user actions through the properties sheet and
// its dialogs, then the stored record and the markup published from it.
#include "host/HostTestSupport.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One page sits inside a folder and the other at the top level, so the site offers links at both
// depths. The url of "About" is the text the README test expects in the href of its new panel.
constexpr const char* kSite = "<site><folder name=\"Products\"><page name=\"Widgets\" url=\"./widgets.html\"/></folder>"
                              "<page name=\"About\" url=\"./about.html\"/></site>";

// Gives every test a newly made project and a way to run scripts on it. The outcome is then judged
// in two ways: byte by byte against m_original, or through the markup and styles that the host
// dumps from the stored record.
class HostEditTest : public HostFolderTest {
protected:
    void SetUp() override
    {
        HostFolderTest::SetUp();
        // A failure here is fatal to the set-up, and GoogleTest then skips the test body, so no
        // test runs on a project that could not be made.
        ASSERT_EQ(Host({"new", "--out", Path("project.vdp")}).status, 0);
        WriteFile(Path("site.xml"), kSite);
        m_original = ReadFile(Path("project.vdp"));
    }

    // Runs the script on the project, storing into the project itself unless extra names --out.
    RunResult Edit(const std::string& script, std::vector<std::string> extra = {}) const
    {
        WriteFile(Path("script.txt"), script);
        return EditWith(Path("script.txt"), std::move(extra));
    }

    // Takes a path rather than a text, so a script stored outside the test's folder, such as the
    // README example, runs from where it is and error messages name that path.
    RunResult EditWith(const std::string& scriptPath, std::vector<std::string> extra = {}) const
    {
        std::vector<std::string> arguments = {"edit",           "--project", Path("project.vdp"), "--site",
                                              Path("site.xml"), "--script",  scriptPath};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        // The profile lies in the test's folder too, and two edits in one test are given the same
        // one.
        return Host(arguments, {"VENDREL_PROFILE=" + Path("profile.ini")});
    }

    std::string Markup() const { return Dump("html"); }
    // Only the standard output is returned and the exit status is dropped, so a dump that fails
    // shows up as missing text in the caller's expectations.
    std::string Dump(const std::string& what, const std::string& file = "project.vdp") const
    {
        return Host({"dump", what, "--project", Path(file)}).out;
    }

    std::string m_original;
};

// Climbs from this source file to the top of the source tree: the first parent is tests/host, the
// second tests, the third the root that holds README.md and host/examples.
fs::path SourceFolder()
{
    return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

// The titles of the published panels, in order.
std::vector<std::string> Titles(const std::string& markup)
{
    // For `x-title">Web</h3>` the search stops at the hyphen, start lands on the W, and the text
    // up to the next '<' gives "Web". Without a '<' the length becomes huge and substr cuts it off
    // at the end of the markup.
    std::vector<std::string> titles;
    const std::string open = "-title\">";
    for (std::size_t at = markup.find(open); at != std::string::npos; at = markup.find(open, at + 1)) {
        const std::size_t start = at + open.size();
        titles.push_back(markup.substr(start, markup.find('<', start) - start));
    }
    return titles;
}

// The search resumes one character after each hit, so overlapping hits count separately: "aa" is
// found twice in "aaa". An empty part would give the text's length plus one.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(HostEditTest, WithoutAScriptTheSheetCannotBeUsedAndNothingIsWritten)
{
    RunResult result = Host({"edit", "--project", Path("project.vdp"), "--out", Path("out.vdp")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(Path("out.vdp")));
}

TEST_F(HostEditTest, ABadScriptStopsWithItsLineStatusTwoAndNothingWritten)
{
    struct Case {
        std::string script;
        std::string expected;
    };
    const Case cases[] = {
        {"click \"Add...\"\nfrobnicate\n", "line 2: unknown action 'frobnicate'"},
        {"type \"Title\"\n", "line 1: 'type' does not take 1 argument"},
        {"expect grid General\n", "line 1: 'expect grid' takes 3 arguments"},
        {"click \"Add\n", "line 1: a quoted text is not closed"},
        {"wheel list far\n", "line 1: 'wheel' turns by a whole number"},
        {"# only a comment\n\nclick \"Nowhere\"\n", "line 3: no control \"Nowhere\" in \"Vendrel\""},
        {"click \"Add...\"\ntype \"Title\" \"Lost\"\nexpect caption \"Select Page\"\nok\nok\n",
         "line 3: the dialog's caption is \"Add Panel\", not \"Select Page\""},
        {"click \"Add...\"\nchoose \"Icon\" \"no-such-icon\"\n", "line 2: no item \"no-such-icon\""},
        {"select list \"Heading 1\" \"Heading 2\" \"Heading 3\"\nclick \"Remove\"\nexpect enabled \"Edit...\"\n"
         "expect text \"Move Up\" \"Up\"\n",
         "line 4: the text of \"Move Up\" is \"Move &Up\", not \"Up\""},
        {"click \"Add...\"\n", "line 1: the script ended with \"Add Panel\" still open"},
    };
    for (const Case& c : cases) {
        // All cases share one folder. Since none may leave out.vdp behind, the check after each
        // run is not disturbed by the runs before it.
        RunResult result = Edit(c.script, {"--out", Path("out.vdp")});
        EXPECT_EQ(result.status, 2) << c.script;
        EXPECT_EQ(Count(result.err, "vendrel-host:"), 1u) << result.err;  // a sanitizer may add its own lines
        EXPECT_NE(result.err.find(Path("script.txt") + " " + c.expected), std::string::npos) << c.script << "\n"
                                                                                             << result.err;
        EXPECT_FALSE(fs::exists(Path("out.vdp"))) << c.script;
        EXPECT_EQ(ReadFile(Path("project.vdp")), m_original) << c.script;
    }
}

TEST_F(HostEditTest, OkAfterRemovingEveryPanelStoresAnEmptyList)
{
    // The count beforehand makes the later zero meaningful: the three panels were there and the
    // script removed them. A record whose empty list was read back as the default panels would
    // show three again.
    ASSERT_EQ(Count(Markup(), "<li"), 3u);
    RunResult result = Edit("select list \"Heading 1\" \"Heading 2\" \"Heading 3\"\n"
                            "expect selected list \"Heading 1, Heading 2, Heading 3\"\n"
                            "click \"Remove\"\n"
                            "ok\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Count(Markup(), "<li"), 0u);
}

TEST_F(HostEditTest, TheReadmeExampleAddsALinkedPanelChangesTwoStylesAndStoresOnOk)
{
    const fs::path example = SourceFolder() / "host" / "examples" / "add-panel.txt";
    std::string indented;
    std::istringstream lines(ReadFile(example));
    for (std::string line; std::getline(lines, line);) {
        // Each line gets the four spaces of a Markdown code block and the newline that getline
        // took away, so the README has to hold the whole script as one unbroken block.
        indented += "    " + line + "\n";
    }
    EXPECT_NE(ReadFile(SourceFolder() / "README.md").find(indented), std::string::npos)
        << "the README shows another script than " << example;

    const std::string cssBefore = Dump("css");
    RunResult result = EditWith(example.string(), {"--snapshots", Path("pictures")});
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string markup = Markup();
    EXPECT_EQ(Titles(markup), (std::vector<std::string>{"Heading 1", "Heading 2", "Heading 3", "Launch"}));
    // The new panel was added at the end of the list, so the last list item is the one to examine.
    // Searching the whole markup could find these parts in another panel.
    const std::string added = markup.substr(markup.rfind("<li"));
    for (const char* part : {"fa-rocket", "-date\">May 2026</p>", "<p>The first public release.</p>",
                             "href=\"./about.html\">Read more</a>"}) {
        EXPECT_NE(added.find(part), std::string::npos) << part << "\n" << added;
    }
    const std::string css = Dump("css");
    // None before and one after shows that the colour came from the script and that it reached
    // just one rule.
    EXPECT_EQ(Count(cssBefore, "background-color: #008080;"), 0u);
    EXPECT_EQ(Count(css, "background-color: #008080;"), 1u);
    EXPECT_NE(css.find("   width: 6px;"), std::string::npos);

    // A picture of every dialog as it opened, the sheet's Style page among them.
    std::vector<std::string> pictures;
    for (const auto& entry : fs::directory_iterator(Path("pictures"))) {
        pictures.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order. The names begin with a zero-padded number, so
    // sorting puts the sheet's own first picture, 001, at the front.
    std::sort(pictures.begin(), pictures.end());
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(pictures.front(), "001-Vendrel-Panels.png");
    // These names are searched for without their numbers, so the test does not depend on how many
    // dialogs opened before them.
    for (const char* name : {"-Add-Panel.png", "-Select-Page.png", "-Vendrel-Style.png"}) {
        EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [&](const std::string& p) {
            return p.find(name) != std::string::npos;
        })) << name;
    }
    EXPECT_EQ(ReadPicture(Path("pictures/" + pictures.front()), {}).width > 0, true);
}

// The "ok" inside the script closes only the Add Panel dialog; the final "cancel" closes the
// sheet. By then the rows have gone from 1, 2, 3, Extra to 2, 3, Extra and on to 3, 2, Extra, and
// two styles have changed. Cancelling still counts as success, with status 0.
TEST_F(HostEditTest, CancelAfterEditingPanelsAndStylesLeavesTheRecordAsItWas)
{
    RunResult result = Edit("click \"Add...\"\ntype \"Title\" \"Extra\"\nok\n"
                            "choose list \"Heading 1\"\nclick \"Remove\"\n"
                            "choose list \"Heading 3\"\nclick \"Move Up\"\n"
                            "expect selected list \"Heading 3\"\n"
                            "tab \"Style\"\ngrid \"Shadow\" \"Blur\" type \"9\"\ngrid \"Date\" \"Italic\" tick\n"
                            "cancel\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("cancelled"), std::string::npos) << result.err;
    EXPECT_EQ(ReadFile(Path("project.vdp")), m_original);
}

TEST_F(HostEditTest, OkWithoutAChangeStoresEqualValues)
{
    // The result goes to a separate file because comparing the project with itself would also pass
    // if nothing had been stored.
    RunResult result = Edit("ok\n", {"--out", Path("out.vdp")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ReadFile(Path("out.vdp")), m_original);
}

TEST_F(HostEditTest, MovedEditedAndAddedPanelsAreStoredInRowOrderWithEveryField)
{
    // The rows go from 1, 2, 3 to 3, 1, 2 after two moves; Web and then the clone are added at the
    // end. Editing Heading 1 reuses the "Add Panel" dialog, and a wheel turn of -1 goes one item
    // down, from apple to archive. Ctrl+Enter adds a line break to the description, followed by
    // "t" and "W". The first closing "ok" accepts the dialog, the second the sheet.
    RunResult result = Edit(
        "choose list \"Heading 3\"\nclick \"Move Up\"\nclick \"Move Up\"\n"
        "click \"Add...\"\ntype \"Title\" \"Web\"\ntype \"Text\" \"Visit\"\n"
        "type \"URL\" \"https://example.org/a?b=1\"\nchoose \"Icon\" \"globe\"\nok\n"
        "choose list \"Heading 2\"\nclick \"Clone...\"\nexpect text \"Title\" \"Copy of Heading 2\"\nok\n"
        "double-click list \"Heading 1\"\nexpect caption \"Add Panel\"\nexpect selected \"Icon\" \"apple\"\n"
        "wheel \"Icon\" -1\nexpect selected \"Icon\" \"archive\"\n"
        "type \"Description\" \"One\"\nkey Ctrl+Enter\nkey t\nkey Shift+W\nexpect focused \"Description\"\nok\n"
        "ok\n");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string markup = Markup();
    EXPECT_EQ(Titles(markup),
              (std::vector<std::string>{"Heading 3", "Heading 1", "Heading 2", "Web", "Copy of Heading 2"}));
    const std::size_t web = markup.find("-title\">Web<");
    ASSERT_NE(web, std::string::npos);
    const std::string panel = markup.substr(web, markup.find("</li>", web) - web);
    EXPECT_NE(panel.find("href=\"https://example.org/a?b=1\">Visit</a>"), std::string::npos) << panel;
    // The icon comes before the title in the markup, so it is sought in the text ahead of the
    // title and not in the panel cut out above.
    EXPECT_NE(markup.substr(0, web).rfind("fa-globe"), std::string::npos);
    const std::size_t edited = markup.find("-title\">Heading 1<");
    ASSERT_NE(edited, std::string::npos);
    const std::string editedPanel = markup.substr(0, markup.find("</li>", edited));
    EXPECT_NE(editedPanel.find("<p>One<br>tW</p>"), std::string::npos) << editedPanel;
    EXPECT_NE(editedPanel.rfind("fa-archive"), std::string::npos);
}

TEST_F(HostEditTest, OkWithoutOpeningTheStyleTabKeepsEveryStyleSetting)
{
    // Changes settings in several groups, and sets one and resets it, so the record holds a mix of
    // changed and default styles for the second run to preserve.
    ASSERT_EQ(Edit("tab \"Style\"\ngrid \"General\" \"Badge Size\" type \"61\"\n"
                   "grid \"Shadow\" \"Blur\" type \"9\"\ngrid \"Shadow\" \"Blur\" reset\n"
                   "expect grid \"Shadow\" \"Blur\" \"0\"\n"
                   "grid \"Title\" \"Font Size\" pick \"24\"\ngrid \"Button\" \"Link Target\" pick \"_blank\"\nok\n")
                  .status,
              0);
    const std::string styled = ReadFile(Path("project.vdp"));
    // Without this check the comparison below would prove nothing, since two sets of default
    // styles are equal as well.
    ASSERT_NE(styled, m_original);
    const std::string css = Dump("css");

    // This script touches only the panel list. Styles lost because their page was not opened would
    // show as a difference between the two style sheets.
    RunResult result = Edit("choose list \"Heading 1\"\nclick \"Move Down\"\nok\n", {"--out", Path("out.vdp")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Dump("css", "out.vdp"), css);
    EXPECT_EQ(Titles(Dump("html", "out.vdp")), (std::vector<std::string>{"Heading 2", "Heading 1", "Heading 3"}));
    EXPECT_EQ(ReadFile(Path("project.vdp")), styled);
}

}  // namespace
