// The value cells as objects: cloning with and without an allocator, copying between
// classes and their archive records.
#include "CountingAllocator.h"
#include "TestPrinters.h"
#include "base/ArchiveBytes.h"
#include "base/CArchive.h"
#include "grid/CExtGridCellBool.h"
#include "grid/CExtGridCellColor.h"
#include "grid/CExtGridCellComboBox.h"
#include "grid/CExtGridCellFile.h"
#include "grid/CExtGridCellUpDown.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// A derived cell that overrides Serialize and AssignFrom but not Clone, as a user of the
// toolkit may write.
class ExtraFieldCell : public CExtGridCellUpDown {
    // Gives the class the runtime information that cloning, IsKindOf and loading from an archive
    // rely on. IMPLEMENT_SERIAL below supplies the definitions.
    DECLARE_SERIAL(ExtraFieldCell)

public:
    // The default argument is needed because the runtime class creates objects without arguments.
    explicit ExtraFieldCell(CObject* pOwner = nullptr) : CExtGridCellUpDown(pOwner) {}
    // The base part comes first both when storing and when loading. The two directions must keep
    // the same order, or the fields would be read from the wrong bytes.
    void Serialize(CArchive& ar) override
    {
        CExtGridCellUpDown::Serialize(ar);
        if (ar.IsStoring()) {
            ar << m_nExtra;
        } else {
            ar >> m_nExtra;
        }
    }
    // Copies the base part from any cell, but its own field only when the source is of this class
    // or derived from it. That check is also what makes the cast valid.
    void AssignFrom(const CExtGridCell& other) override
    {
        CExtGridCellUpDown::AssignFrom(other);
        if (other.IsKindOf(RUNTIME_CLASS(ExtraFieldCell))) {
            m_nExtra = static_cast<const ExtraFieldCell&>(other).m_nExtra;
        }
    }
    int m_nExtra = 0;
};

IMPLEMENT_SERIAL(ExtraFieldCell, CExtGridCellUpDown, VERSIONABLE_SCHEMA | 1)

