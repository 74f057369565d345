/*
 * Parses short markup texts and checks the resulting tree of elements: names, attribute maps, text
 * runs, parents and the element left open at the end. The first tests fix single rules with
 * hand-written expectations. Further on, a second, simpler parser builds its own tree from the
 * same text, and the two are compared node by node over tricky and random input. Many tests parse
 * into one document repeatedly, so anything left from the previous tree would show up.
 */
#include "ElementTestSupport.h"

#include "element/CXmlDocument.h"

#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// GetNextChild takes the parent, not the previous child, so the position of an iteration belongs
// to the parent. Collecting the pointers first lets callers walk the same parent again without
// upsetting a loop in progress. The pointers are good only until the next Parse of the document.
std::vector<CXmlElement*> Children(CXmlDocument& document, CXmlElement* element)
{
    std::vector<CXmlElement*> children;
    for (CXmlElement* child = document.GetFirstChild(element); child != nullptr;
         child = document.GetNextChild(element)) {
        children.push_back(child);
    }
    return children;
}

CXmlElement* OnlyChild(CXmlDocument& document, CXmlElement* element)
{
    std::vector<CXmlElement*> children = Children(document, element);
    // EXPECT is used because ASSERT can't return from a function with a result. A childless
    // element therefore gives null, which callers check, and with several children the first is
    // returned after the failure is recorded.
    EXPECT_EQ(children.size(), 1u) << "children of " << element->m_Name.ToUtf8();
    return children.empty() ? nullptr : children.front();
}

}  // namespace

TEST(XmlDocument, ReadsNestedFoldersAndSelfClosingPages)
{
    CXmlDocument document;
    EXPECT_TRUE(document.Parse(u"<site><folder name=\"Products\"><page name=\"Index\" url=\"index.html\"/>"
                               u"</folder></site>"));
    EXPECT_EQ(document.m_Root.m_Name, CString(u"site"));
    CXmlElement* folder = OnlyChild(document, &document.m_Root);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->m_Name, CString(u"folder"));
    EXPECT_EQ(folder->m_Attributes.GetCount(), 1);
    EXPECT_EQ(folder->GetAttribute(u"name"), CString(u"Products"));
    EXPECT_EQ(folder->m_Parent, &document.m_Root);
    CXmlElement* page = OnlyChild(document, folder);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_Name, CString(u"page"));
    EXPECT_EQ(page->m_Attributes.GetCount(), 2);
    EXPECT_EQ(page->GetAttribute(u"name"), CString(u"Index"));
    EXPECT_EQ(page->GetAttribute(u"url"), CString(u"index.html"));
    EXPECT_EQ(page->m_AttributeText, CString(u"name=\"Index\" url=\"index.html\""));
    // The end tag of the root finds no parent to go back to, so the root stays current after a
    // balanced text.
    EXPECT_EQ(document.m_Current, &document.m_Root);
}

TEST(XmlDocument, SkipsDeclarationsAndComments)
{
    CXmlDocument document;
    // The skipped tags before the first element must not take the root's place: the root is still
    // unnamed when "site" arrives. Those inside it must not become children either, so only the
    // two pages are counted.
    document.Parse(u"<?xml version=\"1.0\"?><!DOCTYPE site><!-- made by hand --><site>"
                   u"<!-- between --><page name=\"A\"/><?pi x?><page name=\"B\"/></site>");
    EXPECT_EQ(document.m_Root.m_Name, CString(u"site"));
    std::vector<CXmlElement*> pages = Children(document, &document.m_Root);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0]->m_Name, CString(u"page"));
    EXPECT_EQ(pages[0]->GetAttribute(u"name"), CString(u"A"));
    EXPECT_EQ(pages[1]->GetAttribute(u"name"), CString(u"B"));
}

