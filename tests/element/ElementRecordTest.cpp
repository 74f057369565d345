/*
 * Pins the byte layout of a stored element and how loading treats sound, unusual and damaged
 * records. Tests store an element with StoredBytes, then either check values at fixed offsets or
 * rebuild a record from the parts that Split cuts and Join puts back together. The result goes
 * through LoadBytes, or through LoadFailure where an exception is expected. The layout is 22
 * integers, the panel list, two strings, three integers, four styles and five shadow integers, so
 * moving or resizing one value shifts whatever follows it. Comparing stored bytes says nothing
 * about settings outside the record, so m_TextAlign and the spare members are checked directly.
 */
#include "ElementTestSupport.h"

#include "element/CssValues.h"

#include "base/CArchiveException.h"

namespace {

// 22 items of four bytes each. The size is fixed because strings and counts come after the head.
constexpr std::size_t headSize = 88;

// A record split into its head (items 1 to 22), its panel list and the rest.
struct RecordParts {
    Bytes head;
    Bytes panels;
    Bytes tail;
};

RecordParts Split(CCorvaneExtension& element)
{
    const Bytes record = StoredBytes(element);
    // The panel list has no fixed size, so it is measured by storing the array by itself. This
    // relies on the array writing the same bytes alone as it does inside the record.
    const std::size_t panelsSize = StoredBytes(element.m_Panels).size();
    RecordParts parts;
    parts.head.assign(record.begin(), record.begin() + headSize);
    parts.panels.assign(record.begin() + headSize, record.begin() + static_cast<long>(headSize + panelsSize));
    parts.tail.assign(record.begin() + static_cast<long>(headSize + panelsSize), record.end());
    return parts;
}

Bytes Join(const Bytes& head, const Bytes& panels, const Bytes& tail)
{
    Bytes record = head;
    record.insert(record.end(), panels.begin(), panels.end());
    record.insert(record.end(), tail.begin(), tail.end());
    return record;
}

// An element whose every stored value differs from the defaults.
void Edit(CCorvaneExtension& element)
{
    // Cuts the three default panels down to one, so the panel count in the record changes as well
    // as the title.
    element.m_Panels.SetSize(1);
    element.m_Panels[0].m_Title = u"Edited";
    element.m_ID = 42;
    element.m_RulerWidth = 9;
    element.m_MonetarySymbol = u"EUR";
    element.m_LinkTarget = u"_blank";
    element.m_TitleStyle.m_FontFamily = u"Verdana";
    element.m_ShadowAlpha = 200;
    // Not part of the record: it lets a test see whether loading touches a setting that the stored
    // bytes cannot show.
    element.m_TextAlign = 2;
}

}  // namespace

TEST(ElementRecord, NewElementWritesTwoThousandAndTwoBytes)
{
    TestElement element;
    const Bytes record = StoredBytes(element);
    // With the defaults, the head takes 88 bytes, the panels 1704 and the tail 210.
    ASSERT_EQ(record.size(), 2002u);
    const std::uint32_t head[] = {100,        0,          0,          0x00F8DCAF, 3,  0x00ECC070, 0x00C4C070, 4,
                                  0x00FFFFFF, 0x00DAA446, 0x00F8DCAF, 3,          50, 24,         20,         10,
                                  6,          8,          0,          20,         0,  20};
    for (std::size_t i = 0; i < std::size(head); ++i) {
        EXPECT_EQ(IntAt(record, 4 * i), head[i]) << "item " << i + 1;
    }
    // The panel count is a little-endian 16-bit value right after the head, so 3 is stored as 03
    // 00.
    EXPECT_EQ(record[headSize], 3);
    EXPECT_EQ(record[headSize + 1], 0);
    const std::uint32_t shadow[] = {0, 0, 0, 0, 44};
    for (std::size_t i = 0; i < std::size(shadow); ++i) {
        // The five shadow integers are the last 20 bytes, so they are addressed from the end and
        // do not depend on the length of the panels and strings before them.
        EXPECT_EQ(IntAt(record, record.size() - 20 + 4 * i), shadow[i]) << "shadow item " << i;
    }
}

