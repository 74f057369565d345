#include "ArchiveBytes.h"
#include "ScopedEnvironment.h"

#include "base/CFile.h"
#include "base/CStringArray.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Bytes Utf16Bytes(const std::u16string& text)
{
    Bytes bytes;
    for (char16_t ch : text) {
        bytes.push_back(static_cast<BYTE>(ch & 0xFF));
        bytes.push_back(static_cast<BYTE>(ch >> 8));
    }
    return bytes;
}

CString Loaded(const Bytes& bytes)
{
    LoadingArchive ar(bytes);
    CString text;
    *ar >> text;
    EXPECT_EQ(ar->GetBytesRemaining(), 0u) << "the string should use up its bytes";
    return text;
}

std::u16string Text(const CString& s)
{
    return std::u16string(s.View());
}

TEST(ArchiveIntegers, AreLittleEndian)
{
    const Bytes bytes = StoredBytes([](CArchive& ar) {
        ar << -2 << static_cast<DWORD>(RGB(0xAF, 0xDC, 0xF8)) << static_cast<WORD>(0x1234) << static_cast<BYTE>(0x56)
           << static_cast<LONGLONG>(-3) << true;
    });
    EXPECT_EQ(bytes, (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xAF, 0xDC, 0xF8, 0x00, 0x34, 0x12,
                            0x56, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}));

    LoadingArchive ar(bytes);
    int i = 0;
    DWORD colour = 0;
    WORD w = 0;
    BYTE b = 0;
    LONGLONG ll = 0;
    bool flag = false;
    *ar >> i >> colour >> w >> b >> ll >> flag;
    EXPECT_EQ(i, -2);
    EXPECT_EQ(colour, 0x00F8DCAFu);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(b, 0x56);
    EXPECT_EQ(ll, -3);
    EXPECT_TRUE(flag);
}

TEST(ArchiveIntegers, FloatingPointRoundTrips)
{
    const Bytes bytes = StoredBytes([](CArchive& ar) { ar << 1.5f << -0.1; });
    ASSERT_EQ(bytes.size(), 12u);
    LoadingArchive ar(bytes);
    float f = 0;
    double d = 0;
    *ar >> f >> d;
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -0.1);
}

TEST(ArchiveStrings, EmptyAndOneCharacter)
{
    EXPECT_EQ(StoredBytes([](CArchive& ar) { ar << CString(); }), (Bytes{0xFF, 0xFE, 0xFF, 0x00}));
    EXPECT_EQ(StoredBytes([](CArchive& ar) { ar << CString(u"$"); }), (Bytes{0xFF, 0xFE, 0xFF, 0x01, 0x24, 0x00}));
    EXPECT_EQ(StoredBytes([](CArchive& ar) { ar << u"$"; }), (Bytes{0xFF, 0xFE, 0xFF, 0x01, 0x24, 0x00}));
}

struct LengthForm {
    int length;
    Bytes lengthBytes;  // after the Unicode mark FF FE FF
};

class ArchiveStringLength : public testing::TestWithParam<LengthForm> {};

TEST_P(ArchiveStringLength, UsesTheShortestFormAndReadsBack)
{
    const LengthForm& form = GetParam();
    std::u16string text;
    for (int i = 0; i < form.length; ++i)
        text.push_back(static_cast<char16_t>(u'A' + i % 26 + (i % 7 == 0 ? 0x100 : 0)));
    const Bytes bytes = StoredBytes([&](CArchive& ar) { ar << CString(text); });
    const Bytes expected = Concat({{0xFF, 0xFE, 0xFF}, form.lengthBytes, Utf16Bytes(text)});
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(Text(Loaded(bytes)), text);
}

INSTANTIATE_TEST_SUITE_P(Forms, ArchiveStringLength,
                         testing::Values(LengthForm{254, {0xFE}}, LengthForm{255, {0xFF, 0xFF, 0x00}},
                                         LengthForm{300, {0xFF, 0x2C, 0x01}}, LengthForm{0xFFFD, {0xFF, 0xFD, 0xFF}},
                                         LengthForm{0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
                                         LengthForm{0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}}));

struct StoredString {
    const char* name;
    Bytes bytes;
    std::u16string text;
};

class ArchiveStringRead : public testing::TestWithParam<StoredString> {};

