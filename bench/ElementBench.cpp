// The element core at sizes far beyond a real page, with COM initialised as the host does, so
// that loading a record hands the preview page to the HTML document as it does in the host:
// publishing output per panel, the 100,000-panel record (stored, loaded, and loading split into
// reading the panels and building and handing over the preview page), and the site-structure
// parser on a 100 MiB site against pugixml's DOM (UTF-8 and UTF-16 input) and libxml2's tree
// builder, run in varied order over several rounds in this one process, each parse's memory given
// back to the system before the next; re-parsing into a document that holds a tree, ours and
// pugixml's (UTF-16 input); libxml2's event parser runs in bench_Libxml2SaxBench, a process of
// its own.
//
// Parser figures: bytes_per_second counts the bytes of the input as given (two per character for
// UTF-16); tree_bytes_per_element is the heap the parse added (malloc's, and large blocks)
// less the parser's own copy of the text (ours: the UTF-16 text; pugixml: its UTF-8 buffer;
// libxml2 keeps none), divided by the number of elements.
#include "bench/MedianReporter.h"
#include "bench/SiteStructureText.h"
#include "element/CCorvaneExtension.h"
#include "tests/element/RecordBytes.h"
#include "tests/element/XmlTreeCount.h"

#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "base/LargeBlock.h"
#include "com/ComRuntime.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <pugixml.hpp>

#include <malloc.h>
#include <sys/resource.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int rounds = 5;

// Bytes the program holds on the heap: malloc's arena, the blocks malloc maps on its own and the
// platform's large blocks.
std::size_t AllocatedBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + LargeBlockBytes();
}

// Page faults of the process so far: the first touch of fresh memory, most of a large load's cost.
double PageFaults()
{
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt + usage.ru_majflt);
}

// Reports the page faults per iteration since the given count.
void ReportPageFaults(benchmark::State& state, double before)
{
    state.counters["page_faults"] = benchmark::Counter(PageFaults() - before, benchmark::Counter::kAvgIterations);
}

// The element with its protected preview page at hand.
class BenchElement : public CCorvaneExtension {
public:
    using CCorvaneExtension::GetInlineFrameHTML;
};

void FillPanels(CCorvaneExtension& element, INT_PTR count)
{
    const CProduct sample = element.m_Panels[0];
    element.m_Panels.RemoveAll();
    element.m_Panels.SetSize(count);
    for (INT_PTR i = 0; i < count; ++i) {
        element.m_Panels[i] = sample;
    }
}

// GetCSS and GetHtml together, as the host publishes a page; per_panel is the time per panel.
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

