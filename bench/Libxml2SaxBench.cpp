// libxml2's event parser, which builds no tree, over the site structure of ElementBench's parser
// benchmarks; in a process of its own, apart from the tree builders' heap.
#include "bench/MedianReporter.h"
#include "bench/SiteStructureText.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

namespace {

void CountStart(void* context, const xmlChar* /*name*/, const xmlChar** /*attributes*/)
{
    ++*static_cast<long*>(context);
}

void ParseLibxml2Sax(benchmark::State& state)
{
    const std::string text = SiteStructureText(static_cast<std::size_t>(state.range(0)) << 20);
    xmlSAXHandler handler{};
    handler.startElement = CountStart;
    long elements = 0;
    for (auto _ : state) {
        elements = 0;
        xmlSAXUserParseMemory(&handler, &elements, text.data(), static_cast<int>(text.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["elements"] = static_cast<double>(elements);
}

}  // namespace

int main(int argc, char** argv)
{
    for (int round = 0; round < 5; ++round)
        benchmark::RegisterBenchmark("ParseLibxml2Sax", ParseLibxml2Sax)
            ->Arg(100)
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    RunWithMedians(argc, argv);
    return 0;
}
