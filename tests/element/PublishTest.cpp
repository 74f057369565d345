/*
 * Covers what the element tells its host when a site is published: the resource files and font
 * families it adds to the host's lists, and the sub-folder it picks for a file. SetPublishFolders
 * hands over a table of "extension|folder" entries, GetPublishSubFolder looks a file name up in
 * it, and PrepareImagesFolder also makes the folder on disk. The DriveRoot fixture sends
 * drive-letter paths to a temporary folder through an environment variable, so the folder tests
 * depend on its SetUp.
 */
#include "ElementTestSupport.h"

#include "element/Utilities.h"

#include "base/CStringArray.h"

#include <cstdlib>
#include <filesystem>

namespace {

std::vector<std::string> Texts(const CStringArray& list)
{
    std::vector<std::string> texts;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        texts.push_back(list[i].ToUtf8());
    }
    return texts;
}

void Fill(CStringArray& list, std::initializer_list<const WCHAR*> texts)
{
    for (const WCHAR* text : texts) {
        list.Add(text);
    }
}

// A folder of its own under the system's temporary folder, removed afterwards; paths that
// begin with a drive letter land in it.
class DriveRoot : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = std::filesystem::temp_directory_path() /
                 ("vendrel-element-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left behind, since EntryCount must start from
        // zero.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
        // The variable has to be set before the test body uses a path with a drive letter; the
        // final 1 overwrites any value already there.
        setenv("VENDREL_DRIVE_ROOT", m_root.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("VENDREL_DRIVE_ROOT");
        std::filesystem::remove_all(m_root);
    }
    bool Exists(const char* relative) const { return std::filesystem::is_directory(m_root / relative); }
    std::size_t EntryCount() const
    {
        // Counts files and folders at every depth by walking to the default-constructed iterator,
        // which marks the end; the root itself is not counted.
        return static_cast<std::size_t>(std::distance(std::filesystem::recursive_directory_iterator(m_root),
                                                      std::filesystem::recursive_directory_iterator()));
    }

    std::filesystem::path m_root;
};

}  // namespace

TEST(PublishLists, DefaultElementNeedsTheScriptTheIconFontAndArial)
{
    TestElement element;
    CStringArray files;
    element.IncludeResource(files);
    EXPECT_EQ(Texts(files), (std::vector<std::string>{"jquery-1.11.1.min.js", "fontawesome-webfont.ttf"}));
    CStringArray fonts;
    element.IncludeFonts(fonts);
    // The text styles share Arial by default, yet the family is listed once.
    EXPECT_EQ(Texts(fonts), (std::vector<std::string>{"Arial"}));
}

TEST(PublishLists, ResourcesAreAddedOnceAndAfterTheHostsOwn)
{
    TestElement element;
    CStringArray files;
    // The script is already in the host's list, so the first call adds only the font, behind the
    // existing entries, and the second call adds nothing.
    Fill(files, {u"site.css", u"jquery-1.11.1.min.js"});
    element.IncludeResource(files);
    element.IncludeResource(files);
    EXPECT_EQ(Texts(files), (std::vector<std::string>{"site.css", "jquery-1.11.1.min.js", "fontawesome-webfont.ttf"}));
}

TEST(PublishLists, TheIconFontFollowsAnyPanelWithAnIcon)
{
    TestElement element;
    element.m_Panels[0].m_Icon.Empty();
    element.m_Panels[1].m_Icon.Empty();
    CStringArray files;
    element.IncludeResource(files);
    // The third panel still has its icon, which is enough to keep the font beside the script.
    EXPECT_EQ(files.GetSize(), 2);
    element.m_Panels[2].m_Icon.Empty();
    CStringArray withoutIcons;
    element.IncludeResource(withoutIcons);
    EXPECT_EQ(Texts(withoutIcons), (std::vector<std::string>{"jquery-1.11.1.min.js"}));
    element.m_Panels.RemoveAll();
    CStringArray withoutPanels;
    element.IncludeResource(withoutPanels);
    EXPECT_EQ(Texts(withoutPanels), (std::vector<std::string>{"jquery-1.11.1.min.js"}));
}

TEST(PublishLists, FontsComeInStyleOrderComparedExactly)
{
    TestElement element;
    element.m_TitleStyle.m_FontFamily = u"Arial";
    element.m_ButtonStyle.m_FontFamily = u"arial";
    element.m_DateStyle.m_FontFamily = u"Verdana";
    element.m_DescriptionStyle.m_FontFamily = u"Georgia";
    CStringArray fonts;
    Fill(fonts, {u"Verdana"});
    element.IncludeFonts(fonts);
    // Verdana is already present and is not repeated, while arial differs from Arial in case alone
    // and gets an entry of its own.
    EXPECT_EQ(Texts(fonts), (std::vector<std::string>{"Verdana", "Arial", "arial", "Georgia"}));
}

TEST(PublishLists, TheDescriptionFamilyIsIncludedAsTheStyleSheetNamesIt)
{
    TestElement element;
    element.m_DescriptionStyle.m_FontFamily = u"Times New Roman";
    // An empty family is not filtered out: it appears in the list as an empty entry, between Arial
    // and the description's family.
    element.m_DateStyle.m_FontFamily = u"";
    CStringArray fonts;
    element.IncludeFonts(fonts);
    EXPECT_EQ(Texts(fonts), (std::vector<std::string>{"Arial", "", "Times New Roman"}));
}