// Serialize from a loading archive, as the host loads an element: the record is read, then the
// preview page is built and handed to the preview.
void LoadRecord(benchmark::State& state)
{
    CCorvaneExtension element;
    FillPanels(element, recordPanels);
    const Bytes bytes = StoredBytes(element);
    const double faults = PageFaults();
    for (auto _ : state) {
        LoadBytes(element, bytes);
    }
    ReportPageFaults(state, faults);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The first half of LoadRecord: the panels read from the archive (the other items of the record
// are a few dozen numbers and strings).
void LoadRecordReadPanels(benchmark::State& state)
{
    CCorvaneExtension element;
    FillPanels(element, recordPanels);
    const Bytes bytes = StoredBytes(element.m_Panels);
    const double faults = PageFaults();
    for (auto _ : state) {
        CProductArray panels;
        LoadBytes(panels, bytes);
        benchmark::DoNotOptimize(panels.GetSize());
    }
    ReportPageFaults(state, faults);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The second half: the preview page built and loaded into the preview's HTML document.
void LoadRecordPreviewPage(benchmark::State& state)
{
    BenchElement element;
    FillPanels(element, recordPanels);
    std::size_t characters = 0;
    const double faults = PageFaults();
    for (auto _ : state) {
        const CString page = element.GetInlineFrameHTML();
        element.m_Preview.LoadHtml(page);
        characters = static_cast<std::size_t>(page.GetLength());
    }
    ReportPageFaults(state, faults);
    state.counters["page_characters"] = static_cast<double>(characters);
}

// The floor for both: copying the record's bytes once.
void CopyRecordBytes(benchmark::State& state)
{
    CCorvaneExtension element;
    FillPanels(element, recordPanels);
    const Bytes bytes = StoredBytes(element);
    Bytes copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

constexpr std::size_t siteMiB = 100;

// The site once, as UTF-8 and as UTF-16, shared by every parser benchmark.
struct SiteTexts {
    std::string utf8 = SiteStructureText(siteMiB << 20);
    CString utf16 = CString::FromUtf8(utf8);
    std::size_t Utf16Bytes() const { return sizeof(WCHAR) * static_cast<std::size_t>(utf16.GetLength()); }
};

const SiteTexts& Site()
{
    static const SiteTexts texts;
    return texts;
}

// Untimed, after a parser's tree is freed: the heap's free memory goes back to the system, so
// that each parse starts from the same heap. Otherwise the parse after libxml2's would pay for
// its frees (glibc merges freed small blocks at the next large request: most of a second here)
// and one after a heap-allocating parser would reuse that parser's pages instead of fresh ones.
void GiveBackFreedMemory()
{
    malloc_trim(0);
}

void ReportTree(benchmark::State& state, std::size_t inputBytes, std::size_t treeBytes, std::size_t elements)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * inputBytes));
    state.counters["tree_bytes_per_element"] = static_cast<double>(treeBytes) / static_cast<double>(elements);
    state.counters["elements"] = static_cast<double>(elements);
}

// A fresh document each time; its teardown is not timed.
void ParseSiteStructure(benchmark::State& state)
{
    const SiteTexts& site = Site();
    std::size_t treeBytes = 0;
    std::size_t elements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<CXmlDocument>();
        const std::size_t before = AllocatedBytes();
        state.ResumeTiming();
        document->Parse(site.utf16);
        state.PauseTiming();
        treeBytes = AllocatedBytes() - before - site.Utf16Bytes();
        elements = static_cast<std::size_t>(CountElements(*document, &document->m_Root));
        document.reset();
        GiveBackFreedMemory();
        state.ResumeTiming();
    }
    ReportTree(state, site.Utf16Bytes(), treeBytes, elements);
}

// Parsing into a document that holds the tree of the same text: the old tree's teardown is
// part of every Parse.
void ReparseSiteStructure(benchmark::State& state)
{
    const SiteTexts& site = Site();
    CXmlDocument document;
    document.Parse(site.utf16);
    for (auto _ : state) {
        document.Parse(site.utf16);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * site.Utf16Bytes()));
}

// Only the teardown: Clear of a parsed tree.
void TeardownSiteStructure(benchmark::State& state)
{
    const SiteTexts& site = Site();
    CXmlDocument document;
    for (auto _ : state) {
        state.PauseTiming();
        document.Parse(site.utf16);
        state.ResumeTiming();
        document.Clear();
    }
}

std::size_t CountPugixmlElements(const pugi::xml_node& root)
{
    std::size_t count = 0;
    std::vector<pugi::xml_node> pending = {root};
    while (!pending.empty()) {
        const pugi::xml_node node = pending.back();
        pending.pop_back();
        count += node.type() == pugi::node_element ? 1 : 0;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            pending.push_back(child);
    }
    return count;
}

void ParsePugixml(benchmark::State& state, const void* text, std::size_t bytes, pugi::xml_encoding encoding)
{
    const std::size_t ownCopy = Site().utf8.size();
    std::size_t treeBytes = 0;
    std::size_t elements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<pugi::xml_document>();
        const std::size_t before = AllocatedBytes();
        state.ResumeTiming();
        const pugi::xml_parse_result result = document->load_buffer(text, bytes, pugi::parse_default, encoding);
        state.PauseTiming();
        if (!result)
            state.SkipWithError(result.description());
        treeBytes = AllocatedBytes() - before - ownCopy;
        elements = CountPugixmlElements(*document);
        document.reset();
        GiveBackFreedMemory();
        state.ResumeTiming();
    }
    ReportTree(state, bytes, treeBytes, elements);
}

void ParsePugixmlUtf8(benchmark::State& state)
{
    const SiteTexts& site = Site();
    ParsePugixml(state, site.utf8.data(), site.utf8.size(), pugi::encoding_utf8);
}