TEST(XmlDocument, KeepsTheLastTextRunOfAnElement)
{
    CXmlDocument document;
    document.Parse(u"<site><page>Home</page></site>");
    CXmlElement* page = OnlyChild(document, &document.m_Root);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_Text, CString(u"Home"));

    // Each text run overwrites the one before it in the element open at that point. The root first
    // gets "\r\n  " before the folder and then "\r\n" after it; the folder first gets "\r\n    "
    // and then "\r\n  ". The self-closing page is already closed when the next run comes, so its
    // text stays empty.
    document.Parse(u"<site>\r\n  <folder name=\"F\">\r\n    <page name=\"P\"/>\r\n  </folder>\r\n</site>");
    CXmlElement* folder = OnlyChild(document, &document.m_Root);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->m_Text, CString(u"\r\n  "));
    CXmlElement* selfClosing = OnlyChild(document, folder);
    ASSERT_NE(selfClosing, nullptr);
    EXPECT_EQ(selfClosing->m_Text, CString());
    EXPECT_EQ(document.m_Root.m_Text, CString(u"\r\n"));
}

TEST(XmlDocument, EmptyOrNullTextGivesAnEmptyRoot)
{
    CXmlDocument document;
    // The cast gives both list entries one type; a bare nullptr beside a string literal would
    // leave the element type undeducible.
    for (const WCHAR* text : {static_cast<const WCHAR*>(nullptr), u""}) {
        // Fills the tree first, so that the checks below prove the old content was dropped and not
        // merely that a fresh document is empty.
        document.Parse(u"<site><page/></site>");
        EXPECT_TRUE(document.Parse(text));
        EXPECT_EQ(document.m_Root.m_Name, CString());
        EXPECT_EQ(document.GetFirstChild(&document.m_Root), nullptr);
        EXPECT_EQ(document.m_Root.m_Attributes.GetCount(), 0);
    }
}

TEST(XmlDocument, ASecondParseReplacesTheWholeTree)
{
    CXmlDocument document;
    document.Parse(u"<first a=\"1\"><x/><y/></first>");
    document.Parse(u"<second b=\"2\"><z/></second>");
    EXPECT_EQ(document.m_Root.m_Name, CString(u"second"));
    EXPECT_EQ(document.m_Root.m_Attributes.GetCount(), 1);
    EXPECT_EQ(document.m_Root.GetAttribute(u"a"), CString());
    EXPECT_EQ(document.m_Root.GetAttribute(u"b"), CString(u"2"));
    CXmlElement* child = OnlyChild(document, &document.m_Root);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->m_Name, CString(u"z"));
    // The document keeps the source text as well, and it too must be that of the latest parse.
    EXPECT_EQ(document.m_Source, CString(u"<second b=\"2\"><z/></second>"));
}

TEST(XmlDocument, EndTagsCloseWhateverIsOpen)
{
    CXmlDocument document;
    // Names of end tags are not compared. "</c>" closes b and "</a>" closes a, which makes r
    // current again, so d becomes its second child. The surplus "</r>" tags find the root without
    // a parent and change nothing.
    document.Parse(u"<r><a><b></c></a><d/></r></r></r>");
    std::vector<CXmlElement*> top = Children(document, &document.m_Root);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0]->m_Name, CString(u"a"));
    EXPECT_EQ(top[1]->m_Name, CString(u"d"));
    CXmlElement* b = OnlyChild(document, top[0]);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_Name, CString(u"b"));
    EXPECT_EQ(document.m_Current, &document.m_Root);
}

TEST(XmlDocument, UnclosedElementsStayOpenAndASecondTopElementNests)
{
    CXmlDocument document;
    // The self-closing s is opened and closed at once, which returns to a. Nothing closes a, so it
    // is still current when the text ends.
    document.Parse(u"<r><a><s/>");
    CXmlElement* a = OnlyChild(document, &document.m_Root);
    ASSERT_NE(a, nullptr);
    CXmlElement* s = OnlyChild(document, a);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_Name, CString(u"s"));
    EXPECT_EQ(document.m_Current, a);

    // The end tag leaves the root current and the root already has its name, so t is added beneath
    // it instead of starting a second tree.
    document.Parse(u"<r></r><t/>");
    CXmlElement* t = OnlyChild(document, &document.m_Root);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_Name, CString(u"t"));
}