TEST_P(ArchiveStringRead, AcceptsEveryForm)
{
    EXPECT_EQ(Text(Loaded(GetParam().bytes)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ArchiveStringRead,
    testing::Values(
        StoredString{"Ansi1ByteLength", {0x03, 'a', 0xE9, 0x80}, u"a\u00E9\u20AC"},
        StoredString{"Ansi16BitLength", {0xFF, 0x03, 0x00, 'a', 0xE9, 0x80}, u"a\u00E9\u20AC"},
        StoredString{"Ansi32BitLength", {0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 0xE9, 'z'}, u"\u00E9z"},
        StoredString{
            "Ansi64BitLength", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0, 'q'}, u"q"},
        StoredString{"AnsiEmpty", {0x00}, u""}, StoredString{"AnsiStopsAtZeroByte", {0x03, 'a', 0x00, 'b'}, u"a"},
        StoredString{"UnicodeKeepsZero", {0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00, 0x00, 0x00}, std::u16string(u"a\0", 2)},
        StoredString{"Unicode16BitLength", {0xFF, 0xFE, 0xFF, 0xFF, 0x01, 0x00, 0xAC, 0x20}, u"\u20AC"},
        StoredString{"Unicode64BitLength",
                     {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0, 'x', 0},
                     u"x"}),
    [](const testing::TestParamInfo<StoredString>& param) { return std::string(param.param.name); });

// 8-bit text follows the code-page setting; a setting that converts nothing fails the load
// instead of reading the text as empty.
TEST(ArchiveStringRead, EightBitTextFollowsTheCodePageSetting)
{
    const Bytes cyrillic = {0x02, 0xC0, 0xFF};
    {
        basetest::ScopedVariable ansi("VENDREL_ANSI_CODEPAGE", "1251");
        EXPECT_EQ(Text(Loaded(cyrillic)), u"\u0410\u044f");
    }
    basetest::ScopedVariable ansi("VENDREL_ANSI_CODEPAGE", "4321");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Text(Loaded({0x00})), u"");
    LoadingArchive ar(cyrillic);
    CString text;
    EXPECT_EQ(ArchiveCause([&] { *ar >> text; }), CArchiveException::genericException);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("VENDREL_ANSI_CODEPAGE=\"4321\""), std::string::npos);
}

struct CountForm {
    DWORD_PTR count;
    Bytes bytes;
};

class ArchiveCount : public testing::TestWithParam<CountForm> {};

TEST_P(ArchiveCount, WritesItsFormAndReadsBack)
{
    const CountForm& form = GetParam();
    const Bytes bytes = StoredBytes([&](CArchive& ar) { ar.WriteCount(form.count); });
    EXPECT_EQ(bytes, form.bytes);
    LoadingArchive ar(bytes);
    EXPECT_EQ(ar->ReadCount(), form.count);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ArchiveCount,
    testing::Values(CountForm{0, {0x00, 0x00}}, CountForm{3, {0x03, 0x00}}, CountForm{0xFFFE, {0xFE, 0xFF}},
                    CountForm{0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
                    CountForm{0x10000, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
                    CountForm{0xFFFFFFFE, {0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}},
                    CountForm{0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}}));

// A record mixing every kind of item, read back in the same order.
void StoreMixed(CArchive& ar)
{
    ar << 7 << CString(u"h\u00E9llo") << static_cast<WORD>(9);
    ar.WriteCount(0x12345);
    ar << CString(300, u'x') << static_cast<LONGLONG>(1);
}

void LoadMixed(CArchive& ar)
{
    int i = 0;
    CString a;
    CString b;
    WORD w = 0;
    LONGLONG ll = 0;
    ar >> i >> a >> w;
    EXPECT_EQ(ar.ReadCount(), 0x12345u);
    ar >> b >> ll;
}

TEST(ArchiveShortData, EveryCutPointRaisesEndOfFile)
{
    const Bytes whole = StoredBytes(StoreMixed);
    EXPECT_EQ(ArchiveCause([&] {
                  LoadingArchive ar(whole);
                  LoadMixed(*ar);
              }),
              -1);
    for (int bufSize : {16, 4096}) {
        for (std::size_t cut = 0; cut < whole.size(); ++cut) {
            const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
            EXPECT_EQ(ArchiveCause([&] {
                          LoadingArchive ar(part, bufSize);
                          LoadMixed(*ar);
                      }),
                      CArchiveException::endOfFile)
                << "cut at " << cut << " of " << whole.size() << ", buffer " << bufSize;
        }
    }
}

TEST(ArchiveShortData, LengthsFarBeyondTheDataAreBadFormat)
{
    const Bytes cases[] = {
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // 2^31-1 characters
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
         0x7F},                                           // 64-bit length
        {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x10, 'a'},  // 8-bit, 2^28 bytes
    };
    for (const Bytes& bytes : cases) {
        EXPECT_EQ(ArchiveCause([&] {
                      LoadingArchive ar(bytes);
                      CString s;
                      *ar >> s;
                  }),
                  CArchiveException::badFormat);
    }
}