TEST(ElementRecord, HeadHoldsItsIntegersInRecordOrder)
{
    TestElement element;
    // Items 2 to 22; the colour items, null here, are taken from colors in turn.
    int* items[] = {&element.m_ID,
                    &element.m_Layout,
                    nullptr,
                    &element.m_RulerWidth,
                    nullptr,
                    nullptr,
                    &element.m_PanelBorderRadius,
                    nullptr,
                    nullptr,
                    nullptr,
                    &element.m_BadgeBorderWidth,
                    &element.m_BadgeSize,
                    &element.m_IconSize,
                    &element.m_PanelPadding,
                    &element.m_ButtonPaddingH,
                    &element.m_ButtonPaddingV,
                    &element.m_RulerMargin,
                    &element.m_TitleMargin,
                    &element.m_DescriptionMargin,
                    &element.m_DateMargin,
                    &element.m_ButtonMargin};
    // Must hold one entry for each null in items, in the same order, because the loop below takes
    // the next colour whenever it meets a null.
    COLORREF* colors[] = {&element.m_RulerColor, &element.m_PanelBackground, &element.m_PanelBorderColor,
                          &element.m_BadgeColor, &element.m_BadgeBackground, &element.m_BadgeBorderColor};
    std::size_t nextColor = 0;
    for (std::size_t i = 0; i < std::size(items); ++i) {
        // Distinct values make a swap of two items visible: m_ID is item 2, gets 1002 and must
        // appear at offset 4.
        const int value = 1002 + static_cast<int>(i);  // item number plus 1000
        if (items[i] != nullptr) {
            *items[i] = value;
        } else {
            *colors[nextColor++] = static_cast<COLORREF>(value);
        }
    }
    const Bytes record = StoredBytes(element);
    for (std::size_t i = 0; i < std::size(items); ++i) {
        EXPECT_EQ(IntAt(record, 4 * (i + 1)), 1002u + i) << "item " << i + 2;
    }
}

TEST(ElementRecord, TailHoldsTheSettingsAfterThePanelsInRecordOrder)
{
    TestElement element;
    element.m_MonetarySymbol = u"M";
    element.m_LinkTarget = u"L";
    element.m_Breakpoint = 11;
    element.m_ButtonBackground = 12;
    element.m_ButtonBorderRadius = 13;
    element.m_DescriptionStyle.m_FontSize = 21;
    element.m_ButtonStyle.m_FontSize = 22;
    element.m_TitleStyle.m_FontSize = 23;
    element.m_DateStyle.m_FontSize = 24;
    const Bytes tail = Split(element).tail;
    // Each one-character string takes 6 bytes: a four-byte prefix and one UTF-16 unit. Then come
    // three integers, four styles of 42 bytes and five shadow integers, 212 bytes in all.
    ASSERT_EQ(tail.size(), 2 * 6 + 3 * 4 + 4 * 42 + 5 * 4);
    EXPECT_EQ(Bytes(tail.begin(), tail.begin() + 12),
              Bytes({0xFF, 0xFE, 0xFF, 1, 'M', 0, 0xFF, 0xFE, 0xFF, 1, 'L', 0}));
    EXPECT_EQ(IntAt(tail, 12), 11u);
    EXPECT_EQ(IntAt(tail, 16), 12u);
    EXPECT_EQ(IntAt(tail, 20), 13u);
    for (std::size_t style = 0; style < 4; ++style) {
        // The styles start at offset 24 and hold their font size 22 bytes in, so the sizes are
        // read at 46, 88, 130 and 172. The values 21 to 24 prove the order description, button,
        // title, date.
        EXPECT_EQ(IntAt(tail, 24 + 42 * style + 22), 21u + style) << "style " << style;
    }
}

TEST(ElementRecord, IdentifierIsTheSecondInteger)
{
    TestElement element;
    element.SetID(7);
    EXPECT_EQ(IntAt(StoredBytes(element), 4), 7u);
    // The markup keeps the placeholder $ID$ even after an identifier has been set; the number
    // itself goes into the record.
    EXPECT_NE(element.GetHtml(u"").Find(u"$ID$"), -1);
}

TEST(ElementRecord, StoreLoadStoreGivesTheSameBytes)
{
    TestElement source;
    Edit(source);
    const Bytes record = StoredBytes(source);
    TestElement target;
    LoadBytes(target, record);
    // Equal bytes cover each stored setting at once, including those that Edit leaves at their
    // defaults.
    EXPECT_EQ(StoredBytes(target), record);
    EXPECT_EQ(target.m_Panels.GetSize(), 1);
    EXPECT_EQ(target.m_Panels[0].m_Title, CString(u"Edited"));
}

