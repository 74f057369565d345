// The editor's controls as the user meets them: the colour popup opened and closed (window,
// layout, 140 tooltips, first paint), a whole repaint of the open popup through its off-screen
// bitmap, a move of the highlight by an arrow key (two cells repainted), and the icon combo box
// filled with its 637 items and its dropped list painted.
#include "bench/MedianReporter.h"
#include "controls/CColorPopup.h"
#include "controls/CIconComboBox.h"
#include "controls/IconTable.h"

#include "win/afx/CWnd.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kRounds = 5;
constexpr COLORREF kPurple = RGB(0x80, 0x00, 0x80);

// A top-level window standing for the colour button; it answers the popup's messages.
class CButtonStandIn : public CWnd {
public:
    CButtonStandIn()
    {
        CreateEx(0, AfxRegisterWndClass(0), u"Button", WS_POPUP | WS_VISIBLE, 100, 100, 120, 20, nullptr, nullptr);
    }
    ~CButtonStandIn() override { DestroyWindow(); }
};

CColorPopup* OpenPopup(CWnd& button)
{
    return new CColorPopup(CPoint(100, 120), kPurple, &button, nullptr, u"More Colors...");
}

void Close(CColorPopup* popup)
{
    ::SendMessageW(*popup, WM_KEYDOWN, VK_ESCAPE, 0);
}

void BM_PopupOpenAndClose(benchmark::State& state)
{
    CButtonStandIn button;
    for (auto _ : state) {
        CColorPopup* popup = OpenPopup(button);
        AfxPumpUntilIdle();
        Close(popup);
        AfxPumpUntilIdle();
    }
}

void BM_PopupWholeRepaint(benchmark::State& state)
{
    CButtonStandIn button;
    CColorPopup* popup = OpenPopup(button);
    AfxPumpUntilIdle();
    for (auto _ : state) {
        popup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    Close(popup);
}

void BM_PopupArrowKey(benchmark::State& state)
{
    CButtonStandIn button;
    CColorPopup* popup = OpenPopup(button);
    AfxPumpUntilIdle();
    for (auto _ : state) {
        ::SendMessageW(*popup, WM_KEYDOWN, VK_RIGHT, 0);
    }
    Close(popup);
}

void BM_IconComboFillAndDrop(benchmark::State& state)
{
    CButtonStandIn parent;
    for (auto _ : state) {
        CIconComboBox combo;
        combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS,
                     RECT{0, 0, 200, 300}, &parent, 100);
        combo.AddString(u"(None)");
        for (const IconTableEntry& entry : g_IconTable) {
            combo.AddString(entry.name);
        }
        combo.ShowDropDown(TRUE);
        AfxPumpUntilIdle();
        combo.DestroyWindow();
    }
}

void RegisterRounds()
{
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark("PopupOpenAndClose", BM_PopupOpenAndClose)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("PopupWholeRepaint", BM_PopupWholeRepaint)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("PopupArrowKey", BM_PopupArrowKey)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("IconComboFillAndDrop", BM_IconComboFillAndDrop)->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    RegisterRounds();
    RunWithMedians(argc, argv);
    return 0;
}