namespace {

// Every piece of a cell's state that its class shows, in one line.
std::string Describe(const CExtGridCell& cell)
{
    std::string text = std::string(cell.GetRuntimeClass()->m_lpszClassName) + " text=" + cell.GetText().ToUtf8();
    // Bool, UpDown and File cells match none of these casts and show only their class name and
    // text. A new field in a cell class has to be added here, or the tests comparing descriptions
    // will not notice its loss.
    if (const auto* pColor = dynamic_cast<const CExtGridCellColor*>(&cell)) {
        text += " color=" + std::to_string(pColor->GetColor()) + " mode=" + std::to_string(pColor->GetTextMode()) +
                " custom=" + pColor->GetCustomColorText().ToUtf8() +
                " default=" + std::to_string(pColor->HasDefaultColorButton()) + "/" +
                pColor->GetDefaultColorText().ToUtf8() + "/" + std::to_string(pColor->GetDefaultColor());
    }
    if (const auto* pCombo = dynamic_cast<const CExtGridCellComboBox*>(&cell)) {
        text += " sel=" + std::to_string(pCombo->GetCurSel()) +
                " first=" + std::to_string(pCombo->IsFirstLetterSelection());
        for (int i = 0; i < pCombo->GetCount(); ++i) {
            text += " [" + pCombo->GetLBText(i).ToUtf8() + ":" + std::to_string(pCombo->GetItemData(i)) + "]";
        }
    }
    if (const auto* pExtra = dynamic_cast<const ExtraFieldCell*>(&cell)) {
        text += " extra=" + std::to_string(pExtra->m_nExtra);
    }
    return text;
}

struct CellCase {
    const char* name;
    // Builds a new cell on each call, so a test can ask for two separate objects of the same kind.
    std::function<CExtGridCellPtr()> make;  // a cell with every field away from its default
};

const CellCase kCellCases[] = {
    {"Bool",
     [] {
         auto cell = std::make_unique<CExtGridCellBool>();
         cell->SetCheck(true);
         return CExtGridCellPtr(std::move(cell));
     }},
    {"Color",
     [] {
         auto cell = std::make_unique<CExtGridCellColor>();
         cell->SetColor(RGB(10, 20, 30));
         cell->SetTextMode(CExtGridCellColor::TextModeRGB);
         cell->SetCustomColorText(u"Other...");
         cell->SetDefaultColorButton(true, u"Auto", RGB(1, 2, 3));
         return CExtGridCellPtr(std::move(cell));
     }},
    {"UpDown",
     [] {
         auto cell = std::make_unique<CExtGridCellUpDown>();
         cell->SetValue(-1234567);
         return CExtGridCellPtr(std::move(cell));
     }},
    {"ComboBox",
     [] {
         auto cell = std::make_unique<CExtGridCellComboBox>();
         cell->AddString(u"left", 7);
         cell->AddString(u"center", -2);
         // The data needs more than 32 bits and the text has letters outside ASCII, so a copy or
         // record that narrows either one is noticed.
         cell->AddString(u"\u00e9t\u00e9", 0x123456789LL);
         cell->SetCurSel(1);
         cell->EnableFirstLetterSelection();
         return CExtGridCellPtr(std::move(cell));
     }},
    {"ComboBoxFreeText",
     [] {
         auto cell = std::make_unique<CExtGridCellComboBox>();
         cell->AddString(u"_blank");
         // Matches no item, so the cell holds a text with no selection, a state that has to
         // survive copying and storing by itself.
         cell->SetText(u"frame2");
         return CExtGridCellPtr(std::move(cell));
     }},
    {"File",
     [] {
         auto cell = std::make_unique<CExtGridCellFile>();
         cell->SetText(u"C:\\pictures\\a b.png");
         return CExtGridCellPtr(std::move(cell));
     }},
    {"DerivedWithoutClone",
     [] {
         auto cell = std::make_unique<ExtraFieldCell>();
         cell->SetValue(5);
         // The field that only the derived class knows. A clone or record that covers just the
         // base part would lose the 77.
         cell->m_nExtra = 77;
         return CExtGridCellPtr(std::move(cell));
     }},
};

// Found by googletest through the namespace of CellCase. Failures then show the case's name
// instead of the raw bytes of the structure.
void PrintTo(const CellCase& cellCase, std::ostream* os)
{
    *os << cellCase.name;
}

class EveryCell : public testing::TestWithParam<CellCase> {};

TEST_P(EveryCell, CloneWithoutAllocatorEqualsSourceAndKeepsOwner)
{
    CExtGridCellPtr source = GetParam().make();
    CExtGridCellPtr marker = GetParam().make();  // any object serves as an owner
    source->SetOwner(marker.get());

    // Clone returns a plain pointer, so it is put into an owning one at once.
    CExtGridCellPtr clone(source->Clone());
    EXPECT_EQ(clone->GetRuntimeClass(), source->GetRuntimeClass());
    EXPECT_EQ(Describe(*clone), Describe(*source));
    // The clone must point to the same owner object, not to a copy of it.
    EXPECT_EQ(clone->GetOwner(), marker.get());
}

TEST_P(EveryCell, CloneWithAllocatorEqualsSourceAndGivesEveryBlockBack)
{
    // Declared before the cells so that it is destroyed after them; a clone in its memory needs it
    // when it is freed.
    CountingAllocator allocator;
    CExtGridCellPtr source = GetParam().make();
    CExtGridCellPtr marker = GetParam().make();
    source->SetOwner(marker.get());
    {
        // The inner block destroys the clone before the final counts are read.
        CExtGridCellPtr clone(source->Clone(&allocator));
        EXPECT_EQ(clone->GetRuntimeClass(), source->GetRuntimeClass());
        EXPECT_EQ(Describe(*clone), Describe(*source));
        EXPECT_EQ(clone->GetOwner(), marker.get());
        const bool fromAllocator = CExtGridCell::IsFromAllocator(clone.get(), &allocator);
        // The toolkit's classes place their clones in the allocator's memory; a derived class
        // that does not override Clone still gets a whole copy of its own class, from the heap.
        EXPECT_EQ(fromAllocator, std::string(GetParam().name) != "DerivedWithoutClone");
        // Exactly one block is expected, for the object itself, so the strings and list items of a
        // clone take their memory elsewhere.
        EXPECT_EQ(allocator.LiveBlocks(), fromAllocator ? 1 : 0);
    }
    EXPECT_EQ(allocator.LiveBlocks(), 0);
    // Each reference the clone took on the allocator must have been released again.
    EXPECT_EQ(allocator.References(), 0);
}

TEST_P(EveryCell, ArchiveRoundTripRebuildsTheCellThroughItsClass)
{
    CExtGridCellPtr source = GetParam().make();
    // Storing through the pointer writes the class along with the record, so loading can create
    // the right object without being told its type.
    const Bytes bytes = StoredBytes([&](CArchive& ar) { ar << source.get(); });

    LoadingArchive ar(bytes);
    CObject* pLoaded = nullptr;
    *ar >> pLoaded;
    CExtGridCellPtr loaded(static_cast<CExtGridCell*>(pLoaded));
    // ASSERT, because the next lines use the pointer.
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Describe(*loaded), Describe(*source));
    // Bytes left over would mean that loading read less than storing wrote.
    EXPECT_TRUE(ar->IsBufferEmpty());
}