TEST(ElementRecord, AnyVersionLoadsAlikeAndStoringWritesHundred)
{
    TestElement source;
    Edit(source);
    const Bytes record = StoredBytes(source);
    for (const std::uint32_t version : {7u, 0u, 0xFFFFFFFFu}) {
        Bytes changed = record;
        for (int i = 0; i < 4; ++i) {
            // Overwrites the first integer, low byte first: version 7 becomes 07 00 00 00. The
            // record stored afterwards must again begin with 100, which is why it is compared with
            // the unchanged one.
            changed[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(version >> (8 * i));
        }
        TestElement target;
        LoadBytes(target, changed);
        EXPECT_EQ(StoredBytes(target), record) << version;
    }
}

TEST(ElementRecord, LoadingSetsTheStoredNumberOfPanels)
{
    TestElement source;
    const RecordParts parts = Split(source);
    {
        TestElement target;
        // The bytes 00 00 are a count of zero, so loading has to remove the three panels a new
        // element starts with.
        LoadBytes(target, Join(parts.head, {0, 0}, parts.tail));
        EXPECT_EQ(target.m_Panels.GetSize(), 0);
    }
    CProductArray five;
    five.SetSize(5);
    for (INT_PTR i = 0; i < 5; ++i) {
        five[i].m_Title = CString(u"P") + IntToText(static_cast<int>(i));
    }
    TestElement target;
    // Five is more than the three panels already there, so this covers growing the array, as the
    // block above covers emptying it.
    LoadBytes(target, Join(parts.head, StoredBytes(five), parts.tail));
    ASSERT_EQ(target.m_Panels.GetSize(), 5);
    EXPECT_EQ(target.m_Panels[0].m_Title, CString(u"P0"));
    EXPECT_EQ(target.m_Panels[4].m_Title, CString(u"P4"));
    EXPECT_EQ(target.m_Panels[0].m_Features.GetSize(), 0);
}

TEST(ElementRecord, SettingsOutsideTheRecordKeepTheirValues)
{
    TestElement source;
    source.m_TextAlign = 3;
    const Bytes record = StoredBytes(source);
    TestElement fresh;
    LoadBytes(fresh, record);
    // The source had 3, but the value never reached the record, so a new element keeps its own 0.
    EXPECT_EQ(fresh.m_TextAlign, 0);

    TestElement edited;
    edited.m_TextAlign = 2;
    edited.m_SpareText = u"kept";
    edited.m_SpareStyle.m_FontSize = 77;
    LoadBytes(edited, record);
    EXPECT_EQ(edited.m_TextAlign, 2);
    EXPECT_EQ(edited.m_SpareText, CString(u"kept"));
    EXPECT_EQ(edited.m_SpareStyle.m_FontSize, 77);
}

TEST(ElementRecord, ARecordCutShortAnywhereLeavesTheElementUnchanged)
{
    TestElement source;
    const Bytes record = StoredBytes(source);
    TestElement target;
    Edit(target);
    const Bytes before = StoredBytes(target);
    // Tries every proper prefix, from no bytes up to one byte short of the full record. A load
    // that filled members as it read would pass the exception check but fail the comparison with
    // the bytes taken before.
    for (std::size_t cut = 0; cut < record.size(); ++cut) {
        const Bytes shortRecord(record.begin(), record.begin() + static_cast<long>(cut));
        ASSERT_EQ(LoadFailure(target, shortRecord), CArchiveException::endOfFile) << "cut at " << cut;
        ASSERT_EQ(StoredBytes(target), before) << "cut at " << cut;
    }
    // Stored bytes do not include the alignment, so the value set by Edit is checked separately.
    EXPECT_EQ(target.m_TextAlign, 2);
}

TEST(ElementRecord, PanelCountBeyondTheDataIsRefusedBeforeAllocation)
{
    TestElement source;
    const RecordParts parts = Split(source);
    TestElement target;
    Edit(target);
    const Bytes before = StoredBytes(target);
    // A 16-bit count of FFFF announces a 32-bit count, and a 32-bit count of FFFFFFFF announces a
    // 64-bit one, so the second entry stands for 0x0FFFFFFFFFFFFFFF. Each count must give
    // badFormat, not the endOfFile of a record that merely stops early.
    const Bytes counts[] = {
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // 32-bit count 0x7FFFFFFF
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F},  // 64-bit
        {0x10, 0x27},  // 10000 panels in ~200 bytes
    };
    for (const Bytes& count : counts) {
        EXPECT_EQ(LoadFailure(target, Join(parts.head, count, parts.tail)), CArchiveException::badFormat);
        EXPECT_EQ(StoredBytes(target), before);
    }
}

