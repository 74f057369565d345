// Preview drawing at 800 x 600: the first draw of the process, a repeated draw of the same
// document and size, a draw after a new load, and the browser's own one-shot screenshot of the
// same page. Goals: repeated draw under 2 ms, new document under 80 ms, first draw under 1 s.
// Also twenty previews in one process, which share one browser process.
#include "base/CString.h"
#include "com/ComRuntime.h"
#include "gdi/CDC.h"
#include "html/HtmlEngine.h"
#include "preview/CHtmlPreview.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

std::string Page(int variant)
{
    std::string page = "<!doctype html><html><head><style>html,body{height:100%;margin:0;background:transparent}"
                       "ul{list-style:none;margin:0;padding:20px}li{margin:10px 0;padding:12px;border-radius:6px;"
                       "background:#3A7BD5;color:#fff;font:16px Arial;box-shadow:0 2px 4px rgba(0,0,0,.3)}"
                       "</style></head><body><ul>";
    for (int i = 0; i < 8; ++i)
        page += "<li>Panel " + std::to_string(i + variant) + ": a title, a date line and a description</li>";
    return page + "</ul></body></html>";
}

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
    CDC* Dc() { return &m_dc; }

private:
    CDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

const RECT kRect = {0, 0, kWidth, kHeight};

void FirstDrawOfProcess(benchmark::State& state)
{
    for (auto _ : state) {
        Target target;
        CHtmlPreview preview;
        preview.LoadHtml(CString::FromUtf8(Page(0)));
        preview.Draw(target.Dc(), &kRect);
        state.PauseTiming();
        AfxHtmlStopBrowser();  // every round starts its own browser
        state.ResumeTiming();
    }
}

void RepeatedDraw(benchmark::State& state)
{
    Target target;
    CHtmlPreview preview;
    preview.LoadHtml(CString::FromUtf8(Page(0)));
    preview.Draw(target.Dc(), &kRect);
    for (auto _ : state)
        preview.Draw(target.Dc(), &kRect);
}

void DrawAfterNewLoad(benchmark::State& state)
{
    Target target;
    CHtmlPreview preview;
    int variant = 0;
    preview.LoadHtml(CString::FromUtf8(Page(variant)));
    preview.Draw(target.Dc(), &kRect);
    for (auto _ : state) {
        preview.LoadHtml(CString::FromUtf8(Page(++variant)));
        preview.Draw(target.Dc(), &kRect);
    }
}

// Twenty previews loaded and drawn in one process; the counter tells how many browser processes
// they started between them.
void TwentyPreviews(benchmark::State& state)
{
    constexpr int count = 20;
    int browsers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AfxHtmlStopBrowser();
        const int startsBefore = AfxHtmlBrowserStartCount();
        state.ResumeTiming();
        Target target;
        std::vector<std::unique_ptr<CHtmlPreview>> previews;
        for (int i = 0; i < count; ++i) {
            previews.push_back(std::make_unique<CHtmlPreview>());
            previews.back()->LoadHtml(CString::FromUtf8(Page(i)));
            previews.back()->Draw(target.Dc(), &kRect);
        }
        browsers = AfxHtmlBrowserStartCount() - startsBefore;
    }
    state.counters["browser_processes"] = browsers;
}

void BrowserScreenshot(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("vbench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "page.html") << Page(0);
    const std::string command = "chromium --headless --disable-gpu --no-first-run --hide-scrollbars" +
                                std::string(geteuid() == 0 ? " --no-sandbox" : "") + " --user-data-dir=" +
                                (folder / "profile").string() + " --window-size=800,600 --screenshot=" +
                                (folder / "shot.png").string() + " file://" + (folder / "page.html").string() +
                                " >/dev/null 2>&1";
    for (auto _ : state)
        benchmark::DoNotOptimize(std::system(command.c_str()));
    std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv)
{
    CoInitialize(nullptr);
    if (!AfxHtmlBrowserAvailable()) {
        std::fprintf(stderr, "no browser found\n");
        return 0;
    }
    benchmark::RegisterBenchmark("FirstDrawOfProcess", FirstDrawOfProcess)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RepeatedDraw", RepeatedDraw)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("DrawAfterNewLoad", DrawAfterNewLoad)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TwentyPreviews", TwentyPreviews)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BrowserScreenshot", BrowserScreenshot)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CoUninitialize();
    return 0;
}