TEST(XmlDocument, OnlyABlankSeparatesTheName)
{
    CXmlDocument document;
    document.Parse(u"<site><page\tname=\"A\"/><page\r\nname=\"B\" url=\"u\"/></site>");
    std::vector<CXmlElement*> pages = Children(document, &document.m_Root);
    ASSERT_EQ(pages.size(), 2u);
    // The name runs to the first space character. The tab is no separator, so here the whole tag
    // is the name and no attribute text remains. In the second page the first space comes before
    // "url", so only that is read as an attribute.
    EXPECT_EQ(pages[0]->m_Name, CString(u"page\tname=\"A\""));
    EXPECT_EQ(pages[0]->m_Attributes.GetCount(), 0);
    EXPECT_EQ(pages[1]->m_Name, CString(u"page\r\nname=\"B\""));
    EXPECT_EQ(pages[1]->GetAttribute(u"url"), CString(u"u"));
}

TEST(XmlDocument, AttributeValuesNeedDoubleQuotes)
{
    struct Case {
        const WCHAR* text;
        std::vector<std::pair<const WCHAR*, const WCHAR*>> attributes;
    };
    // After "=", the value starts at the next double quote, wherever that is. In name=x url="y"
    // the search passes over "x url=", so name gets "y" and url is lost. A missing closing quote
    // takes the rest of the text, and no quote at all gives an empty value. Names are trimmed, the
    // last duplicate wins, and entities such as "&amp;" are kept as written.
    const Case cases[] = {
        {u"name=\"x", {{u"name", u"x"}}},
        {u"name=x url=\"y\"", {{u"name", u"y"}}},
        {u"name='x' url=\"y\" b=\"c\"", {{u"name", u"y"}, {u"b", u"c"}}},
        {u" a = \"1\"  b=\"2\" ", {{u"a", u"1"}, {u"b", u"2"}}},
        {u"a=\"1\" a=\"2\"", {{u"a", u"2"}}},
        {u"a=\"&amp;\" trailing", {{u"a", u"&amp;"}}},
        {u"name=", {{u"name", u""}}},
        {u"no equals at all", {}},
        {u"", {}},
    };
    for (const Case& c : cases) {
        CXmlElement element;
        element.ParseAttributes(c.text);
        // The lookups below find only what is expected; comparing the count as well catches
        // additional attributes.
        EXPECT_EQ(element.m_Attributes.GetCount(), static_cast<INT_PTR>(c.attributes.size()))
            << CString(c.text).ToUtf8();
        for (const auto& [name, value] : c.attributes) {
            CString stored;
            EXPECT_TRUE(element.m_Attributes.Lookup(name, stored)) << CString(name).ToUtf8();
            EXPECT_EQ(stored, CString(value)) << CString(c.text).ToUtf8();
        }
    }
}

TEST(XmlDocument, AttributeNamesAreCaseSensitive)
{
    CXmlElement element;
    element.ParseAttributes(u"Name=\"A\" name=\"b\"");
    EXPECT_EQ(element.GetAttribute(u"Name"), CString(u"A"));
    EXPECT_EQ(element.GetAttribute(u"name"), CString(u"b"));
    EXPECT_EQ(element.GetAttribute(u"NAME"), CString());
}

TEST(XmlDocument, ChildIterationOfAChildlessElementGivesNull)
{
    CXmlDocument document;
    document.Parse(u"<site/>");
    EXPECT_EQ(document.GetFirstChild(&document.m_Root), nullptr);
    EXPECT_EQ(document.GetNextChild(&document.m_Root), nullptr);
}