TEST(ElementRecord, FeatureCountBeyondTheDataIsRefused)
{
    TestElement source;
    // Clearing first makes SetSize build a fresh panel instead of keeping the first default one.
    // With no features, its feature count is the last thing it stores.
    source.m_Panels.RemoveAll();
    source.m_Panels.SetSize(1);
    Bytes record = StoredBytes(source);
    // The single panel's feature count is the last two bytes of its record: 100000 strings.
    const auto featureCount = static_cast<long>(headSize + StoredBytes(source.m_Panels).size() - 2);
    record.erase(record.begin() + featureCount, record.begin() + featureCount + 2);
    // FFFF switches to the 32-bit form, and A0 86 01 00 is 0x000186A0, or 100000. The record grows
    // by four bytes, and the tail still follows the count.
    record.insert(record.begin() + featureCount, {0xFF, 0xFF, 0xA0, 0x86, 0x01, 0x00});
    TestElement target;
    EXPECT_EQ(LoadFailure(target, record), CArchiveException::badFormat);
    // The refused record holds one panel, so three shows that the default panels were left in
    // place.
    EXPECT_EQ(target.m_Panels.GetSize(), 3);
}

TEST(ElementRecord, EightBitStringsInTheRecordAreAccepted)
{
    TestElement source;
    RecordParts parts = Split(source);
    // Monetary symbol as the 8-bit string 0x80 (the euro sign in code page 1252), target "_top".
    Bytes tail = {1, 0x80, 4, '_', 't', 'o', 'p'};
    // Skips the two strings being replaced: 6 bytes for "$" and 4 for the empty link target.
    tail.insert(tail.end(), parts.tail.begin() + 10, parts.tail.end());
    TestElement target;
    LoadBytes(target, Join(parts.head, parts.panels, tail));
    EXPECT_EQ(target.m_MonetarySymbol, CString(u"\u20AC"));
    EXPECT_EQ(target.m_LinkTarget, CString(u"_top"));
    const Bytes again = Split(target).tail;
    // Storing writes UTF-16 whatever form was read, so the euro sign comes back as the unit
    // 0x20AC, low byte first.
    EXPECT_EQ(Bytes(again.begin(), again.begin() + 6), Bytes({0xFF, 0xFE, 0xFF, 1, 0xAC, 0x20}));
}

TEST(ElementRecord, StringLengthsUseTheirShortestForm)
{
    struct Case {
        int length;
        Bytes prefix;  // the bytes before the characters
    };
    // FF FE FF marks a UTF-16 string. Lengths up to 254 fit in one byte; FF there leads to a
    // 16-bit length, and FFFF in that to a 32-bit one. So 300 is stored as FF 2C 01, and 0xFFFD is
    // the longest length here that still uses 16 bits.
    const Case cases[] = {
        {0, {0xFF, 0xFE, 0xFF, 0x00}},
        {254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {300, {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}},
        {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        TestElement element;
        element.m_LinkTarget = CString(u'x', c.length);
        const RecordParts parts = Split(element);
        const std::size_t at = 6;  // after the monetary symbol "$"
        // Has to come before the iterators below are formed, since a tail that is too short would
        // put them past its end. Characters take two bytes each.
        ASSERT_GE(parts.tail.size(), at + c.prefix.size() + 2 * static_cast<std::size_t>(c.length));
        EXPECT_EQ(Bytes(parts.tail.begin() + at, parts.tail.begin() + static_cast<long>(at + c.prefix.size())),
                  c.prefix)
            << c.length;
        TestElement loaded;
        LoadBytes(loaded, StoredBytes(element));
        EXPECT_EQ(loaded.m_LinkTarget, element.m_LinkTarget) << c.length;
    }
}
