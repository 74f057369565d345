/*
 * Pins down the stored form of CProduct and CFontStyle byte by byte. StoredBytes turns an object
 * into a record that is compared with bytes assembled by hand, and LoadBytes feeds records, some
 * of them altered or in older string forms, back into objects that are then compared field by
 * field. The last tests cover creating both classes by name and the order of their virtual
 * operations.
 */
#include "ElementTestSupport.h"

#include "element/CFontStyle.h"
#include "element/CProduct.h"

#include "base/CObject.h"

#include <memory>

namespace {

// Three marker bytes announce a string of 16-bit characters, and the fourth is its length in
// characters, here zero.
const Bytes emptyString = {0xFF, 0xFE, 0xFF, 0x00};

void PutEmptyStrings(Bytes& bytes, int count)
{
    for (int i = 0; i < count; ++i) {
        bytes.insert(bytes.end(), emptyString.begin(), emptyString.end());
    }
}

// A panel record by hand: version, the eight strings as given (raw bytes), colours, features.
Bytes PanelRecord(std::uint32_t version, const Bytes& strings)
{
    Bytes bytes;
    PutInt(bytes, version);
    bytes.insert(bytes.end(), strings.begin(), strings.end());
    // Both colours are those of a newly made CProduct, so a record built here equals a stored
    // panel only while its colours are untouched.
    PutInt(bytes, 0x00FFFFFF);
    PutInt(bytes, 0x00885A26);
    // The feature list is a 16-bit count followed by its strings; two zero bytes are an empty
    // list.
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

// No two fields share a value, so a pair swapped between storing and loading shows up in
// ExpectSamePanel.
CProduct FilledPanel()
{
    CProduct panel;
    panel.m_Title = u"T";
    panel.m_Description = u"D\r\nE";
    panel.m_Date = u"1/2";
    panel.m_Icon = u"apple";
    panel.m_ButtonText = u"Go";
    panel.m_Url = u"u.html";
    panel.m_Color = 0x00010203;
    panel.m_IconColor = 0x00040506;
    panel.m_Spare1 = u"s1";
    panel.m_Spare2 = u"s2";
    panel.m_Features.Add(u"f1");
    panel.m_Features.Add(u"f2");
    return panel;
}

void ExpectSamePanel(const CProduct& a, const CProduct& b)
{
    EXPECT_EQ(a.m_Title, b.m_Title);
    EXPECT_EQ(a.m_Description, b.m_Description);
    EXPECT_EQ(a.m_Date, b.m_Date);
    EXPECT_EQ(a.m_Icon, b.m_Icon);
    EXPECT_EQ(a.m_ButtonText, b.m_ButtonText);
    EXPECT_EQ(a.m_Url, b.m_Url);
    EXPECT_EQ(a.m_Color, b.m_Color);
    EXPECT_EQ(a.m_IconColor, b.m_IconColor);
    EXPECT_EQ(a.m_Spare1, b.m_Spare1);
    EXPECT_EQ(a.m_Spare2, b.m_Spare2);
    // A difference in size ends this helper before the loop can index past the shorter list; the
    // calling test itself carries on.
    ASSERT_EQ(a.m_Features.GetSize(), b.m_Features.GetSize());
    for (INT_PTR i = 0; i < a.m_Features.GetSize(); ++i) {
        EXPECT_EQ(a.m_Features[i], b.m_Features[i]);
    }
}

}  // namespace

TEST(ProductRecord, DefaultPanelWritesFortySixBytes)
{
    CProduct panel;
    Bytes strings;
    PutEmptyStrings(strings, 8);
    const Bytes expected = PanelRecord(100, strings);
    EXPECT_EQ(StoredBytes(panel), expected);
    // The sum is 4 bytes of version, 8 strings of 4 bytes, two colours of 4 bytes and a 2-byte
    // feature count.
    EXPECT_EQ(expected.size(), 46u);
}

TEST(ProductRecord, StringsAreWrittenButtonAndIconBeforeTheDateAndTheLinkLast)
{
    CProduct panel;
    const WCHAR* letters[] = {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h"};
    CString* fields[] = {&panel.m_Title, &panel.m_Description, &panel.m_ButtonText, &panel.m_Icon,
                         &panel.m_Date,  &panel.m_Spare1,      &panel.m_Spare2,     &panel.m_Url};
    for (int i = 0; i < 8; ++i) {
        *fields[i] = letters[i];
    }
    const Bytes bytes = StoredBytes(panel);
    ASSERT_EQ(bytes.size(), 46u + 8 * 2);
    for (int i = 0; i < 8; ++i) {
        // After the 4-byte version each one-letter string takes 6 bytes: 3 of marker, 1 of length
        // and 2 for the letter. For i = 7 the string starts at 46, with its length at 49 and the
        // low byte of 'h' at 50.
        const std::size_t at = 4 + 6 * static_cast<std::size_t>(i);
        EXPECT_EQ(bytes[at + 3], 1) << i;
        EXPECT_EQ(bytes[at + 4], 'a' + i) << i;
    }
}

TEST(ProductRecord, AnyVersionLoadsAlikeAndStoringWritesHundred)
{
    CProduct original = FilledPanel();
    const Bytes record = StoredBytes(original);
    for (const std::uint32_t version : {7u, 0u, 0xFFFFFFFFu, 100u}) {
        Bytes changed = record;
        changed[0] = static_cast<std::uint8_t>(version);
        // One value can fill the upper three bytes because they are equal in each version tried:
        // all 0x00 or all 0xFF. A version such as 0x0100 would need them set one by one.
        changed[1] = changed[2] = changed[3] = static_cast<std::uint8_t>(version >> 8);
        CProduct loaded;
        LoadBytes(loaded, changed);
        ExpectSamePanel(loaded, original);
        EXPECT_EQ(StoredBytes(loaded), record) << version;
    }
}

TEST(ProductRecord, LoadingReplacesTheFeatureList)
{
    CProduct stored;
    stored.m_Features.Add(u"only");
    CProduct target = FilledPanel();
    LoadBytes(target, StoredBytes(stored));
    ExpectSamePanel(target, stored);
}

TEST(ProductRecord, EightBitStringsAreReadInTheAnsiCodePage)
{
    Bytes strings = {4, 'C', 'a', 'f', 0xE9};  // title "Café" as an 8-bit string
    PutEmptyStrings(strings, 6);
    // A length byte of 0xFF says that a 16-bit length follows, low byte first, so this is 2
    // characters: 0x80, read as the euro sign, and 'x'.
    strings.insert(strings.end(), {0xFF, 0x02, 0x00, 0x80, 'x'});  // link with the 16-bit length form
    CProduct panel;
    LoadBytes(panel, PanelRecord(100, strings));
    EXPECT_EQ(panel.m_Title, CString(u"Caf\u00E9"));
    EXPECT_EQ(panel.m_Url, CString(u"\u20ACx"));
    Bytes again = StoredBytes(panel);
    // Both strings come back out in the 16-bit form whatever form they were read from: 4 title
    // characters and 2 link characters add two bytes each, 58 in all.
    EXPECT_EQ(again.size(), 46u + 4 * 2 + 2 * 2);
    EXPECT_EQ(Bytes(again.begin() + 4, again.begin() + 8), Bytes({0xFF, 0xFE, 0xFF, 0x04}));
}

TEST(ProductRecord, LongStringUsesTheThreeByteLengthForm)
{
    CProduct panel;
    panel.m_Title = CString(u'x', 300);
    const Bytes bytes = StoredBytes(panel);
    // 300 is 0x012C, too large for the single length byte, so that byte becomes 0xFF and the
    // length follows as 0x2C, 0x01.
    EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.begin() + 10), Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}));
    CProduct loaded;
    LoadBytes(loaded, bytes);
    EXPECT_EQ(loaded.m_Title, panel.m_Title);
}