TEST(XmlDocument, NestedIterationsOverDifferentParentsDoNotDisturbEachOther)
{
    CXmlDocument document;
    document.Parse(u"<s><f><p/><p/></f><f><p/></f></s>");
    int pages = 0;
    int folders = 0;
    for (CXmlElement* f = document.GetFirstChild(&document.m_Root); f != nullptr;
         f = document.GetNextChild(&document.m_Root)) {
        ++folders;
        // The inner loop starts afresh for each folder while the outer one is half done. With one
        // position shared by the whole document, the outer loop would lose its place after the
        // first folder.
        for (CXmlElement* p = document.GetFirstChild(f); p != nullptr; p = document.GetNextChild(f)) {
            ++pages;
        }
    }
    EXPECT_EQ(folders, 2);
    EXPECT_EQ(pages, 3);
}

TEST(XmlDocument, AngleBracketInsideAValueEndsTheTag)
{
    CXmlDocument document;
    // The tag ends at the first ">", inside the quotes, which leaves the attribute text name="a
    // with no closing quote, so the value is "a". The remainder, with url in it, lies outside the
    // tag and is not read as attributes.
    document.Parse(u"<site><page name=\"a>b\" url=\"u\"/></site>");
    CXmlElement* page = OnlyChild(document, &document.m_Root);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetAttribute(u"name"), CString(u"a"));
    EXPECT_EQ(page->GetAttribute(u"url"), CString());
}

TEST(XmlDocument, ClassifyTagTellsTheKinds)
{
    struct Case {
        const WCHAR* token;
        int kind;
        const WCHAR* tagText;
    };
    // A null tagText means that the output is not compared for that token. In "</>" the slash
    // matches both the end-tag and the self-closing pattern; the later match, "/>", decides.
    const Case cases[] = {
        {u"<page name=\"a\">", CXmlDocument::startTag, u"page name=\"a\""},
        {u"</page>", CXmlDocument::endTag, u"page"},
        {u"<page name=\"a\"/>", CXmlDocument::selfClosingTag, u"page name=\"a\""},
        {u"<!-- c -->", CXmlDocument::skipTag, nullptr},
        {u"<?xml?>", CXmlDocument::skipTag, nullptr},
        {u"", CXmlDocument::skipTag, u""},
        {u"</>", CXmlDocument::selfClosingTag, u""},
    };
    CXmlDocument document;
    for (const Case& c : cases) {
        CString tagText;
        EXPECT_EQ(document.ClassifyTag(c.token, tagText), c.kind) << CString(c.token).ToUtf8();
        if (c.tagText != nullptr) {
            EXPECT_EQ(tagText, CString(c.tagText)) << CString(c.token).ToUtf8();
        }
    }
}

TEST(XmlDocument, DeeplyNestedTextIsParsedAndFreed)
{
    // The first "<a>" is the root and each further one nests inside the last, so the levels equal
    // the number of tags. The count below uses a loop, because a recursive walk would need 100000
    // nested calls. Freeing such a tree at the end of the test is part of what is tried.
    constexpr int depth = 100000;
    CString text;
    for (int i = 0; i < depth; ++i) {
        text += u"<a>";
    }
    CXmlDocument document;
    document.Parse(text);
    int levels = 0;
    for (CXmlElement* e = &document.m_Root; e != nullptr; e = document.GetFirstChild(e)) {
        ++levels;
    }
    EXPECT_EQ(levels, depth);
}

namespace {

// The reader's rules written out directly, one character at a time, with owned strings: the
// tree that the parser builds from views must be the same.
struct ReferenceElement {
    std::u16string name;
    std::u16string attributeText;
    std::u16string text;
    std::map<std::u16string, std::u16string> attributes;
    std::vector<std::unique_ptr<ReferenceElement>> children;
    // Stays null only for the root. ReferenceParse relies on that to ignore end tags that have
    // nothing left to close. The parent owns its children, so this plain pointer can't outlive its
    // target.
    ReferenceElement* parent = nullptr;
};

std::u16string Trimmed(std::u16string_view text)
{
    return std::u16string(TrimmedView(text));
}

void ReferenceAttributes(ReferenceElement& element, std::u16string_view text)
{
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t equals = text.find(u'=', position);
        if (equals == std::u16string_view::npos) {
            return;
        }
        // The name is everything since the last closing quote, with the blanks around it removed.
        // It may hold inner blanks: a b="1" gives an attribute called "a b".
        const std::u16string name = Trimmed(text.substr(position, equals - position));
        const std::size_t open = text.find(u'"', equals + 1);
        // When there is no opening quote, close takes the same "not found" value and no second
        // search is made.
        const std::size_t close = open == std::u16string_view::npos ? open : text.find(u'"', open + 1);
        if (open == std::u16string_view::npos) {
            element.attributes[name] = u"";
            return;
        }
        // With no closing quote the length is npos, which makes substr run to the end of the text:
        // name="x stores "x".
        element.attributes[name] = std::u16string(
            text.substr(open + 1, close == std::u16string_view::npos ? std::u16string_view::npos : close - open - 1));
        if (close == std::u16string_view::npos) {
            return;
        }
        // Continues behind the closing quote, so a "=" inside a value is not taken for the start
        // of another attribute.
        position = close + 1;
    }
}

