/*
 * Exercises disk files and memory files through the same read, write, seek and length calls. The
 * disk tests share a fixture that makes a fresh temporary directory before each test and deletes
 * it afterwards, so a test names its files with PathOf and leaves the removal to the fixture. The
 * memory tests cover three kinds of storage: a buffer the file grows itself, a caller's fixed
 * array and a caller's malloc block. Errors arrive as thrown pointers, which each handler checks
 * and then releases with Delete.
 */
#include "base/CFile.h"
#include "base/CMemFile.h"
#include "base/CMemoryException.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Copies the characters out, so gtest compares by content and the result may outlive a temporary
// such as the one PathOf returns.
std::u16string Text(const CString& s)
{
    return std::u16string(s.View());
}

class CFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string pattern = (fs::temp_directory_path() / "cfile-XXXXXX").string();
        std::string buffer = pattern;
        // mkdtemp overwrites the six X characters in place, hence the writable copy. A failed
        // assertion here keeps the test body from running without a directory.
        ASSERT_NE(::mkdtemp(buffer.data()), nullptr);
        m_dir = buffer;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    CString PathOf(const char* name) const { return CString::FromUtf8((m_dir / name).string()); }

    fs::path m_dir;
};

TEST_F(CFileTest, WriteThenReadWithFlagsZero)
{
    {
        CFile out(PathOf("a.bin"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        out.Write("hello world", 11);
        EXPECT_EQ(out.GetPosition(), 11u);
        out.Close();
    }
    CFile in;
    ASSERT_TRUE(in.Open(PathOf("a.bin"), 0));
    EXPECT_EQ(in.GetLength(), 11u);
    // The zero fill also terminates the text: 11 bytes are read into 32, so std::string(buffer)
    // stops right after them.
    char buffer[32] = {};
    EXPECT_EQ(in.Read(buffer, sizeof(buffer)), 11u) << "a short count only at the end";
    EXPECT_EQ(std::string(buffer), "hello world");
    EXPECT_EQ(in.Read(buffer, 1), 0u);
    // Counted back from the end: 11 - 5 = 6, which is where "world" starts.
    EXPECT_EQ(in.Seek(-5, CFile::end), 6u);
    EXPECT_EQ(in.Read(buffer, 5), 5u);
    EXPECT_EQ(std::string(buffer, 5), "world");
    in.SeekToBegin();
    EXPECT_EQ(in.GetPosition(), 0u);
    EXPECT_EQ(in.SeekToEnd(), 11u);
    EXPECT_EQ(Text(in.GetFilePath()), Text(PathOf("a.bin")));
}

TEST_F(CFileTest, CreateTruncatesUnlessNoTruncate)
{
    // Each temporary lasts for one statement, so the next line opens the file anew by its path.
    // The order matters: the last open empties the file, so the one that keeps the 5 bytes has to
    // come before it.
    CFile(PathOf("b.txt"), CFile::modeCreate | CFile::modeWrite).Write("12345", 5);
    EXPECT_EQ(CFile(PathOf("b.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite).GetLength(), 5u);
    EXPECT_EQ(CFile(PathOf("b.txt"), CFile::modeCreate | CFile::modeReadWrite).GetLength(), 0u);

    CFile file(PathOf("c.txt"), CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyNone);
    file.SetLength(100);
    EXPECT_EQ(file.GetLength(), 100u);
    file.Flush();
}

TEST_F(CFileTest, OpenFailuresReportCauseErrorAndName)
{
    struct Case {
        CString path;
        UINT flags;
        int cause;
        LONG osError;
    };
    // The second row shows that modeCreate makes no missing parent folders; the third tries to
    // open the directory itself as a file.
    const Case cases[] = {
        {PathOf("missing.css"), CFile::modeRead, CFileException::fileNotFound, ENOENT},
        {PathOf("no/such/folder/x"), CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound, ENOENT},
        {CString::FromUtf8(m_dir.string()), CFile::modeRead, CFileException::accessDenied, EISDIR},
    };
    for (const Case& c : cases) {
        // Fresh objects for each row, so a cause left over from the row before cannot satisfy the
        // checks. With an error object passed in, Open reports through it and returns false.
        CFileException error;
        CFile file;
        EXPECT_FALSE(file.Open(c.path, c.flags, &error)) << c.path.ToUtf8();
        EXPECT_EQ(error.m_cause, c.cause) << c.path.ToUtf8();
        EXPECT_EQ(error.m_lOsError, c.osError) << c.path.ToUtf8();
        EXPECT_EQ(Text(error.m_strFileName), Text(c.path));
    }

    try {
        // The constructor has no result to return, so the same missing file shows up as an
        // exception here.
        CFile file(PathOf("missing.css"), CFile::modeRead);
        FAIL() << "the constructor should throw";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        e->Delete();
    }
}

TEST_F(CFileTest, BackslashPathsReachTheSameFile)
{
    CFile(PathOf("d.txt"), CFile::modeCreate | CFile::modeWrite).Write("x", 1);
    CString windowsStyle = PathOf("d.txt");
    windowsStyle.Replace(u'/', u'\\');
    CFile file;
    ASSERT_TRUE(file.Open(windowsStyle, CFile::modeRead));
    EXPECT_EQ(file.GetLength(), 1u);
}

TEST_F(CFileTest, SeekBeforeStartAndUseAfterClose)
{
    CFile file(PathOf("e.txt"), CFile::modeCreate | CFile::modeReadWrite);
    try {
        // The position is 0 after opening, so the target would be -1. The same object is then
        // closed to test the write.
        file.Seek(-1, CFile::begin);
        FAIL() << "a seek before the start should throw";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::badSeek);
        e->Delete();
    }
    file.Close();
    try {
        file.Write("x", 1);
        FAIL() << "a closed file should throw";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::invalidFile);
        e->Delete();
    }
}

TEST(CMemFileTest, GrowsWhileWritingAndSeeksLikeAFile)
{
    CMemFile file(16);
    // 100 writes of 10 bytes make 1000, far beyond the 16 passed to the constructor, so the
    // storage has to grow on the way. Going back 10 gives 990, and a read of 20 then finds just 10
    // bytes.
    for (int i = 0; i < 100; ++i)
        file.Write("0123456789", 10);
    EXPECT_EQ(file.GetLength(), 1000u);
    EXPECT_EQ(file.Seek(-10, CFile::current), 990u);
    char buffer[20] = {};
    EXPECT_EQ(file.Read(buffer, 20), 10u);
    EXPECT_EQ(std::string(buffer, 3), "012");

    // Writing past the end leaves zeros in between.
    file.Seek(1005, CFile::begin);
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 1006u);
    file.Seek(1000, CFile::begin);
    EXPECT_EQ(file.Read(buffer, 6), 6u);
    // The explicit length 6 is needed because the expected text starts with zeros, at which a
    // plain literal would end.
    EXPECT_EQ(std::string(buffer, 6), std::string("\0\0\0\0\0z", 6));

    // The position was 1006 after the last read; shrinking pulls it back to the new end, 4. Five
    // before that end would be -1, hence the bad seek below.
    file.SetLength(4);
    EXPECT_EQ(file.GetPosition(), 4u);
    EXPECT_EQ(file.Read(buffer, 1), 0u);
    try {
        file.Seek(-5, CFile::end);
        FAIL() << "a seek before the start should throw";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::badSeek);
        e->Delete();
    }
}

TEST(CMemFileTest, AttachedFixedBufferCannotGrow)
{
    BYTE data[4] = {1, 2, 3, 4};
    // Without a grow size the array counts as content at once, so the length is 4. Overwriting
    // inside it works, but one byte past the end throws.
    CMemFile file(data, sizeof(data));
    EXPECT_EQ(file.GetLength(), 4u);
    file.Write("\x09", 1);
    EXPECT_EQ(data[0], 9) << "the file is the caller's buffer";
    file.SeekToEnd();
    try {
        file.Write("x", 1);
        FAIL() << "a fixed buffer should not grow";
    } catch (CMemoryException* e) {
        e->Delete();
    }
    EXPECT_EQ(file.Detach(), data);
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(CMemFileTest, AttachedGrowableBufferStartsEmptyAndDetachHandsItOver)
{
    // Taken from malloc because the file may have to enlarge the block, and the test later
    // releases the result with free.
    auto* block = static_cast<BYTE*>(std::malloc(8));
    CMemFile file;
    // The third argument, 8, lets the block grow, and the length starts at 0 rather than 8.
    // Writing 12 bytes exceeds the block, so afterwards only the pointer from Detach may be used,
    // not the old one.
    file.Attach(block, 8, 8);
    EXPECT_EQ(file.GetLength(), 0u);
    file.Write("abcdefghijkl", 12);
    EXPECT_EQ(file.GetLength(), 12u);
    BYTE* detached = file.Detach();
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(detached), 12), "abcdefghijkl");
    std::free(detached);
    EXPECT_EQ(file.GetLength(), 0u);
    file.Write("x", 1);
    EXPECT_EQ(file.GetLength(), 1u);
}

}  // namespace
