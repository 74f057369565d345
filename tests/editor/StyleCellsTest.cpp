// The Style page's own grid cells and the font-family list filled by the enumeration callback.
#include "TestPrinters.h"
#include "grid/CountingAllocator.h"

#include "editor/CExtGridCellFontComboBox.h"
#include "editor/CExtGridCellMultilineText.h"
#include "editor/CExtGridCellUpDownRange.h"
#include "editor/CVendrelPage2.h"

#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "base/WinText.h"
#include "grid/CExtGridCellBool.h"
#include "win/core/WinUser.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Writes a cell to memory and reads it into a newly made cell of the same class, so any value
// found in the result came from the record.
template <class TCell>
std::unique_ptr<TCell> RoundTrip(TCell& cell)
{
    CMemFile file;
    {
        // The inner block destroys the storing archive before the file is read; until then part of
        // the record may still be in the archive's buffer.
        CArchive store(&file, CArchive::store);
        cell.Serialize(store);
    }
    // Storing left the position at the end of the file, where a load would find nothing.
    file.SeekToBegin();
    auto loaded = std::make_unique<TCell>();
    CArchive load(&file, CArchive::load);
    loaded->Serialize(load);
    return loaded;
}

// SetValue is not limited by the bounds, so a cell can be made with a value outside them:
// MakeRange(3, 10, 20) holds 3.
std::unique_ptr<CExtGridCellUpDownRange> MakeRange(int value, int min, int max)
{
    auto cell = std::make_unique<CExtGridCellUpDownRange>();
    cell->SetValue(value);
    cell->m_Min = min;
    cell->m_Max = max;
    return cell;
}

}  // namespace

TEST(RangeCell, StartsAtZeroFromZeroTo99AsAnI4)
{
    CExtGridCellUpDownRange cell;
    VARIANT value;
    cell.GetVariant(&value);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 0);
    EXPECT_EQ(cell.m_Min, 0);
    EXPECT_EQ(cell.m_Max, 99);
    // CArchive writes a class's schema number with its name, so a change here would alter what is
    // stored for these cells.
    EXPECT_EQ(CExtGridCellUpDownRange::classCExtGridCellUpDownRange.m_wSchema, 0x80000001u);
    EXPECT_EQ(CExtGridCellFontComboBox::classCExtGridCellFontComboBox.m_wSchema, 0x80000001u);
    EXPECT_EQ(CExtGridCellMultilineText::classCExtGridCellMultilineText.m_wSchema, 0x80000001u);
}

// The bounds stop a step but do not correct a value. With bounds 0 and 100, a step up from 99
// gives 100 and the next one returns FALSE. A typed 250 stays, cannot go up, and goes down by one
// to 249 rather than jumping to 100.
TEST(RangeCell, SpinStepsStopAtTheBoundsWhileTypedValuesAreKept)
{
    const auto owned = MakeRange(99, 0, 100);
    CExtGridCellUpDownRange& cell = *owned;
    EXPECT_TRUE(cell.StepUp());
    EXPECT_EQ(cell.GetValue(), 100);
    EXPECT_FALSE(cell.StepUp());
    EXPECT_EQ(cell.GetValue(), 100);

    cell.SetValue(1);
    EXPECT_TRUE(cell.StepDown());
    EXPECT_FALSE(cell.StepDown());
    EXPECT_EQ(cell.GetValue(), 0);

    EXPECT_TRUE(cell.SetText(u"250"));
    EXPECT_EQ(cell.GetValue(), 250);
    EXPECT_FALSE(cell.StepUp());
    EXPECT_TRUE(cell.StepDown());
    EXPECT_EQ(cell.GetValue(), 249);
}

// A null allocator means the ordinary heap, so only the second pass counts as an allocation. The
// clone is deleted at the end of its pass, and no live blocks afterwards shows that its memory
// went back to the allocator it came from.
TEST(RangeCell, ClonesCarryValueAndBoundsWithAndWithoutAnAllocator)
{
    const auto source = MakeRange(42, 5, 500);
    CountingAllocator allocator;
    for (IMalloc* pAllocator : std::vector<IMalloc*>{nullptr, &allocator}) {
        std::unique_ptr<CExtGridCell> clone(source->Clone(pAllocator));
        ASSERT_NE(clone, nullptr);
        ASSERT_EQ(clone->GetRuntimeClass(), RUNTIME_CLASS(CExtGridCellUpDownRange));
        const auto& range = static_cast<const CExtGridCellUpDownRange&>(*clone);
        EXPECT_EQ(range.GetValue(), 42);
        EXPECT_EQ(range.m_Min, 5);
        EXPECT_EQ(range.m_Max, 500);
        EXPECT_EQ(CExtGridCell::IsFromAllocator(clone.get(), &allocator), pAllocator != nullptr);
    }
    EXPECT_EQ(allocator.Allocations(), 1);
    EXPECT_EQ(allocator.LiveBlocks(), 0);
}

// A plain up-down cell has no bounds to give, so 77 is taken over while 10 and 20 stay, even
// though 77 lies outside them. A cell of the same class passes on its bounds too.
TEST(RangeCell, CopyFromAnotherClassKeepsTheBounds)
{
    const auto owned = MakeRange(3, 10, 20);
    CExtGridCellUpDownRange& range = *owned;
    CExtGridCellUpDown plain;
    plain.SetValue(77);
    range.AssignFrom(plain);
    EXPECT_EQ(range.GetValue(), 77);
    EXPECT_EQ(range.m_Min, 10);
    EXPECT_EQ(range.m_Max, 20);

    range.AssignFrom(*MakeRange(1, 2, 3));
    EXPECT_EQ(range.m_Min, 2);
    EXPECT_EQ(range.m_Max, 3);
}

