// The editor's dialogs as the user meets them: Select Page opened on a site whose current page
// sits at the end of a chain of folders (depth 1,000 to 100,000), from creating the window to
// the page selected with every folder above it open and the expansion remembered in the profile.
#include "bench/MedianReporter.h"
#include "editor/CSelectPageDlg.h"
#include "element/CXmlDocument.h"
#include "resources/ResourceIds.h"

#include "win/afx/CWinApp.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kRounds = 3;

// Folders f1 (outermost) to f<depth>, the page "Deep" inside the last.
std::u16string DeepSite(int depth)
{
    std::u16string text = u"<site>";
    for (int i = 1; i <= depth; ++i) {
        const std::string number = std::to_string(i);
        text += u"<folder name=\"f" + std::u16string(number.begin(), number.end()) + u"\">";
    }
    text += u"<page name=\"Deep\" url=\"./deep.html\"/>";
    for (int i = 0; i < depth; ++i) {
        text += u"</folder>";
    }
    return text + u"</site>";
}

// One folder holding the pages p1 to p<count> and then "Deep".
std::u16string WideSite(int count)
{
    std::u16string text = u"<site><folder name=\"f\">";
    for (int i = 1; i <= count; ++i) {
        const std::string number = std::to_string(i);
        text += u"<page name=\"p" + std::u16string(number.begin(), number.end()) + u"\"/>";
    }
    return text + u"<page name=\"Deep\" url=\"./deep.html\"/></folder></site>";
}

void OpenOnTheDeepPage(benchmark::State& state, const std::u16string& text)
{
    CXmlDocument site;
    site.Parse(text.c_str());
    for (auto _ : state) {
        CSelectPageDlg dialog;
        dialog.m_SiteStructure = &site;
        dialog.m_CurrentPage = u"Deep";
        dialog.Create(IDD_SELECT_PAGE);
        dialog.DestroyWindow();
    }
}

void BM_SelectPageOnADeepPage(benchmark::State& state)
{
    OpenOnTheDeepPage(state, DeepSite(static_cast<int>(state.range(0))));
}

void BM_SelectPageOnTheLastOfManyPages(benchmark::State& state)
{
    OpenOnTheDeepPage(state, WideSite(static_cast<int>(state.range(0))));
}

void RegisterRounds()
{
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark("SelectPageOnADeepPage", BM_SelectPageOnADeepPage)
            ->Arg(1000)
            ->Arg(10000)
            ->Arg(100000)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("SelectPageOnTheLastOfManyPages", BM_SelectPageOnTheLastOfManyPages)
            ->Arg(1000)
            ->Arg(10000)
            ->Arg(100000)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The dialog writes the expanded folders to the application's profile, a file of its own here.
    const std::filesystem::path profile = std::filesystem::temp_directory_path() /
                                          ("bench-editor-" + std::to_string(getpid()) + ".ini");
    setenv("VENDREL_PROFILE", profile.c_str(), 1);
    CWinApp app(u"EditorBench");
    RegisterRounds();
    RunWithMedians(argc, argv);
    std::filesystem::remove(profile);
    return 0;
}
