// The host stand-in as a user runs it: exit statuses, outputs and published files.
#include "host/HostTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using HostTest = HostFolderTest;

// Counts CRLF pairs, so a bare "\n" adds nothing and a last line without its CRLF is not counted.
int LineCount(const std::string& text)
{
    int lines = 0;
    // The search resumes two characters past each match, just beyond the pair counted:
    // "a\r\nb\r\n" matches at 1 and 4 and gives 2.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
        ++lines;
    }
    return lines;
}

// Uses the dumped default record as the reference and compares it byte for byte with the file from
// new, the file after a resave, and the dump of that resaved file. A field altered by loading or
// saving shows up as a difference.
TEST_F(HostTest, NewElementRecordIsStoredAndReloadsUnchanged)
{
    RunResult dumped = Host({"dump", "record"});
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    // Pins the record's size, since the comparisons below would still agree if every command
    // changed its layout in the same way.
    EXPECT_EQ(dumped.out.size(), 2002u);

    ASSERT_EQ(Host({"new", "--out", Path("new.vdp")}).status, 0);
    EXPECT_EQ(ReadFile(Path("new.vdp")), dumped.out);

    RunResult resaved = Host({"resave", "--project", Path("new.vdp"), "--out", Path("again.vdp")});
    ASSERT_EQ(resaved.status, 0) << resaved.err;
    EXPECT_EQ(ReadFile(Path("again.vdp")), dumped.out);
    EXPECT_EQ(Host({"dump", "record", "--project", Path("again.vdp")}).out, dumped.out);
}

TEST_F(HostTest, DumpsTextsAndListsAsTheElementGivesThem)
{
    RunResult css = Host({"dump", "css"});
    ASSERT_EQ(css.status, 0) << css.err;
    // LineCount sees CRLF only, so this also fails if the style text comes out with bare line
    // feeds.
    EXPECT_EQ(LineCount(css.out), 222);
    // rfind with position 0 can match only at the very start, which makes it a prefix test. The
    // $ID$ placeholder is expected here as it stands; publish is what replaces it.
    EXPECT_EQ(css.out.rfind("#$ID$ \r\n{\r\n", 0), 0u);

    RunResult html = Host({"dump", "html"});
    EXPECT_EQ(html.out.rfind("<ul id=\"$ID$\">\r\n", 0), 0u);

    // These lists end their lines with a bare "\n", unlike the CRLF texts above, and are compared
    // whole, so order and count matter too.
    EXPECT_EQ(Host({"dump", "resources"}).out, "jquery-1.11.1.min.js\nfontawesome-webfont.ttf\n");
    EXPECT_EQ(Host({"dump", "fonts"}).out, "Arial\n");

    RunResult info = Host({"dump", "info"});
    EXPECT_NE(info.out.find("Vendrel"), std::string::npos);
    EXPECT_NE(info.out.find("Create a responsive vendrel."), std::string::npos);
    EXPECT_NE(info.out.find("Heading 3"), std::string::npos);
}

TEST_F(HostTest, BadProjectFilesGiveOneLineAndStatusTwo)
{
    std::string record = Host({"dump", "record"}).out;
    WriteFile(Path("short.vdp"), record.substr(0, 100));
    WriteFile(Path("long.vdp"), record + "x");
    // Keeps the first 88 bytes and ends with six others, 94 in all. The file is shorter than
    // short.vdp, yet the message expected for it is the one for a damaged record.
    WriteFile(Path("huge.vdp"), record.substr(0, 88) + "\xff\xff\xff\xff\xff\x7f");
    fs::create_directory(Path("folder.vdp"));

    // The file name is relative to the test's folder, and expected is a fragment of the error
    // line, not the whole of it.
    struct Case {
        std::string file;
        std::string expected;
    };
    for (const Case& c : {Case{"missing.vdp", "cannot open"}, Case{"short.vdp", "100 of 100 bytes read"},
                          Case{"long.vdp", "1 bytes after"}, Case{"huge.vdp", "damaged record"},
                          Case{"folder.vdp", "not a regular file"}}) {
        RunResult result = Host({"dump", "css", "--project", Path(c.file)});
        EXPECT_EQ(result.status, 2) << c.file;
        EXPECT_TRUE(result.out.empty()) << c.file;
        // Exactly one newline, so the error is a single line even for a damaged record.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_NE(result.err.find(Path(c.file)), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.expected), std::string::npos) << result.err;
    }
    // A failed load must end resave before it creates the output file.
    EXPECT_EQ(Host({"resave", "--project", Path("short.vdp"), "--out", Path("out.vdp")}).status, 2);
    EXPECT_FALSE(fs::exists(Path("out.vdp")));
}