int ReferenceClassify(std::u16string_view token, std::u16string& tagText)
{
    tagText.clear();
    if (token.empty()) {
        return CXmlDocument::skipTag;
    }
    int kind = CXmlDocument::startTag;
    // Any character other than "<" and "/" would do here; it keeps the first character of the
    // token from completing a pair.
    char16_t previous = u'0';
    for (const char16_t c : token) {
        // Looked for at every position, not just at the start, so a "<!" later in the token also
        // makes it a skipped tag. What was collected up to then stays in tagText, and the caller
        // does not use it.
        if (previous == u'<' && (c == u'!' || c == u'?')) {
            return CXmlDocument::skipTag;
        }
        if (previous == u'<' && c == u'/') {
            kind = CXmlDocument::endTag;
        } else if (previous == u'/' && c == u'>') {
            // Overrides an end tag found earlier in the same token, so "</a/>" counts as
            // self-closing.
            kind = CXmlDocument::selfClosingTag;
            if (!tagText.empty()) {
                // Takes back the slash that the previous step appended: "<a/>" has collected "a/"
                // and becomes "a". A slash directly after "<" is not appended, so "</>" has
                // nothing to remove, and "<a</>" loses its "a" instead, leaving an empty name.
                tagText.pop_back();
            }
        } else if (c != u'<' && c != u'>') {
            // Angle brackets are dropped wherever they stand, so the token of "<a<b c=\"1\">"
            // gives the text "ab c=\"1\"" and an element named "ab".
            tagText += c;
        }
        previous = c;
    }
    return kind;
}

void ReferenceTakeTagText(ReferenceElement& element, std::u16string_view tag)
{
    // A tag text that begins with a space has its first blank at position 0. The name is then
    // empty and everything after the blank is attribute text.
    const std::size_t blank = tag.find(u' ');
    if (blank == std::u16string_view::npos) {
        element.name = tag;
        return;
    }
    element.name = tag.substr(0, blank);
    element.attributeText = Trimmed(tag.substr(blank + 1));
    ReferenceAttributes(element, element.attributeText);
}