TEST_P(EveryCell, ShortRecordRaisesEndOfFile)
{
    CExtGridCellPtr source = GetParam().make();
    // Calls Serialize directly, so the bytes hold the bare record with no class in front.
    Bytes bytes = StoredBytes([&](CArchive& ar) { source->Serialize(ar); });
    // One missing byte at the end lets every read but the last succeed, so the error must come
    // from the final field.
    bytes.pop_back();
    // An empty cell of the same class, made through its runtime class because the test does not
    // know the concrete type.
    CExtGridCellPtr target(static_cast<CExtGridCell*>(source->GetRuntimeClass()->CreateObject()));
    EXPECT_EQ(ArchiveCause([&] {
                  LoadingArchive ar(bytes);
                  target->Serialize(*ar);
              }),
              CArchiveException::endOfFile);
}

INSTANTIATE_TEST_SUITE_P(Cells, EveryCell, testing::ValuesIn(kCellCases),
                         [](const testing::TestParamInfo<CellCase>& param) { return std::string(param.param.name); });

TEST(GridCell, ClassesAreSerializableWithVersionableSchemaOne)
{
    for (CRuntimeClass* pClass :
         {RUNTIME_CLASS(CExtGridCellBool), RUNTIME_CLASS(CExtGridCellColor), RUNTIME_CLASS(CExtGridCellUpDown),
          RUNTIME_CLASS(CExtGridCellComboBox), RUNTIME_CLASS(CExtGridCellFile)}) {
        SCOPED_TRACE(pClass->m_lpszClassName);
        // VERSIONABLE_SCHEMA is the top bit, and the low part is the schema number 1.
        EXPECT_EQ(pClass->m_wSchema, 0x80000001u);
        EXPECT_EQ(pClass->m_pBaseClass, RUNTIME_CLASS(CExtGridCell));
        // Loading finds classes by their stored name, so the lookup must lead back to this same
        // object.
        EXPECT_EQ(CRuntimeClass::FromName(pClass->m_lpszClassName), pClass);
        CExtGridCellPtr cell(static_cast<CExtGridCell*>(pClass->CreateObject()));
        EXPECT_EQ(cell->GetOwner(), nullptr);
    }
}

