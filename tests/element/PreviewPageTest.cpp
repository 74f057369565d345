/*
 * Checks the page built by GetInlineFrameHTML against one put together here from a fixed head,
 * GetCSS, the icon font rules and GetHtml, with the placeholder $ID$ turned into the preview id.
 * The expected page comes from the same element, so a test first changes panels or
 * m_FontAwesomeCss and then compares. The IconFontFile tests instead write small files and read
 * them back through ReadIconFontStyleSheet.
 */
#include "ElementTestSupport.h"

#include "element/IconFontStyleSheet.h"
#include "element/Utilities.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

constexpr const char* pageHead =
    "<!doctype html>\r\n<html>\r\n<head>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
    "<meta http-equiv=\"X-UA-Compatible\" content=\"IE=10\">\r\n"
    "<title></title>\r\n<style type=\"text/css\">\r\n"
    "html\r\n{\r\n   height: 100%;\r\n   margin: 0;\r\n   padding: 0;\r\n}\r\n"
    "body\r\n{\r\n   background-color: transparent;\r\n   height: 100%;\r\n   margin: 0;\r\n   padding: 0;\r\n}\r\n";

CString WithId(CString text)
{
    text.Replace(u"$ID$", u"extension");
    return text;
}

// The style sheet and the markup go through WithId separately and the icon font rules not at all,
// so a $ID$ inside those rules would have to stay as it is for the pages to match.
CString ExpectedPage(CCorvaneExtension& element, const CString& iconFontCss)
{
    return CString::FromUtf8(pageHead) + WithId(element.GetCSS()) + iconFontCss + u"</style>\r\n</head>\r\n<body>\r\n" +
           WithId(element.GetHtml(u"")) + u"</body>\r\n</html>\r\n";
}

CString HostIconFontPath()
{
    CString folder;
    GetHostFolder(folder);
    return folder + u"fontawesome/font-awesome.min.css";
}

// Style sheet files of the tests' own, removed afterwards.
class IconFontFile : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove(m_path); }
    CString Write(const std::string& bytes)
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(m_path, std::ios::binary) << bytes;
        return CString::FromUtf8(m_path.string());
    }

    // The process id keeps test processes running side by side apart; tests within one process
    // share the name and rely on TearDown.
    std::filesystem::path m_path = std::filesystem::temp_directory_path() /
                                   ("vendrel-icon-font-" + std::to_string(::getpid()) + ".css");
};

}  // namespace

TEST(PreviewPage, HoldsTheFixedRulesStyleSheetIconFontAndMarkup)
{
    TestElement element;
    const CString iconFont = ReadIconFontStyleSheet(HostIconFontPath());
    ASSERT_FALSE(iconFont.IsEmpty()) << "fixture missing: " << HostIconFontPath().ToUtf8();
    EXPECT_EQ(element.m_FontAwesomeCss, iconFont);
    const CString page = element.GetInlineFrameHTML();
    EXPECT_EQ(page, ExpectedPage(element, iconFont));
    EXPECT_EQ(page.Find(u"$ID$"), -1);
    EXPECT_NE(page.Find(u"<ul id=\"extension\">"), -1);
    EXPECT_NE(page.Find(u"#extension > li > .extension-panel "), -1);
    EXPECT_EQ(element.GetInlineFrameHTML(), page);
}

TEST(PreviewPage, TheIconFontRulesAreReadUntilTheyArriveAndThenKept)
{
    TestElement element;
    element.m_FontAwesomeCss.Empty();
    const CString reread = element.GetInlineFrameHTML();
    EXPECT_FALSE(element.m_FontAwesomeCss.IsEmpty());
    EXPECT_EQ(reread, ExpectedPage(element, element.m_FontAwesomeCss));
    // Text that is not empty must survive the call: reading the file again here would replace
    // .kept{} with the real rules.
    element.m_FontAwesomeCss = u".kept{}";
    EXPECT_EQ(element.GetInlineFrameHTML(), ExpectedPage(element, u".kept{}"));
}

