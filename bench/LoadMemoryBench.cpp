// The peak heap of loading a record of many minimal panels (every text empty, 22 bytes each),
// preview page rebuilt included, against the record's size. Every allocation through operator
// new in the process is counted, the platform layer's included, and the large blocks in use at
// each of them.
#include "element/CCorvaneExtension.h"
#include "tests/element/RecordBytes.h"

#include "base/LargeBlock.h"
#include "com/ComRuntime.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_inUse{0};
std::atomic<std::size_t> g_peak{0};

std::size_t InUse()
{
    return g_inUse + LargeBlockBytes();
}

void* Allocate(std::size_t size)
{
    void* block = std::malloc(std::max<std::size_t>(size, 1));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    g_inUse += malloc_usable_size(block);
    const std::size_t now = InUse();
    std::size_t peak = g_peak;
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return block;
}

void Release(void* block)
{
    if (block != nullptr) {
        g_inUse -= malloc_usable_size(block);
        std::free(block);
    }
}

// A record of count panels whose texts are all empty and stored as 8-bit strings (one byte each),
// the smallest a panel can be: 22 bytes.
Bytes MinimalRecord(INT_PTR count)
{
    CCorvaneExtension element;
    element.m_Panels.RemoveAll();
    element.m_Panels.SetSize(count);
    const Bytes stored = StoredBytes(element);
    CProduct empty;
    const Bytes panel = StoredBytes(empty);  // version, eight empty UTF-16 texts, colours, features
    constexpr std::size_t versionBytes = 4, textBytes = 8 * 4;
    Bytes minimal(panel.begin(), panel.begin() + versionBytes);
    minimal.insert(minimal.end(), 8, 0);
    minimal.insert(minimal.end(), panel.begin() + versionBytes + textBytes, panel.end());
    Bytes record;
    for (auto at = stored.begin(); at != stored.end();) {
        auto found = std::search(at, stored.end(), panel.begin(), panel.end());
        record.insert(record.end(), at, found);
        if (found == stored.end()) {
            break;
        }
        record.insert(record.end(), minimal.begin(), minimal.end());
        at = found + static_cast<std::ptrdiff_t>(panel.size());
    }
    return record;
}

void LoadRecordPeakMemory(benchmark::State& state)
{
    const Bytes record = MinimalRecord(state.range(0));
    double peakPerByte = 0;
    double keptPerByte = 0;
    for (auto _ : state) {
        CCorvaneExtension loaded;
        const std::size_t before = InUse();
        g_peak = before;
        LoadBytes(loaded, record);  // the copy of the record it takes stands for the host's file buffer
        peakPerByte = static_cast<double>(g_peak - before) / static_cast<double>(record.size());
        keptPerByte = static_cast<double>(InUse() - before) / static_cast<double>(record.size());
        if (loaded.m_Panels.GetSize() != state.range(0)) {
            state.SkipWithError("the record did not load all its panels");
        }
        // The preview page holds the markup: its UTF-16 bytes alone, against the record's.
        state.counters["markup_per_record_byte"] = static_cast<double>(loaded.GetHtml(u"").GetLength()) *
                                                   sizeof(WCHAR) / static_cast<double>(record.size());
    }
    state.counters["record_bytes"] = static_cast<double>(record.size());
    state.counters["peak_per_record_byte"] = peakPerByte;
    state.counters["kept_per_record_byte"] = keptPerByte;
}
BENCHMARK(LoadRecordPeakMemory)->Arg(10000)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}

void operator delete(void* block) noexcept
{
    Release(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    Release(block);
}

int main(int argc, char** argv)
{
    // As the host: COM before the first element, so that the preview's document is made and
    // written, with the copies of the page it takes.
    CoInitialize(nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CoUninitialize();
    return 0;
}
