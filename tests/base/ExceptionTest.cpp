/*
 * Covers how exceptions are thrown, described and released. They travel as pointers to a common
 * base class, so a test catches one with Caught, checks its class with IsKindOf, reads the details
 * and calls Delete. Delete has to cope with objects made with new, shared static ones and locals.
 * The remaining tests cover message truncation and the mapping from errno values to file error
 * causes.
 */
#include "base/CArchiveException.h"
#include "base/CFileException.h"
#include "base/CInvalidArgException.h"
#include "base/CMemoryException.h"
#include "base/COleException.h"
#include "base/CResourceException.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

// Copies the text, so a message returned as a temporary can still be compared and searched.
std::u16string Text(const CString& s)
{
    return std::u16string(s.View());
}

// Runs the callable and hands over the pointer it threw, which the caller then has to Delete. If
// nothing is thrown the result is null, and the callers here use it without a check of their own.
template <class Throw>
CException* Caught(Throw raise)
{
    try {
        raise();
    } catch (CException* e) {
        return e;
    }
    return nullptr;
}

TEST(Exceptions, ThrowHelpersCarryTheirDetails)
{
    CException* e = Caught([] { AfxThrowArchiveException(CArchiveException::endOfFile, u"site.vdp"); });
    // Has to hold before the cast below, since static_cast does not check the class itself.
    ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CArchiveException)));
    auto* archive = static_cast<CArchiveException*>(e);
    EXPECT_EQ(archive->m_cause, CArchiveException::endOfFile);
    EXPECT_EQ(Text(archive->m_strFileName), u"site.vdp");
    EXPECT_EQ(Text(e->ReportText()), u"Unexpected end of the archive (file 'site.vdp').");
    e->Delete();

    e = Caught([] { AfxThrowFileException(CFileException::fileNotFound, ENOENT, u"C:\\x.css"); });
    ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
    auto* file = static_cast<CFileException*>(e);
    EXPECT_EQ(file->m_cause, CFileException::fileNotFound);
    EXPECT_EQ(file->m_lOsError, ENOENT);
    // Only the quoted path is looked for, so the rest of the wording may change without breaking
    // the test.
    EXPECT_NE(Text(e->ReportText()).find(u"'C:\\x.css'"), std::u16string::npos);
    e->Delete();

    // The status is above 0x7FFFFFFF and becomes negative as a LONG, yet the message must show all
    // eight hex digits.
    e = Caught([] { AfxThrowOleException(static_cast<LONG>(0x80004005)); });
    ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(COleException)));
    EXPECT_EQ(static_cast<COleException*>(e)->m_sc, static_cast<LONG>(0x80004005));
    EXPECT_EQ(Text(e->ReportText()), u"A COM operation failed with status 0x80004005.");
    e->Delete();
}

TEST(Exceptions, SimpleExceptionsAreSharedStaticObjects)
{
    CException* first = Caught([] { AfxThrowMemoryException(); });
    first->Delete();
    CException* second = Caught([] { AfxThrowMemoryException(); });
    // Only the addresses are compared: a second throw after Delete yields the very same object.
    EXPECT_EQ(first, second) << "Delete() leaves the static object alive";
    EXPECT_TRUE(second->IsKindOf(RUNTIME_CLASS(CMemoryException)));
    second->Delete();

    CException* invalid = Caught([] { AfxThrowInvalidArgException(); });
    EXPECT_TRUE(invalid->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
    EXPECT_FALSE(invalid->IsKindOf(RUNTIME_CLASS(CMemoryException)));
    invalid->Delete();
    CException* resource = Caught([] { AfxThrowResourceException(); });
    EXPECT_TRUE(resource->IsKindOf(RUNTIME_CLASS(CResourceException)));
    resource->Delete();
}

TEST(Exceptions, DeleteLeavesExceptionsNotMadeWithNew)
{
    CFileException local(CFileException::badPath);
    local.Delete();  // would free a stack object if it did not check
    EXPECT_EQ(local.m_cause, CFileException::badPath);
}

TEST(Exceptions, GetErrorMessageCutsToTheBuffer)
{
    const CArchiveException e(CArchiveException::badFormat);
    // The question marks reveal any write beyond the permitted size, and 99 shows whether help is
    // set. A size of 0 touches nothing and returns false. A size of 5 leaves room for four
    // characters and the zero, giving "The " and an untouched buffer[5].
    WCHAR buffer[8] = {u'?', u'?', u'?', u'?', u'?', u'?', u'?', u'?'};
    UINT help = 99;
    EXPECT_FALSE(e.GetErrorMessage(buffer, 0, &help));
    EXPECT_EQ(buffer[0], u'?');
    EXPECT_TRUE(e.GetErrorMessage(buffer, 5, &help));
    EXPECT_EQ(std::u16string(buffer), u"The ");
    EXPECT_EQ(help, 0u);
    EXPECT_EQ(buffer[5], u'?');
}

TEST(Exceptions, SystemErrorsMapToFileCauses)
{
    // Several errors may share a cause, as EACCES and EISDIR do, and EXDEV, which has no cause of
    // its own, falls back to the generic one.
    const std::pair<int, int> cases[] = {
        {ENOENT, CFileException::fileNotFound},     {ENOTDIR, CFileException::badPath},
        {EACCES, CFileException::accessDenied},     {EISDIR, CFileException::accessDenied},
        {EMFILE, CFileException::tooManyOpenFiles}, {ENOSPC, CFileException::diskFull},
        {ESPIPE, CFileException::badSeek},          {EIO, CFileException::hardIO},
        {EXDEV, CFileException::genericException},
    };
    for (const auto& [error, cause] : cases)
        EXPECT_EQ(CFileException::ErrnoToException(error), cause) << "errno " << error;
}

}  // namespace
