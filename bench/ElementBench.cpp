// Publishing output, archive records and the site-structure reader at sizes far beyond a real
// page, each beside a plain baseline.
#include "element/CCorvaneExtension.h"
#include "tests/element/RecordBytes.h"
#include "tests/element/XmlTreeCount.h"

#include "base/CArchive.h"
#include "base/CMemFile.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <malloc.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Bytes the allocator holds for the program, for the tree's memory per element.
std::size_t AllocatedBytes()
{
    return mallinfo2().uordblks;
}

void FillPanels(CCorvaneExtension& element, INT_PTR count)
{
    const CProduct sample = element.m_Panels[0];
    element.m_Panels.RemoveAll();
    element.m_Panels.SetSize(count);
    for (INT_PTR i = 0; i < count; ++i) {
        element.m_Panels[i] = sample;
    }
}


// A site of folders with ten pages each, at least the given number of UTF-8 bytes long.
std::string SiteStructure(std::size_t minimumBytes)
{
    std::string text = "<site name=\"Bench\">\n";
    for (int folder = 0; text.size() < minimumBytes; ++folder) {
        text += "  <folder name=\"Folder " + std::to_string(folder) + "\">\n";
        for (int page = 0; page < 10; ++page) {
            text += "    <page name=\"Page " + std::to_string(page) + "\" url=\"folder-" + std::to_string(folder) +
                    "/page-" + std::to_string(page) + ".html\"/>\n";
        }
        text += "  </folder>\n";
    }
    return text + "</site>\n";
}


void PublishOutput(benchmark::State& state)
{
    CCorvaneExtension element;
    FillPanels(element, state.range(0));
    for (auto _ : state) {
        CString css = element.GetCSS();
        CString html = element.GetHtml(u"");
        benchmark::DoNotOptimize(css);
        benchmark::DoNotOptimize(html);
    }
    state.counters["per_panel"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(PublishOutput)->Arg(3)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

constexpr INT_PTR recordPanels = 100000;

void StoreRecord(benchmark::State& state)
{
    CCorvaneExtension element;
    FillPanels(element, recordPanels);
    std::size_t size = 0;
    for (auto _ : state) {
        size = StoredBytes(element).size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(StoreRecord)->Unit(benchmark::kMillisecond);

void LoadRecord(benchmark::State& state)
{
    CCorvaneExtension element;
    FillPanels(element, recordPanels);
    std::vector<BYTE> bytes = StoredBytes(element);
    for (auto _ : state) {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive archive(&file, CArchive::load);
        element.Serialize(archive);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(LoadRecord)->Unit(benchmark::kMillisecond);

// The floor for both: copying the record's bytes once.
void CopyRecordBytes(benchmark::State& state)
{
    CCorvaneExtension element;
    FillPanels(element, recordPanels);
    const std::vector<BYTE> bytes = StoredBytes(element);
    std::vector<BYTE> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(CopyRecordBytes)->Unit(benchmark::kMillisecond);

void ParseSiteStructure(benchmark::State& state)
{
    const CString text = CString::FromUtf8(SiteStructure(static_cast<std::size_t>(state.range(0)) << 20));
    std::size_t bytesPerElement = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<CXmlDocument>();
        const std::size_t before = AllocatedBytes();
        state.ResumeTiming();
        document->Parse(text);
        state.PauseTiming();
        const std::size_t source = sizeof(WCHAR) * static_cast<std::size_t>(text.GetLength());
        const auto elements = static_cast<std::size_t>(CountElements(*document, &document->m_Root));
        bytesPerElement = (AllocatedBytes() - before - source) / elements;
        document.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (state.range(0) << 20));
    state.counters["tree_bytes_per_element"] = static_cast<double>(bytesPerElement);
}
BENCHMARK(ParseSiteStructure)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

void CountStart(void* context, const xmlChar* /*name*/, const xmlChar** /*attributes*/)
{
    ++*static_cast<int*>(context);
}

// The same site structure (as UTF-8) through libxml2's event parser, which builds no tree.
void ParseSiteStructureLibxml2Sax(benchmark::State& state)
{
    const std::string text = SiteStructure(static_cast<std::size_t>(state.range(0)) << 20);
    xmlSAXHandler handler{};
    handler.startElement = CountStart;
    for (auto _ : state) {
        int elements = 0;
        xmlSAXUserParseMemory(&handler, &elements, text.data(), static_cast<int>(text.size()));
        benchmark::DoNotOptimize(elements);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (state.range(0) << 20));
}
BENCHMARK(ParseSiteStructureLibxml2Sax)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