TEST(RangeCell, ArchiveRecordIsTheUpDownRecordThenTheBounds)
{
    const auto owned = MakeRange(123, 0, 500);
    CExtGridCellUpDownRange& cell = *owned;
    CMemFile file;
    {
        CArchive store(&file, CArchive::store);
        cell.Serialize(store);
    }
    // Three 32-bit numbers, low byte first: the value 123, the minimum 0 and the maximum 500,
    // which is 0x01F4 and so is stored as F4 01 00 00.
    const std::vector<BYTE> expected = {123, 0, 0, 0, 0, 0, 0, 0, 0xF4, 0x01, 0, 0};
    ASSERT_EQ(file.GetLength(), expected.size());
    std::vector<BYTE> bytes(expected.size());
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    EXPECT_EQ(bytes, expected);

    auto loaded = RoundTrip(cell);
    EXPECT_EQ(loaded->GetValue(), 123);
    EXPECT_EQ(loaded->m_Min, 0);
    EXPECT_EQ(loaded->m_Max, 500);
}

// The multiline text is a second text beside the cell's own. Copies within the class carry both,
// but assigning from a file cell replaces just the own text, "a.png" by "b.png".
TEST(MultilineTextCell, CarriesItsTextThroughCopiesClonesAndArchives)
{
    CExtGridCellMultilineText cell;
    cell.SetText(u"a.png");
    cell.m_MultilineText = u"line 1\r\nline 2";
    auto loaded = RoundTrip(cell);
    EXPECT_EQ(loaded->GetText(), CString(u"a.png"));
    EXPECT_EQ(loaded->m_MultilineText, cell.m_MultilineText);

    CountingAllocator allocator;
    std::unique_ptr<CExtGridCell> clone(cell.Clone(&allocator));
    EXPECT_EQ(static_cast<const CExtGridCellMultilineText&>(*clone).m_MultilineText, cell.m_MultilineText);

    CExtGridCellFile file;
    file.SetText(u"b.png");
    cell.AssignFrom(file);
    EXPECT_EQ(cell.GetText(), CString(u"b.png"));
    EXPECT_EQ(cell.m_MultilineText, CString(u"line 1\r\nline 2"));

    EXPECT_FALSE(cell.OnButtonPressed(nullptr));
    EXPECT_EQ(cell.GetText(), CString(u"b.png"));
}

// The style is passed by reference and the cell adds the sort flag to it; the flags already set
// must remain.
TEST(FontComboBoxCell, AsksForASortedDropDownList)
{
    CExtGridCellFontComboBox cell;
    DWORD style = WS_CHILD | LBS_NOTIFY;
    cell.OnDropDownListStyle(style);
    EXPECT_EQ(style, static_cast<DWORD>(WS_CHILD | LBS_NOTIFY | LBS_SORT));
    std::unique_ptr<CExtGridCell> clone(cell.Clone());
    EXPECT_EQ(clone->GetRuntimeClass(), RUNTIME_CLASS(CExtGridCellFontComboBox));
}

namespace {

struct EnumeratedFont {
    const char16_t* face;
    DWORD type;
    BYTE charSet;
};

// Plays the part of the font enumeration: calls the callback once for each font, with the cell
// passed as the LPARAM. The callback must return 1 for skipped fonts as well, because 0 would end
// a real enumeration early.
std::vector<CString> FillFamilies(const std::vector<EnumeratedFont>& fonts)
{
    CExtGridCellFontComboBox cell;
    for (const EnumeratedFont& font : fonts) {
        LOGFONTW logFont{};
        // Copies at most LF_FACESIZE characters including the terminating null, so a longer name
        // would be cut to fit the field.
        lstrcpynW(logFont.lfFaceName, font.face, LF_FACESIZE);
        logFont.lfCharSet = font.charSet;
        TEXTMETRICW metrics{};
        EXPECT_EQ(EnumFontFamilyProc(&logFont, &metrics, font.type, reinterpret_cast<LPARAM>(&cell)), 1);
    }
    std::vector<CString> faces;
    for (int i = 0; i < cell.GetCount(); ++i) {
        faces.push_back(cell.GetLBText(i));
    }
    return faces;
}

}  // namespace

// Ordinal order puts capitals before small letters, so "alpha" follows "Zeta". In the second list
// "Raster" is not TrueType, "Device" has another type bit besides the TrueType one, "Symbols" has
// the symbol character set and "@Vertical" the vertical prefix. "GAMMA" equals "Gamma" without
// regard to case, and the first spelling stays.
TEST(FontFamilyList, TrueTypeFacesInOrdinalOrderWithoutDuplicatesSymbolOrVerticalFaces)
{
    constexpr DWORD tt = TRUETYPE_FONTTYPE;
    EXPECT_EQ(FillFamilies({{u"Zeta", tt, ANSI_CHARSET}, {u"alpha", tt, ANSI_CHARSET}, {u"Beta", tt, ANSI_CHARSET}}),
              (std::vector<CString>{u"Beta", u"Zeta", u"alpha"}));
    EXPECT_EQ(FillFamilies({{u"Gamma", tt, ANSI_CHARSET},
                            {u"Raster", RASTER_FONTTYPE, ANSI_CHARSET},
                            {u"Device", DEVICE_FONTTYPE | TRUETYPE_FONTTYPE, ANSI_CHARSET},
                            {u"Symbols", tt, SYMBOL_CHARSET},
                            {u"@Vertical", tt, ANSI_CHARSET},
                            {u"GAMMA", tt, ANSI_CHARSET},
                            {u"Delta", tt, ANSI_CHARSET}}),
              (std::vector<CString>{u"Delta", u"Gamma"}));
}