TEST(ProductRecord, AssignmentCopiesEveryFieldAndSelfAssignmentChangesNothing)
{
    const CProduct source = FilledPanel();
    CProduct target;
    // Five old entries against the two in the source show that assignment also shortens the list.
    for (int i = 0; i < 5; ++i) {
        target.m_Features.Add(u"old");
    }
    target = source;
    ExpectSamePanel(target, source);
    CProduct& alias = target;
    // This assigns the panel to itself; a copy that cleared the feature list before reading its
    // source would lose f1 and f2 here.
    target = alias;
    ExpectSamePanel(target, source);
}

TEST(FontStyleRecord, DefaultStyleWritesFortyTwoBytes)
{
    CFontStyle style;
    Bytes expected;
    PutInt(expected, 0);
    PutInt(expected, 0xFFFFFFFF);
    expected.insert(expected.end(), {0xFF, 0xFE, 0xFF, 5, 'A', 0, 'r', 0, 'i', 0, 'a', 0, 'l', 0});
    PutInt(expected, 12);
    for (int i = 0; i < 4; ++i) {
        PutInt(expected, 0);
    }
    EXPECT_EQ(StoredBytes(style), expected);
    // Two 4-byte values, 14 bytes for Arial (3 marker, 1 length, 10 text), the size and four more
    // 4-byte values make 42.
    EXPECT_EQ(expected.size(), 42u);
}