TEST(ArchiveShortData, SmallShortfallsReadToTheEnd)
{
    struct Case {
        Bytes bytes;
        int cause;
    };
    const Case cases[] = {
        {{0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b', 0}, CArchiveException::endOfFile},
        {{0xFF, 0xFE, 0xFF, 0xFF, 0x00, 0x80}, CArchiveException::endOfFile},        // 0x8000 characters: 64 KiB
        {{0xFF, 0xFE, 0xFF, 0xFF, 0x01, 0x80}, CArchiveException::badFormat},        // one more
        {{0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}, CArchiveException::endOfFile},  // 64 KiB of 8-bit text
        {{0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x01, 0x00}, CArchiveException::badFormat},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArchiveCause([&] {
                      LoadingArchive ar(c.bytes);
                      CString s;
                      *ar >> s;
                  }),
                  c.cause);
}

TEST(ArchiveShortData, CheckCountAgainstRemainingBytes)
{
    LoadingArchive ar(Bytes(10, 0));
    ar->CheckCount(5, 2);
    ar->CheckCount(CArchive::kSmallItemBytes / 2, 2);
    ar->CheckCount(0xFFFFFFFFFFFFFFFFull, 0);
    EXPECT_EQ(ArchiveCause([&] { ar->CheckCount(CArchive::kSmallItemBytes / 2 + 1, 2); }),
              CArchiveException::badFormat);
    EXPECT_EQ(ArchiveCause([&] { ar->CheckCount(0xFFFFFFFFFFFFFFFFull, 1); }), CArchiveException::badFormat);

    Bytes big(CArchive::kSmallItemBytes * 3, 0);
    LoadingArchive large(big);
    large->CheckCount(CArchive::kSmallItemBytes * 3, 1);
    EXPECT_EQ(ArchiveCause([&] { large->CheckCount(CArchive::kSmallItemBytes * 3 + 1, 1); }),
              CArchiveException::badFormat);
}

TEST(ArchiveDirection, MisuseRaisesReadOnlyOrWriteOnly)
{
    LoadingArchive loading(Bytes{1, 2, 3, 4});
    EXPECT_EQ(ArchiveCause([&] { *loading << 1; }), CArchiveException::readOnly);
    EXPECT_EQ(ArchiveCause([&] { *loading << CString(u"x"); }), CArchiveException::readOnly);
    EXPECT_EQ(ArchiveCause([&] { loading->WriteCount(1); }), CArchiveException::readOnly);
    EXPECT_EQ(ArchiveCause([&] {
                  BYTE b = 0;
                  loading->Write(&b, 1);
              }),
              CArchiveException::readOnly);

    CMemFile file;
    CArchive storing(&file, CArchive::store);
    EXPECT_EQ(ArchiveCause([&] {
                  int i = 0;
                  storing >> i;
              }),
              CArchiveException::writeOnly);
    EXPECT_EQ(ArchiveCause([&] {
                  CString s;
                  storing >> s;
              }),
              CArchiveException::writeOnly);
    EXPECT_EQ(ArchiveCause([&] { storing.ReadCount(); }), CArchiveException::writeOnly);
    EXPECT_EQ(ArchiveCause([&] {
                  BYTE b = 0;
                  storing.Read(&b, 1);
              }),
              CArchiveException::writeOnly);
}

TEST(ArchiveBuffering, RemainingBytesAndGivingBackUnreadOnes)
{
    CMemFile file;
    file.Write("0123456789", 10);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.GetBytesRemaining(), 10u);
    BYTE b = 0;
    ar >> b;
    EXPECT_EQ(b, '0');
    EXPECT_EQ(ar.GetBytesRemaining(), 9u);
    char two[2] = {};
    EXPECT_EQ(ar.Read(two, 2), 2u);
    EXPECT_EQ(ar.GetBytesRemaining(), 7u);
    ar.Close();
    EXPECT_EQ(file.GetPosition(), 3u) << "closing a loading archive leaves the file after what it used";
}

TEST(ArchiveBuffering, LargeTransfersPassTheBuffer)
{
    Bytes big(10000);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<BYTE>(i * 7);
    const Bytes stored = StoredBytes([&](CArchive& ar) {
        ar << static_cast<BYTE>(1);
        ar.Write(big.data(), static_cast<UINT>(big.size()));
        ar << static_cast<BYTE>(2);
    });
    ASSERT_EQ(stored.size(), big.size() + 2);
    LoadingArchive ar(stored, 64);
    BYTE first = 0;
    BYTE last = 0;
    Bytes middle(big.size());
    *ar >> first;
    ar->EnsureRead(middle.data(), static_cast<UINT>(middle.size()));
    *ar >> last;
    EXPECT_EQ(first, 1);
    EXPECT_EQ(middle, big);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(ar->Read(&last, 1), 0u);
    EXPECT_EQ(ArchiveCause([&] { ar->EnsureRead(&last, 1); }), CArchiveException::endOfFile);
}

// Strings read whole from the buffer and strings that cross its end or start at an odd byte
// read the same: each replaces the string's old, longer text.
TEST(ArchiveBuffering, StringsAtEveryOffsetAndAcrossTheBufferEnd)
{
    const std::vector<std::u16string> texts = {
        u"", u"a", u"Feature 1", std::u16string(20, u'x'), std::u16string(40, u'y'), std::u16string(300, u'z')};
    for (const bool oddStart : {false, true}) {
        const Bytes stored = StoredBytes([&](CArchive& ar) {
            if (oddStart)
                ar << static_cast<BYTE>(7);
            for (int round = 0; round < 5; ++round) {
                for (const std::u16string& text : texts)
                    ar << CString(text);
            }
        });
        LoadingArchive ar(stored, 64);
        if (oddStart) {
            BYTE b = 0;
            *ar >> b;
        }
        for (int round = 0; round < 5; ++round) {
            for (const std::u16string& text : texts) {
                CString loaded(std::u16string(500, u'!'));
                *ar >> loaded;
                EXPECT_EQ(Text(loaded), text) << "odd start " << oddStart << ", round " << round;
            }
        }
        EXPECT_EQ(ar->GetBytesRemaining(), 0u);
    }
}

TEST(ArchiveBuffering, FileThatCannotTellItsLengthHasUnlimitedRemainingBytes)
{
    CFile device(u"/dev/zero", CFile::modeRead);
    CArchive ar(&device, CArchive::load);
    EXPECT_EQ(ar.GetBytesRemaining(), ~0ull);
}

TEST(ArchiveTextLines, WriteStringAndReadString)
{
    const Bytes bytes = StoredBytes([](CArchive& ar) { ar.WriteString(u"one\r\ntwo\nlast"); });
    EXPECT_EQ(bytes.size(), 13u * 2);
    LoadingArchive ar(bytes);
    CString line;
    ASSERT_TRUE(ar->ReadString(line));
    EXPECT_EQ(Text(line), u"one");
    ASSERT_TRUE(ar->ReadString(line));
    EXPECT_EQ(Text(line), u"two");
    ASSERT_TRUE(ar->ReadString(line));
    EXPECT_EQ(Text(line), u"last");
    EXPECT_FALSE(ar->ReadString(line));
}

TEST(ArchiveObjects, ClassRecordThenReferences)
{
    CStringArray list;
    list.Add(u"a");
    const Bytes bytes = StoredBytes([&](CArchive& ar) { ar << &list << &list << static_cast<CObject*>(nullptr); });
    const Bytes expected = Concat({{0xFF, 0xFF, 0x00, 0x00, 0x0C, 0x00},
                                   {'C', 'S', 't', 'r', 'i', 'n', 'g', 'A', 'r', 'r', 'a', 'y'},
                                   {0x01, 0x00, 0xFF, 0xFE, 0xFF, 0x01, 'a', 0x00},
                                   {0x02, 0x00},
                                   {0x00, 0x00}});
    EXPECT_EQ(bytes, expected);

    LoadingArchive ar(bytes);
    CObject* first = ar->ReadObject(RUNTIME_CLASS(CStringArray));
    CObject* second = nullptr;
    CObject* third = &list;
    *ar >> second >> third;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(third, nullptr);
    auto* loaded = static_cast<CStringArray*>(first);
    ASSERT_EQ(loaded->GetSize(), 1);
    EXPECT_EQ(Text(loaded->GetAt(0)), u"a");
    delete first;
}

// A class that reads records of older schemas.
class VersionedNote : public CObject {
    DECLARE_SERIAL(VersionedNote)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << value;
        } else {
            schema = ar.GetObjectSchema();
            ar >> value;
        }
    }
    int value = 0;
    UINT schema = 0;
};
IMPLEMENT_SERIAL(VersionedNote, CObject, VERSIONABLE_SCHEMA | 2)

