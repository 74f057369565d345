/*
 * Checks the HTML that GetHtml builds from the panels of an element. Panel makes a panel with
 * fixed icon, date and description, SetPanels puts it in place of the default ones, and CrLfLines
 * turns the result into lines that are compared whole or picked by index. Those indexes rest on
 * the fixed order of lines within a list item, so a line added to the markup moves the
 * expectations in several tests.
 */
#include "ElementTestSupport.h"

#include <vector>

namespace {

CProduct Panel(const WCHAR* title, const WCHAR* buttonText = u"", const WCHAR* url = u"")
{
    CProduct panel;
    panel.m_Title = title;
    panel.m_Icon = u"star";
    panel.m_Date = u"today";
    panel.m_Description = u"text";
    panel.m_ButtonText = buttonText;
    panel.m_Url = url;
    return panel;
}

// The element with exactly these panels.
void SetPanels(CCorvaneExtension& element, std::vector<CProduct> panels)
{
    // A new element already has panels of its own, which would otherwise come first and shift the
    // line indexes.
    element.m_Panels.RemoveAll();
    for (CProduct& panel : panels) {
        element.m_Panels.Add(panel);
    }
}

}  // namespace

TEST(Markup, AnElementWithoutPanelsIsAnEmptyList)
{
    TestElement element;
    element.m_Panels.RemoveAll();
    EXPECT_EQ(element.GetHtml(u"ignored"), CString(u"<ul id=\"$ID$\">\r\n</ul>\r\n"));
}

TEST(Markup, OnePanelGivesTheItemLineByLine)
{
    TestElement element;
    SetPanels(element, {Panel(u"Title", u"Read more", u"page.html")});
    EXPECT_EQ(CrLfLines(element.GetHtml(u"")),
              (std::vector<std::string>{
                  "<ul id=\"$ID$\">",
                  "<li class=\"$ID$-right\">",
                  "   <div class=\"$ID$-badge\"><i class=\"fa fa-star $ID$-icon\"></i></div>",
                  "      <div class=\"$ID$-panel\">",
                  "         <div class=\"$ID$-heading\">",
                  "            <h4 class=\"$ID$-title\">Title</h4>",
                  "             <p class=\"$ID$-date\">today</p>",
                  "         </div>",
                  "         <div class=\"$ID$-body\">",
                  "            <p>text</p>",
                  "            <a class=\"$ID$-btn\" href=\"page.html\">Read more</a>",
                  "         </div>",
                  "      </div>",
                  "</li>",
                  "</ul>",
              }));
}

TEST(Markup, EvenIndexesStandRightOfTheRuler)
{
    TestElement element;
    const std::vector<std::string> lines = CrLfLines(element.GetHtml(u""));
    std::vector<std::string> items;
    for (const std::string& line : lines) {
        // Matches at position 0 only, so the opening tags of list items are collected and the
        // closing ones are not.
        if (line.rfind("<li", 0) == 0) {
            items.push_back(line);
        }
    }
    EXPECT_EQ(items, (std::vector<std::string>{"<li class=\"$ID$-right\">", "<li>", "<li class=\"$ID$-right\">"}));
    // Two lines for the list itself and 13 for each of the three default panels, 41 in all. The
    // count of 13 includes a button line.
    EXPECT_EQ(lines.size(), 2u + 3u * 13u);
}

TEST(Markup, DescriptionLineBreaksBecomeBreakElements)
{
    // Each LF becomes one break element and each CR is dropped, wherever they stand. So LF CR CR
    // LF gives two breaks, and a lone CR joins the text on either side of it.
    const std::pair<const WCHAR*, const char*> cases[] = {
        {u"A\r\nB", "            <p>A<br>B</p>"},
        {u"A\rB", "            <p>AB</p>"},
        {u"A\nB\n", "            <p>A<br>B<br></p>"},
        {u"\n\r\r\n", "            <p><br><br></p>"},
        // Long runs, characters of every range and line ends at every place in a group of four.
        {u"\u4E2D\u6587\U0001F600\x0E\x1F\u00FF\uFFFF line\none\r\ntwo three\rfour\x0B\x0C",
         "            <p>\xE4\xB8\xAD\xE6\x96\x87\xF0\x9F\x98\x80\x0E\x1F\xC3\xBF\xEF\xBF\xBF line<br>one<br>two "
         "threefour\x0B\x0C</p>"},
        {u"abcd\nefgh\rijkl\r\nmnop\n", "            <p>abcd<br>efghijkl<br>mnop<br></p>"},
        // Line ends at the edges of a block of sixteen, tabs beside them.
        {u"0123456789abcde\n0123456789abcdef\r\n\tx\ty0123456789\n",
         "            <p>0123456789abcde<br>0123456789abcdef<br>\tx\ty0123456789<br></p>"},
    };
    for (const auto& [description, expected] : cases) {
        TestElement element;
        CProduct panel = Panel(u"t");
        panel.m_Description = description;
        SetPanels(element, {panel});
        // Index 9 is the description paragraph of the first panel: the list tag is 0, the item tag
        // 1 and the body div 8. A line end left in the text could split the paragraph and fail the
        // comparison.
        EXPECT_EQ(CrLfLines(element.GetHtml(u""))[9], expected);
    }
}

TEST(Markup, ButtonLineFollowsTheButtonTextAndTheLinkTarget)
{
    TestElement element;
    // The two panels separate the conditions: the first has a button text but no address, the
    // second an address but no text.
    SetPanels(element, {Panel(u"a", u"Read more"), Panel(u"b", u"", u"x.html")});
    std::vector<std::string> lines = CrLfLines(element.GetHtml(u""));
    EXPECT_EQ(lines[10], "            <a class=\"$ID$-btn\" href=\"\">Read more</a>");
    // The button text alone decides whether the link is written: the first panel has 13 lines with
    // an empty href, the second has 12 because its link is left out.
    EXPECT_EQ(lines.size(), 2u + 13u + 12u);
    element.m_LinkTarget = u"_blank";
    lines = CrLfLines(element.GetHtml(u""));
    // The target attribute appears once a link target is set; with the empty default it is left
    // out altogether.
    EXPECT_EQ(lines[10], "            <a class=\"$ID$-btn\" href=\"\" target=\"_blank\">Read more</a>");
}

TEST(Markup, TextsAreCopiedUnescapedAndAnEmptyIconKeepsItsLine)
{
    TestElement element;
    CProduct panel = Panel(u"<b>Fish & Chips</b>");
    panel.m_Icon.Empty();
    SetPanels(element, {panel});
    const std::vector<std::string> lines = CrLfLines(element.GetHtml(u""));
    // Without an icon name the class is just the prefix "fa-", and the badge line stays, so later
    // lines keep their indexes.
    EXPECT_EQ(lines[2], "   <div class=\"$ID$-badge\"><i class=\"fa fa- $ID$-icon\"></i></div>");
    EXPECT_EQ(lines[5], "            <h4 class=\"$ID$-title\"><b>Fish & Chips</b></h4>");
}

TEST(Markup, TheArgumentDoesNotMatter)
{
    TestElement element;
    EXPECT_EQ(element.GetHtml(u"anything"), element.GetHtml(u""));
    EXPECT_EQ(element.GetHtml(nullptr), element.GetHtml(u""));
}