TEST(FontStyleRecord, RoundTripAndCopyKeepEveryField)
{
    CFontStyle style;
    style.m_Color = 0x00112233;
    style.m_SpareValue = 5;
    style.m_FontFamily = u"Times New Roman";
    style.m_FontSize = 97;
    style.m_Bold = TRUE;
    style.m_Italic = TRUE;
    style.m_Underline = TRUE;
    style.m_SpareFlag = TRUE;
    CFontStyle loaded;
    LoadBytes(loaded, StoredBytes(style));
    CFontStyle copy;
    copy = loaded;
    // Comparing stored bytes covers both steps at once: a field dropped by loading or by the
    // assignment would keep its default and change the record.
    EXPECT_EQ(StoredBytes(copy), StoredBytes(style));
}

TEST(RuntimeClasses, PanelAndStyleAreSerializableWithSchemaOne)
{
    for (const char* name : {"CProduct", "CFontStyle"}) {
        CRuntimeClass* runtimeClass = CRuntimeClass::FromName(name);
        ASSERT_NE(runtimeClass, nullptr) << name;
        EXPECT_EQ(runtimeClass->m_wSchema, 1u) << name;
        // The caller owns what CreateObject returns, hence the unique_ptr.
        std::unique_ptr<CObject> object(runtimeClass->CreateObject());
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->GetRuntimeClass(), runtimeClass);
    }
    std::unique_ptr<CObject> panel(RUNTIME_CLASS(CProduct)->CreateObject());
    EXPECT_EQ(static_cast<CProduct*>(panel.get())->m_IconColor, 0x00885A26u);
}

TEST(ProductRecord, VirtualOperationsKeepTheClassLibrarysSlotOrder)
{
    // Slots 1 and 2 hold the two forms of the virtual destructor.
    EXPECT_EQ(SlotOf(&CProduct::GetRuntimeClass), 0);
    // Declaring another virtual operation ahead of Serialize would shift this number and those
    // after it.
    EXPECT_EQ(SlotOf(&CProduct::Serialize), 3);
    EXPECT_EQ(SlotOf(&CProduct::AssertValid), 4);
    EXPECT_EQ(SlotOf(&CProduct::Dump), 5);
    EXPECT_EQ(SlotOf(&CFontStyle::GetRuntimeClass), 0);
    EXPECT_EQ(SlotOf(&CFontStyle::Serialize), 3);
}