TEST(PublishFolders, LookupLowerCasesTheTableAndTakesTheLastMatch)
{
    // The table member only refers to its strings; they live as long as the cases array that is
    // initialised with them, so a Case must not be kept beyond it.
    struct Case {
        std::initializer_list<const WCHAR*> table;
        const WCHAR* fileName;
        const char* folder;
    };
    // Only the text after the last dot of the file's own name counts: backup.tar.gz looks up gz,
    // "name." looks up an empty extension, and the dot in dir.jpg\file belongs to a folder. A
    // later match wins even when it names no folder, so "jpg|images" followed by a bare "jpg"
    // gives an empty result. Text after a second bar is dropped.
    const Case cases[] = {
        {{u"JPG|Images", u"png|img"}, u"C:\\Photos\\Trip.Jpg", "images"},
        {{u"jpg|images", u"jpg|pictures"}, u"a.jpg", "pictures"},
        {{u"jpg|images", u"jpg"}, u"a.jpg", ""},
        {{u"gz|archives", u"tar|tapes"}, u"backup.tar.gz", "archives"},
        {{u"|dotted", u"x|other"}, u"name.", "dotted"},
        {{u"jpg|images|ignored"}, u"/a/b.jpg", "images"},
        {{u"jpg|images"}, u"noextension", ""},
        {{u"jpg|images"}, u"dir.jpg\\file", ""},
        {{}, u"a.jpg", ""},
    };
    for (const Case& c : cases) {
        TestElement element;
        CStringArray table;
        Fill(table, c.table);
        element.SetPublishFolders(table);
        EXPECT_EQ(element.GetPublishSubFolder(c.fileName).ToUtf8(), c.folder) << CString(c.fileName).ToUtf8();
    }
}

TEST(PublishFolders, TheElementKeepsItsOwnLowerCasedCopy)
{
    TestElement element;
    CStringArray table;
    Fill(table, {u"JPG|Images", u"png|img"});
    element.SetPublishFolders(table);
    // Looking a file up before the check means the lower-casing may take place in either call; the
    // host's own table must keep its capitals in both cases.
    element.GetPublishSubFolder(u"x.png");
    EXPECT_EQ(Texts(element.m_PublishFolders), (std::vector<std::string>{"jpg|images", "png|img"}));
    EXPECT_EQ(Texts(table), (std::vector<std::string>{"JPG|Images", "png|img"}));
    CStringArray second;
    Fill(second, {u"gif|anim"});
    // A second table replaces the first instead of being added to it.
    element.SetPublishFolders(second);
    EXPECT_EQ(Texts(element.m_PublishFolders), (std::vector<std::string>{"gif|anim"}));
}

TEST_F(DriveRoot, PrepareImagesFolderCreatesTheSubFolderUnderTheRoot)
{
    TestElement element;
    CStringArray table;
    Fill(table, {u"jpg|images", u"svg|media\\vector"});
    element.SetPublishFolders(table);
    // No entry matches txt, so the result is empty, but the root folder is still created and is
    // the single entry counted below.
    EXPECT_EQ(element.PrepareImagesFolder(u"C:\\Site\\", u"a.txt"), CString());
    EXPECT_TRUE(Exists("Site"));
    EXPECT_EQ(EntryCount(), 1u);
    // The returned sub-folder ends in a backslash, ready for a file name to be appended.
    EXPECT_EQ(element.PrepareImagesFolder(u"C:\\Site\\", u"photo.JPG"), CString(u"images\\"));
    EXPECT_TRUE(Exists("Site/images"));
    EXPECT_EQ(element.PrepareImagesFolder(u"C:\\Site\\", u"logo.svg"), CString(u"media\\vector\\"));
    EXPECT_TRUE(Exists("Site/media/vector"));
}

TEST_F(DriveRoot, CreateFolderPathMakesEveryLevelAndReportsTheLast)
{
    EXPECT_TRUE(CreateFolderPath(u"C:\\one\\two\\three"));
    EXPECT_TRUE(Exists("one/two/three"));
    // The result tells whether the last level was newly made, so repeating the call gives false
    // although the path exists.
    EXPECT_FALSE(CreateFolderPath(u"C:\\one\\two\\three"));
    // After a trailing backslash the last level is an empty name, so the result is false even
    // though four has been created.
    EXPECT_FALSE(CreateFolderPath(u"C:\\one\\four\\"));
    EXPECT_TRUE(Exists("one/four"));
    // A forward slash is no separator: the missing folder before it is not made.
    EXPECT_FALSE(CreateFolderPath(u"C:\\five/six"));
    EXPECT_FALSE(Exists("five"));
}

TEST_F(DriveRoot, CreateFolderPathWithoutBackslashesMakesOneRelativeFolder)
{
    const std::filesystem::path before = std::filesystem::current_path();
    // The current folder belongs to the whole process, so it is put back before the checks and
    // before TearDown deletes the folder it points to.
    std::filesystem::current_path(m_root);
    EXPECT_TRUE(CreateFolderPath(u"single"));
    std::filesystem::current_path(before);
    EXPECT_TRUE(Exists("single"));
    EXPECT_EQ(EntryCount(), 1u);
}