// Wrong command lines give status 1 and the usage text on the error stream, which keeps them apart
// from the status 2 of unreadable files.
TEST_F(HostTest, UsageErrorsGiveTheUsageAndStatusOne)
{
    // In order: no command, an unknown command, dump without a subject, an unknown subject, new
    // without --out, an option lacking its value, and an unknown option.
    for (const auto& arguments : std::vector<std::vector<std::string>>{{},
                                                                       {"frobnicate"},
                                                                       {"dump"},
                                                                       {"dump", "pictures"},
                                                                       {"new"},
                                                                       {"dump", "css", "--project"},
                                                                       {"dump", "css", "--colour", "red"}}) {
        RunResult result = Host(arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("usage:"), std::string::npos);
    }
}

TEST_F(HostTest, PublishWritesACompletePageWithItsResources)
{
    RunResult result = Host({"publish", "--out", Path("site"), "--id", "line7"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::string page = ReadFile(Path("site/index.html"));
    // No placeholder may be left anywhere in the page, in markup or styles.
    EXPECT_EQ(page.find("$ID$"), std::string::npos);
    EXPECT_NE(page.find("<ul id=\"line7\">"), std::string::npos);
    // The id serves both as the selector and as the prefix of a class name, so both places must
    // receive it.
    EXPECT_NE(page.find("#line7 > li > .line7-panel "), std::string::npos);
    EXPECT_NE(page.find("href=\"fontawesome/font-awesome.min.css\""), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(Path("site/fontawesome/font-awesome.min.css")));
    EXPECT_TRUE(fs::is_regular_file(Path("site/fonts/fontawesome-webfont.ttf")));
    // The script is named on the error stream although the status is 0: publishing mentions it
    // without failing.
    EXPECT_NE(result.err.find("jquery-1.11.1.min.js"), std::string::npos);
}

TEST_F(HostTest, PreviewPaintsTheElementOverTheBackground)
{
    RunResult result = Host({"preview", "--out", Path("p.png"), "--background-color", "#102030"});
    ASSERT_EQ(result.status, 0) << result.err;
    // An empty corner keeps the background; the ruler runs down the middle.
    Picture picture = ReadPicture(Path("p.png"), {{10, 10}, {400, 150}});
    // Stops the test here if the size is wrong. ReadPicture returns no colours for an unreadable
    // file, and the indexing below would then run past the end of an empty vector.
    ASSERT_EQ(picture.width, 800);
    EXPECT_EQ(picture.height, 600);
    EXPECT_EQ(picture.colors[0], RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(picture.colors[1], RGB(0xAF, 0xDC, 0xF8));
}

// A browser that cannot be found is not an error for preview: the status stays 0, one line says
// why nothing was drawn, and the picture is still written at the requested size.
TEST_F(HostTest, PreviewWithoutABrowserShowsTheBackgroundAlone)
{
    RunResult result = Host({"preview", "--out", Path("p.png"), "--size", "300x200"},
                            {"VENDREL_BROWSER=/nonexistent/browser"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "vendrel-host: nothing drawn: no browser found (/nonexistent/browser)\n");
    // Samples the first pixel, the middle and the last pixel; in a 300 by 200 picture the last one
    // is (299, 199).
    Picture picture = ReadPicture(Path("p.png"), {{0, 0}, {150, 100}, {299, 199}});
    EXPECT_EQ(picture.width, 300);
    // This loop checks nothing when the picture is unreadable and the list empty; the width check
    // before it covers that case.
    for (COLORREF color : picture.colors) {
        EXPECT_EQ(color, RGB(255, 255, 255));
    }
}

TEST_F(HostTest, PreviewOptionsAreChecked)
{
    // In order: no output file, a zero width, a size that is no number, a resolution with a
    // trailing letter, a colour name instead of #RRGGBB, and two backgrounds at once.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"preview"},
             {"preview", "--out", Path("p.png"), "--size", "0x10"},
             {"preview", "--out", Path("p.png"), "--size", "wide"},
             {"preview", "--out", Path("p.png"), "--dpi", "12x"},
             {"preview", "--out", Path("p.png"), "--background-color", "red"},
             {"preview", "--out", Path("p.png"), "--background", "a.png", "--background-color", "#000000"}}) {
        EXPECT_EQ(Host(arguments).status, 1);
    }
    EXPECT_FALSE(fs::exists(Path("p.png")));
    // This command line is well formed and only the image it names is absent, so the status is 2
    // and not 1.
    EXPECT_EQ(Host({"preview", "--out", Path("p.png"), "--background", Path("none.png")}).status, 2);
}

}  // namespace