void ParsePugixmlUtf16(benchmark::State& state)
{
    const SiteTexts& site = Site();
    ParsePugixml(state, site.utf16.GetString(), site.Utf16Bytes(), pugi::encoding_utf16_le);
}

// pugixml in the same way: loading into a document frees its old tree first, and the new tree
// takes the heap memory that the old one gave up.
void ReparsePugixmlUtf16(benchmark::State& state)
{
    const SiteTexts& site = Site();
    auto document = std::make_unique<pugi::xml_document>();
    const auto load = [&] {
        return document->load_buffer(site.utf16.GetString(), site.Utf16Bytes(), pugi::parse_default,
                                     pugi::encoding_utf16_le);
    };
    load();
    for (auto _ : state) {
        if (!load())
            state.SkipWithError("pugixml refused the text");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * site.Utf16Bytes()));
    document.reset();
    GiveBackFreedMemory();
}

std::size_t CountLibxml2Elements(xmlNode* first)
{
    std::size_t count = 0;
    std::vector<xmlNode*> pending = {first};
    while (!pending.empty()) {
        xmlNode* node = pending.back();
        pending.pop_back();
        for (; node != nullptr; node = node->next) {
            count += node->type == XML_ELEMENT_NODE ? 1 : 0;
            if (node->children != nullptr)
                pending.push_back(node->children);
        }
    }
    return count;
}

void ParseLibxml2Tree(benchmark::State& state)
{
    const SiteTexts& site = Site();
    std::size_t treeBytes = 0;
    std::size_t elements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::size_t before = AllocatedBytes();
        state.ResumeTiming();
        xmlDoc* document = xmlReadMemory(site.utf8.data(), static_cast<int>(site.utf8.size()), nullptr, "UTF-8",
                                         XML_PARSE_NONET | XML_PARSE_HUGE);
        state.PauseTiming();
        if (document == nullptr) {
            state.SkipWithError("libxml2 refused the text");
            break;
        }
        treeBytes = AllocatedBytes() - before;
        elements = CountLibxml2Elements(xmlDocGetRootElement(document));
        xmlFreeDoc(document);
        GiveBackFreedMemory();
        state.ResumeTiming();
    }
    ReportTree(state, site.utf8.size(), treeBytes, elements);
}

using BenchmarkFunction = void (*)(benchmark::State&);

struct Named {
    const char* name;
    BenchmarkFunction function;
};

void RegisterRounds()
{
    for (int round = 0; round < rounds; ++round) {
        for (const int panels : {3, 1000, 100000})
            benchmark::RegisterBenchmark("PublishOutput", PublishOutput)->Arg(panels)->Unit(benchmark::kMicrosecond);
        for (const Named& load : {Named{"LoadRecord", LoadRecord}, Named{"LoadRecordReadPanels", LoadRecordReadPanels},
                                  Named{"LoadRecordPreviewPage", LoadRecordPreviewPage},
                                  Named{"StoreRecord", StoreRecord}, Named{"CopyRecordBytes", CopyRecordBytes}})
            benchmark::RegisterBenchmark(load.name, load.function)->Unit(benchmark::kMillisecond);
    }
    // The parsers of one round run in an order rotated by one each round and reversed every
    // other round: a rotation alone keeps the cyclic order, so that each parser would mostly
    // follow the same one.
    const std::vector<Named> parsers = {{"ParseSiteStructure", ParseSiteStructure},
                                        {"ParsePugixmlUtf8", ParsePugixmlUtf8},
                                        {"ParsePugixmlUtf16", ParsePugixmlUtf16},
                                        {"ParseLibxml2Tree", ParseLibxml2Tree}};
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < parsers.size(); ++i) {
            const std::size_t step = round % 2 == 0 ? i : parsers.size() - 1 - i;
            const Named& parser = parsers[(step + static_cast<std::size_t>(round)) % parsers.size()];
            benchmark::RegisterBenchmark(parser.name, parser.function)->Iterations(3)->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark("ReparseSiteStructure", ReparseSiteStructure)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("ReparsePugixmlUtf16", ReparsePugixmlUtf16)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("TeardownSiteStructure", TeardownSiteStructure)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // As the host: COM before the first element, so that every preview loads its document.
    CoInitialize(nullptr);
    RegisterRounds();
    RunWithMedians(argc, argv);
    CoUninitialize();
    return 0;
}