std::unique_ptr<ReferenceElement> ReferenceParse(std::u16string_view text)
{
    auto root = std::make_unique<ReferenceElement>();
    ReferenceElement* current = root.get();
    std::u16string token;
    bool inTag = false;
    std::size_t textStart = 0;
    std::size_t textEnd = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'<') {
            token += c;
            // Only a "<" stores a run, and only a non-empty one, so adjacent tags don't erase
            // earlier text. In "<a>x<b>y</b>z</a>tail" the text of a is first "x" and then "z",
            // while "tail" has no "<" after it and is dropped.
            if (textEnd > textStart) {
                current->text = text.substr(textStart, textEnd - textStart);
            }
            textStart = textEnd = i;
            inTag = true;
        } else if (c == u'>') {
            // A ">" outside a tag also forms a token, just ">", which classifies as a start tag
            // with empty text. "<r><>text</></r>" gets unnamed elements in a similar way.
            token += c;
            std::u16string tagText;
            const int kind = ReferenceClassify(token, tagText);
            token.clear();
            if (kind == CXmlDocument::startTag || kind == CXmlDocument::selfClosingTag) {
                // An empty name is the sign that the root has not been filled yet. In "< a
                // b=\"1\">< c d=\"2\">" the first tag leaves the name empty, so the second goes
                // into the root too: its attributes are added to the first ones and its attribute
                // text replaces the old one.
                if (root->name.empty()) {
                    ReferenceTakeTagText(*root, tagText);
                } else {
                    auto child = std::make_unique<ReferenceElement>();
                    child->parent = current;
                    ReferenceTakeTagText(*child, tagText);
                    current->children.push_back(std::move(child));
                    current = current->children.back().get();
                }
            }
            // A self-closing tag has just become current above and is left again here. For a
            // self-closing root there is no parent, so it remains current.
            if ((kind == CXmlDocument::endTag || kind == CXmlDocument::selfClosingTag) && current->parent) {
                current = current->parent;
            }
            inTag = false;
            // The next run starts behind the bracket. Text that was pending before a stray ">" is
            // discarded here without being stored.
            textStart = textEnd = i + 1;
        } else if (inTag) {
            token += c;
        } else {
            textEnd = i + 1;
        }
    }
    return root;
}

void ExpectSameTree(CXmlDocument& document, CXmlElement* element, const ReferenceElement& expected,
                    const std::string& where)
{
    EXPECT_EQ(element->m_Name, CString(expected.name)) << where;
    EXPECT_EQ(CString(element->m_AttributeText), CString(expected.attributeText)) << where;
    EXPECT_EQ(CString(element->m_Text), CString(expected.text)) << where;
    EXPECT_EQ(element->m_Attributes.GetCount(), static_cast<INT_PTR>(expected.attributes.size())) << where;
    // Together with the equal counts above, finding each expected name shows that both maps hold
    // the same attributes.
    for (const auto& [name, value] : expected.attributes) {
        CString stored;
        EXPECT_TRUE(element->m_Attributes.Lookup(CString(name), stored)) << where;
        EXPECT_EQ(stored, CString(value)) << where;
    }
    const std::vector<CXmlElement*> children = Children(document, element);
    // ASSERT leaves only this call, which keeps the loop below from indexing past the shorter
    // list; the comparison goes on with the siblings higher up.
    ASSERT_EQ(children.size(), expected.children.size()) << where;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The message grows into a path of child positions behind the source text, such as "/0/1"
        // for the second child of the first child.
        ExpectSameTree(document, children[i], *expected.children[i], where + "/" + std::to_string(i));
    }
}

void ExpectReferenceTree(CXmlDocument& document, const std::u16string& text)
{
    document.Parse(text.c_str());
    const std::unique_ptr<ReferenceElement> expected = ReferenceParse(text);
    ExpectSameTree(document, &document.m_Root, *expected, CString(text).ToUtf8());
}

}  // namespace

TEST(XmlDocument, TreeAgreesWithTheCharacterByCharacterRules)
{
    const std::u16string tricky[] = {
        u"<site><folder name=\"Products\"><page name=\"Index\" url=\"index.html\"/></folder></site>",
        u"> <a>",
        u"< a b=\"1\">< c d=\"2\">",
        u"<a</>x",
        u"<//>",
        u"</a/>",
        u"<a b=\"1\" b=\"2\" c=\"3\"/>",
        u"<a<b c=\"1\">t</a>",
        u"<!-- <x> --><r/>",
        u"<?x?><r a=\"&amp;\">&lt;</r>",
        u"<a>x<b>y</b>z</a>tail",
        u"<a\tb=\"1\"/>",
        u"<a b = \"1\" c='2' d=\"3\">",
        u"<r><>text</></r>",
        u"<r a=\"x",
        u"<r a=>",
        u"<r>one<c/>two</r>",
        u">>><<<",
        u"<a b=\"c>d\" e=\"f\"/>",
    };
    CXmlDocument document;
    for (const std::u16string& text : tricky) {
        ExpectReferenceTree(document, text);
    }
    // Random texts over the characters that matter, parsed into the same document one after
    // another: dense ones, and sparse ones whose long runs make the searches take many steps.
    std::mt19937 random(12);
    // The number is an exclusive limit for the length: 48 gives texts of 0 to 47 characters. In
    // the second alphabet the letters appear twice, so only 6 of its 58 characters are markup or
    // blanks.
    const std::pair<std::u16string_view, std::size_t> alphabets[] = {
        {u"<>/!?=\" \nab", 48},
        {u"<>/=\" abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", 400},
    };
    for (const auto& [alphabet, longest] : alphabets) {
        // Stops at the first failing text, so its messages aren't buried under those of later
        // rounds. The generator has a fixed seed, so a failing text comes up again in the next
        // run.
        for (int round = 0; round < 3000 && !::testing::Test::HasFailure(); ++round) {
            std::u16string text(random() % longest, u' ');
            for (char16_t& c : text) {
                c = alphabet[random() % alphabet.size()];
            }
            ExpectReferenceTree(document, text);
        }
    }
}

