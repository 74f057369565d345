// The element's own preview page at 3, 30 and 300 panels, drawn at 800 x 600 as the host's editor
// draws it: the first draw of a process (which starts the browser), a draw after an edit (a
// changed record loaded, as after OK in the properties sheet) and a repeated draw of the same
// page. Then whole processes: `vendrel-host preview` of a project with that many panels against
// the browser's own one-shot --screenshot of the page that `vendrel-host publish` writes for the
// same project, in alternating order. Every case runs in several rounds; the medians close the
// output.
#include "bench/MedianReporter.h"
#include "element/CCorvaneExtension.h"
#include "tests/element/RecordBytes.h"

#include "com/ComRuntime.h"
#include "gdi/CDC.h"
#include "html/HtmlEngine.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int rounds = 5;
constexpr int panelCounts[] = {3, 30, 300};
const RECT kRect = {0, 0, kWidth, kHeight};

// A memory context holding an 800 x 600 bitmap.
class Target {
public:
    Target()
    {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap = ::CreateCompatibleBitmap(m_dc.m_hDC, kWidth, kHeight);
        m_old = ::SelectObject(m_dc.m_hDC, m_bitmap);
    }
    ~Target()
    {
        ::SelectObject(m_dc.m_hDC, m_old);
        ::DeleteObject(m_bitmap);
    }
    HDC Dc() { return m_dc.m_hDC; }

private:
    CDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

// The record of an element with that many copies of its first sample panel; the variant goes
// into the first title, so that two variants are two different pages.
Bytes PanelRecord(INT_PTR count, int variant)
{
    CCorvaneExtension element;
    const CProduct sample = element.m_Panels[0];
    element.m_Panels.RemoveAll();
    element.m_Panels.SetSize(count);
    for (INT_PTR i = 0; i < count; ++i) {
        element.m_Panels[i] = sample;
    }
    element.m_Panels[0].m_Title += CString::FromUtf8(" " + std::to_string(variant));
    return StoredBytes(element);
}

void FirstDrawOfProcess(benchmark::State& state)
{
    const Bytes record = PanelRecord(state.range(0), 0);
    for (auto _ : state) {
        state.PauseTiming();
        AfxHtmlStopBrowser();  // every round starts its own browser
        state.ResumeTiming();
        Target target;
        CCorvaneExtension element;
        LoadBytes(element, record);
        element.Draw(target.Dc(), &kRect);
    }
}

void DrawAfterEdit(benchmark::State& state)
{
    const Bytes records[] = {PanelRecord(state.range(0), 1), PanelRecord(state.range(0), 2)};
    Target target;
    CCorvaneExtension element;
    LoadBytes(element, records[0]);
    element.Draw(target.Dc(), &kRect);
    int edit = 0;
    for (auto _ : state) {
        LoadBytes(element, records[++edit % 2]);
        element.Draw(target.Dc(), &kRect);
    }
}

void RepeatedDraw(benchmark::State& state)
{
    Target target;
    CCorvaneExtension element;
    LoadBytes(element, PanelRecord(state.range(0), 0));
    element.Draw(target.Dc(), &kRect);
    for (auto _ : state) {
        element.Draw(target.Dc(), &kRect);
    }
}

// A folder of its own with the project file of that many panels and the published page.
class ProjectFolder {
public:
    explicit ProjectFolder(INT_PTR panels)
        : m_folder(std::filesystem::temp_directory_path() /
                   ("vendrel-bench-" + std::to_string(getpid()) + "-" + std::to_string(panels)))
    {
        std::filesystem::create_directories(m_folder);
        const Bytes record = PanelRecord(panels, 0);
        std::ofstream(Project(), std::ios::binary)
            .write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
        Run(Host() + " publish --out " + (m_folder / "site").string() + " --project " + Project());
    }
    ~ProjectFolder() { std::filesystem::remove_all(m_folder); }
    ProjectFolder(const ProjectFolder&) = delete;
    ProjectFolder& operator=(const ProjectFolder&) = delete;

    std::string HostPreview() const
    {
        return Host() + " preview --out " + (m_folder / "preview.png").string() + " --project " + Project() +
               " --size " + std::to_string(kWidth) + "x" + std::to_string(kHeight);
    }
    std::string BrowserScreenshot() const
    {
        return "chromium --headless --disable-gpu --no-first-run --hide-scrollbars" +
               std::string(geteuid() == 0 ? " --no-sandbox" : "") +
               " --user-data-dir=" + (m_folder / "profile").string() + " --window-size=" + std::to_string(kWidth) +
               "," + std::to_string(kHeight) + " --screenshot=" + (m_folder / "shot.png").string() + " file://" +
               (m_folder / "site" / "index.html").string();
    }
    static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

private:
    std::string Project() const { return (m_folder / "project.vdr").string(); }
    static std::string Host()
    {
        return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vendrel-host").string();
    }

    std::filesystem::path m_folder;
};

void HostPreviewProcess(benchmark::State& state)
{
    const ProjectFolder folder(state.range(0));
    for (auto _ : state) {
        if (!ProjectFolder::Run(folder.HostPreview()))
            state.SkipWithError("vendrel-host preview failed");
    }
}

void BrowserScreenshotProcess(benchmark::State& state)
{
    const ProjectFolder folder(state.range(0));
    for (auto _ : state) {
        if (!ProjectFolder::Run(folder.BrowserScreenshot()))
            state.SkipWithError("the browser's screenshot failed");
    }
}

void RegisterRounds()
{
    for (int round = 0; round < rounds; ++round) {
        for (const int panels : panelCounts) {
            benchmark::RegisterBenchmark("FirstDrawOfProcess", FirstDrawOfProcess)
                ->Arg(panels)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("DrawAfterEdit", DrawAfterEdit)->Arg(panels)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("RepeatedDraw", RepeatedDraw)->Arg(panels)->Unit(benchmark::kMillisecond);
        }
        for (const int panels : panelCounts) {
            const bool hostFirst = round % 2 == 0;
            for (const bool host : {hostFirst, !hostFirst}) {
                if (host)
                    benchmark::RegisterBenchmark("HostPreviewProcess", HostPreviewProcess)
                        ->Arg(panels)
                        ->Iterations(1)
                        ->Unit(benchmark::kMillisecond);
                else
                    benchmark::RegisterBenchmark("BrowserScreenshotProcess", BrowserScreenshotProcess)
                        ->Arg(panels)
                        ->Iterations(1)
                        ->Unit(benchmark::kMillisecond);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    CoInitialize(nullptr);
    if (!AfxHtmlBrowserAvailable()) {
        std::fprintf(stderr, "no browser found\n");
        return 0;
    }
    RegisterRounds();
    RunWithMedians(argc, argv);
    CoUninitialize();
    return 0;
}
