// The property grid: the rows of a view rebuilt from a store (sorted insertion of values, as
// the Style page asks for) for the page's size and for a large store, a whole repaint of a view
// showing the page's size of store, and the comparison of an edited list cell with the current
// one that decides whether an edit is reported.
#include "bench/MedianReporter.h"
#include "grid/CExtGridCellComboBox.h"
#include "grid/CExtGridCellUpDown.h"
#include "grid/CExtPropertyCategory.h"
#include "grid/CExtPropertyGridCtrl.h"
#include "grid/CExtPropertyGridWnd.h"
#include "grid/CExtPropertyStore.h"
#include "grid/CExtPropertyValue.h"
#include "grid/GridRowList.h"

#include "base/CRect.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRounds = 5;
constexpr int kCategories = 6;

// kCategories categories of perCategory up-down values, named in falling order so that sorted
// insertion has the most to do.
std::unique_ptr<CExtPropertyStore> MakeStore(int perCategory)
{
    auto store = std::make_unique<CExtPropertyStore>(u"Page");
    for (int c = 0; c < kCategories; ++c) {
        auto* category = new CExtPropertyCategory(u"Category");
        store->InsertChild(category);
        for (int v = perCategory; v > 0; --v) {
            CString name;
            name.Format(u"Value %05d", v);
            auto* value = new CExtPropertyValue(name);
            value->CreateInitialCell(RUNTIME_CLASS(CExtGridCellUpDown));
            value->CopyInitialToCurrent();
            category->InsertChild(value);
        }
    }
    return store;
}

void BM_BuildRows(benchmark::State& state)
{
    const auto store = MakeStore(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildGridRows(store.get(), {false, true}, {}));
    }
    state.SetItemsProcessed(state.iterations() * kCategories * state.range(0));
}

void BM_ViewRepaint(benchmark::State& state)
{
    const auto store = MakeStore(9);  // 60 rows, about the Style page's 56
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), u"Grid", WS_POPUP | WS_VISIBLE, 0, 0, 480, 400, nullptr, nullptr);
    CExtPropertyGridCtrl grid;
    grid.Create(&parent, CRect(0, 0, 480, 400), 1001);
    CExtPropertyGridWnd* view = grid.GetFirstVisibleView();
    grid.SetActiveStore(store.get());
    AfxPumpUntilIdle();
    for (auto _ : state) {
        view->Invalidate();
        view->UpdateWindow();
    }
    grid.DestroyWindow();
    parent.DestroyWindow();
}

void BM_CompareEditedList(benchmark::State& state)
{
    CExtGridCellComboBox current;
    for (int size = 6; size <= 96; size += 4) {
        CString text;
        text.Format(u"%d", size);
        current.AddString(text);
    }
    current.SetCurSel(11);
    CExtGridCellPtr edited(current.Clone());
    for (auto _ : state) {
        benchmark::DoNotOptimize(CExtGridCell::IsSameValue(*edited, current));
    }
}

void RegisterRounds()
{
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark("BuildRows", BM_BuildRows)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("ViewRepaint", BM_ViewRepaint)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("CompareEditedList", BM_CompareEditedList)->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    RegisterRounds();
    RunWithMedians(argc, argv);
    return 0;
}