TEST(XmlDocument, AttributesOfOneElementAccumulateAndOutliveTheirText)
{
    CXmlElement element;
    {
        CString first = u"a=\"1\" b=\"2\"";
        element.ParseAttributes(first);
        // Overwrites the text that was just parsed. If the element only pointed into it, b would
        // no longer be "2".
        first = u"a=\"9\" b=\"9\"";
        CString second = u"c=\"3\" a=\"4\"";
        // A second call adds to the attributes already there: c is new and a is replaced, which
        // makes three names in all.
        element.ParseAttributes(second);
    }
    EXPECT_EQ(element.m_Attributes.GetCount(), 3);
    EXPECT_EQ(element.GetAttribute(u"a"), CString(u"4"));
    EXPECT_EQ(element.GetAttribute(u"b"), CString(u"2"));
    EXPECT_EQ(element.GetAttribute(u"c"), CString(u"3"));
}

TEST(XmlDocument, ManyAttributesInOneTagKeepTheLastOfEachName)
{
    std::u16string text = u"<r ";
    constexpr int names = 5000;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < names; ++i) {
            // Round 0 gives n0 the value 0 and round 1 gives it 5000; n4999 ends at 9999. The map
            // must therefore hold 5000 names with the values of the second round.
            const std::string pair = "n" + std::to_string(i) + "=\"" + std::to_string(round * names + i) + "\" ";
            text += std::u16string(pair.begin(), pair.end());
        }
    }
    text += u"/>";
    CXmlDocument document;
    document.Parse(text.c_str());
    EXPECT_EQ(document.m_Root.m_Attributes.GetCount(), names);
    EXPECT_EQ(document.m_Root.GetAttribute(u"n0"), CString(u"5000"));
    EXPECT_EQ(document.m_Root.GetAttribute(u"n4999"), CString(u"9999"));
}

// Names too long to be kept inside a string, parsed or set by a caller, are freed with the tree
// (the sanitizer build reports any that are not).
TEST(XmlDocument, LongNamesAreFreedWhenTheTreeIsReplaced)
{
    CXmlDocument document;
    document.Parse(
        u"<a-root-element-name><a-long-folder-name><a-long-page-name/></a-long-folder-name><p/></a-root-element-name>");
    std::vector<CXmlElement*> top = Children(document, &document.m_Root);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0]->m_Name, CString(u"a-long-folder-name"));
    // This element was parsed with the one-letter name "p", so the long text is given to it only
    // after the tree was built. The parse below ends the life of these elements, and the pointers
    // in top must not be used after it.
    top[1]->m_Name = u"a name that a caller set, longer than any short string";
    OnlyChild(document, top[0])->m_Name.MakeUpper();
    document.Parse(u"<site><another-long-name/></site>");
    EXPECT_EQ(OnlyChild(document, &document.m_Root)->m_Name, CString(u"another-long-name"));
    CXmlElement* child = OnlyChild(document, &document.m_Root);
    child->m_Name = u"set again before the document goes, with a long text";
}