TEST(PreviewPage, PlaceholdersTypedByTheUserShowAsThePreviewId)
{
    TestElement element;
    element.m_Panels[0].m_Title = u"Title $ID$";
    element.m_Panels[0].m_Url = u"$ID$.html";
    const CString page = element.GetInlineFrameHTML();
    EXPECT_NE(page.Find(u"Title extension</h4>"), -1);
    EXPECT_NE(page.Find(u"href=\"extension.html\""), -1);
    // GetHtml leaves the typed placeholder alone, so the replacement belongs to building the page
    // and does not alter the stored panel.
    EXPECT_NE(element.GetHtml(u"").Find(u"Title $ID$</h4>"), -1);
}

// Placeholders next to each other, overlapping or cut short in what the user typed are replaced
// as a left-to-right search without overlap replaces them, wherever they fall in the page; so are
// those beside characters that hold the byte of '$' (U+0124, U+2400, U+2424).
TEST(PreviewPage, PlaceholdersAreReplacedLeftToRightWithoutOverlap)
{
    // In $ID$ID$ the first match uses up the middle dollar sign, which leaves extensionID$; $I$ID$
    // gives $Iextension, because the search must start afresh at the second dollar sign.
    const WCHAR* titles[] = {u"$ID$$ID$",  u"$ID$ID$", u"$$ID$",      u"$I$ID$",      u"$ID",       u"$",
                             u"x$ID$",     u"$ID$x",   u"$$$$ID$$$$", u"abc$ID$d$ID", u"\u2424ID$", u"\u2400$ID$\u0124",
                             u"\u0124$ID$"};
    for (const WCHAR* title : titles) {
        TestElement element;
        element.m_Panels[0].m_Title = title;
        element.m_Panels[1].m_Description = title;
        // Doubling the title can form a placeholder across the join: $ID twice is $ID$ID and
        // becomes extensionID.
        element.m_Panels[2].m_Title = CString(title) + title;
        EXPECT_EQ(element.GetInlineFrameHTML(), ExpectedPage(element, element.m_FontAwesomeCss))
            << CString(title).ToUtf8();
    }
}

TEST(PreviewPage, AnElementWithoutPanelsHasAnEmptyListInTheBody)
{
    TestElement element;
    element.m_Panels.RemoveAll();
    const CString page = element.GetInlineFrameHTML();
    const int body = page.Find(u"<body>\r\n");
    ASSERT_NE(body, -1);
    EXPECT_EQ(page.Mid(body), CString(u"<body>\r\n<ul id=\"extension\">\r\n</ul>\r\n</body>\r\n</html>\r\n"));
}

TEST_F(IconFontFile, OnlyTheExactFamilyDeclarationIsRenamed)
{
    const CString path = Write("@font-face{font-family:'FontAwesome'}.a{font-family: 'FontAwesome'}"
                               ".b{font-family:\"FontAwesome\"}.c{font-family:'FontAwesome'}");
    EXPECT_EQ(ReadIconFontStyleSheet(path), CString(u"@font-face{font-family:'Vevid'}.a{font-family: 'FontAwesome'}"
                                                    u".b{font-family:\"FontAwesome\"}.c{font-family:'Vevid'}"));
}

TEST_F(IconFontFile, BytesAreReadInTheAnsiCodePageUpToAZeroByte)
{
    EXPECT_EQ(ReadIconFontStyleSheet(Write("caf\xE9 \x80")), CString(u"caf\u00E9 \u20AC"));
    // The explicit length of 12 counts the zero byte; without it the std::string itself would end
    // after "before" and the reader would never meet the zero.
    EXPECT_EQ(ReadIconFontStyleSheet(Write(std::string("before\0after", 12))), CString(u"before"));
}

TEST_F(IconFontFile, MissingOrEmptyFileGivesNoText)
{
    // This check has to come before Write creates the file at the same path.
    EXPECT_EQ(ReadIconFontStyleSheet(CString::FromUtf8(m_path.string())), CString());
    EXPECT_EQ(ReadIconFontStyleSheet(Write("")), CString());
    EXPECT_EQ(ReadIconFontStyleSheet(u"/nonexistent-folder/x.css"), CString());
}