TEST(ArchiveObjects, VersionableClassSeesTheStoredSchema)
{
    VersionedNote note;
    note.value = 5;
    const Bytes name = {'V', 'e', 'r', 's', 'i', 'o', 'n', 'e', 'd', 'N', 'o', 't', 'e'};
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { ar << &note; }),
              Concat({{0xFF, 0xFF, 0x02, 0x00, 0x0D, 0x00}, name, {0x05, 0x00, 0x00, 0x00}}));

    LoadingArchive ar(Concat({{0xFF, 0xFF, 0x01, 0x00, 0x0D, 0x00}, name, {0x07, 0x00, 0x00, 0x00}}));
    VersionedNote* loaded = nullptr;
    *ar >> loaded;
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->schema, 1u);
    EXPECT_EQ(loaded->value, 7);
    EXPECT_EQ(ar->GetObjectSchema(), static_cast<UINT>(-1));
    delete loaded;
}

TEST(ArchiveObjects, BadTagsAndClasses)
{
    const Bytes unknownClass = {0xFF, 0xFF, 0x00, 0x00, 0x03, 0x00, 'C', 'Q', 'Q'};
    const Bytes wrongSchema = Concat(
        {{0xFF, 0xFF, 0x07, 0x00, 0x0C, 0x00}, {'C', 'S', 't', 'r', 'i', 'n', 'g', 'A', 'r', 'r', 'a', 'y'}});
    const Bytes notSerializable = {0xFF, 0xFF, 0xFF, 0xFF, 0x08, 0x00, 'C', 'M', 'e', 'm', 'F', 'i', 'l', 'e'};
    const Bytes danglingObject = {0x05, 0x00};
    const Bytes danglingClass = {0x01, 0x80};
    EXPECT_EQ(ArchiveCause([&] {
                  LoadingArchive ar(unknownClass);
                  ar->ReadObject(nullptr);
              }),
              CArchiveException::badClass);
    EXPECT_EQ(ArchiveCause([&] {
                  LoadingArchive ar(wrongSchema);
                  ar->ReadObject(nullptr);
              }),
              CArchiveException::badSchema);
    EXPECT_EQ(ArchiveCause([&] {
                  LoadingArchive ar(notSerializable);
                  ar->ReadObject(nullptr);
              }),
              CArchiveException::badClass);
    EXPECT_EQ(ArchiveCause([&] {
                  LoadingArchive ar(danglingObject);
                  ar->ReadObject(nullptr);
              }),
              CArchiveException::badIndex);
    EXPECT_EQ(ArchiveCause([&] {
                  LoadingArchive ar(danglingClass);
                  ar->ReadObject(nullptr);
              }),
              CArchiveException::badIndex);

    CStringArray list;
    const Bytes stored = StoredBytes([&](CArchive& ar) { ar << &list; });
    EXPECT_EQ(ArchiveCause([&] {
                  LoadingArchive ar(stored);
                  ar->ReadObject(RUNTIME_CLASS(CFile));
              }),
              CArchiveException::badClass);
}

}  // namespace