TEST(GridCell, RecordsHaveTheDocumentedBytes)
{
    CExtGridCellUpDown upDown;
    upDown.SetValue(-2);
    // The value is stored as four bytes, lowest first: -2 is 0xFFFFFFFE, which gives FE FF FF FF.
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { upDown.Serialize(ar); }), (Bytes{0xFE, 0xFF, 0xFF, 0xFF}));

    CExtGridCellBool check;
    check.SetCheck(true);
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { check.Serialize(ar); }), (Bytes{1, 0, 0, 0}));

    CExtGridCellColor color;
    color.SetColor(RGB(1, 2, 3));
    color.SetCustomColorText(u"M");
    color.SetDefaultColorButton(false, u"", 0xFFFFFFFF);
    // In order: the colour in four bytes, the text mode in four, the custom text, the button flag
    // in four, the button text and the default colour. A string is FF FE FF, a length byte and two
    // bytes per character, so "M" is FF FE FF 01 4D 00.
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { color.Serialize(ar); }),
              (Bytes{1, 2, 3, 0, 0, 0,    0,    0,    0xFF, 0xFE, 0xFF, 1,    'M',
                     0, 0, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0,    0xFF, 0xFF, 0xFF, 0xFF}));

    CExtGridCellComboBox combo;
    combo.AddString(u"a", 5);
    combo.SetCurSel(0);
    combo.EnableFirstLetterSelection();
    // In order: the item count in two bytes; for each item its string and eight bytes of data; the
    // selection in four bytes; another string; and the first-letter flag in four. The eleven zeros
    // after the 5 are seven from the item's data and four from selection 0.
    EXPECT_EQ(StoredBytes([&](CArchive& ar) { combo.Serialize(ar); }),
              (Bytes{1, 0, 0xFF, 0xFE, 0xFF, 1, 'a',  0,    5,    0, 0, 0, 0, 0,
                     0, 0, 0,    0,    0,    0, 0xFF, 0xFE, 0xFF, 0, 1, 0, 0, 0}));
}

TEST(GridCell, RecordsWithImpossibleValuesFailToLoadAndChangeNothing)
{
    struct BadRecord {
        const char* what;
        CExtGridCellPtr cell;
        Bytes bytes;
    };
    // Each record breaks one rule: text mode 2 does not exist, index 0 needs at least one item, FE
    // FF FF FF is -2 where -1 is the lowest value, and the last count claims more items than the
    // few bytes behind it can hold. That last one must give badFormat and not endOfFile.
    BadRecord cases[] = {
        {"colour text mode 2", std::make_unique<CExtGridCellColor>(),
         Bytes{1, 2, 3, 0, 2, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0, 0, 0, 0, 0}},
        {"combo selection past the items", std::make_unique<CExtGridCellComboBox>(),
         Bytes{0, 0, 0, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0, 0, 0, 0, 0}},
        {"combo selection below -1", std::make_unique<CExtGridCellComboBox>(),
         Bytes{0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0, 0, 0, 0}},
        {"combo count beyond the data", std::make_unique<CExtGridCellComboBox>(), Bytes{0xFF, 0xFF, 0, 0, 0, 1}},
    };
    // The reference is not const because loading writes into the row's own cell.
    for (BadRecord& bad : cases) {
        SCOPED_TRACE(bad.what);
        const std::string before = Describe(*bad.cell);
        EXPECT_EQ(ArchiveCause([&] {
                      LoadingArchive ar(bad.bytes);
                      bad.cell->Serialize(*ar);
                  }),
                  CArchiveException::badFormat);
        // The bad value may come after good ones, as the colour 1, 2, 3 does before the text mode,
        // so a cell must not keep fields read before the failure.
        EXPECT_EQ(Describe(*bad.cell), before);
    }
}

TEST(GridCell, AssignFromAnotherClassLeavesTheValue)
{
    CExtGridCellUpDown upDown;
    upDown.SetValue(42);
    CExtGridCellBool check;
    check.SetCheck(true);
    // The two classes share only the base class, so assigning in either direction must not turn
    // the 42 into a check or the check into a number.
    upDown.AssignFrom(check);
    check.AssignFrom(upDown);
    EXPECT_EQ(upDown.GetValue(), 42);
    EXPECT_TRUE(check.GetCheck());

    ExtraFieldCell derived;
    derived.m_nExtra = 9;
    derived.AssignFrom(upDown);  // the base part is copied, the derived field stays
    EXPECT_EQ(derived.GetValue(), 42);
    EXPECT_EQ(derived.m_nExtra, 9);
}

}  // namespace
