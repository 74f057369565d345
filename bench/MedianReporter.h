// Console output of every run, followed by one table of medians per benchmark name: the
// benchmarks run in several rounds (and in rotated order where they are compared), and on a
// busy machine the median of the rounds is the figure to quote.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            Figures& figures = m_figures[run.benchmark_name()];
            if (figures.unit.empty()) {
                m_order.push_back(run.benchmark_name());
                figures.unit = benchmark::GetTimeUnitString(run.time_unit);
            }
            figures.values["real_time"].push_back(run.GetAdjustedRealTime());
            figures.values["cpu_time"].push_back(run.GetAdjustedCPUTime());
            for (const auto& [name, counter] : run.counters)
                figures.values[name].push_back(counter.value);
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nMedians over the rounds (times in each benchmark's unit):\n");
        for (const std::string& name : m_order) {
            Figures& figures = m_figures[name];
            std::printf("%-48s rounds=%zu", name.c_str(), figures.values["cpu_time"].size());
            for (auto& [counter, values] : figures.values)
                std::printf(" %s=%.4g%s", counter.c_str(), Median(values),
                            counter.find("_time") != std::string::npos ? figures.unit.c_str() : "");
            std::printf("\n");
        }
    }

private:
    struct Figures {
        std::string unit;
        std::map<std::string, std::vector<double>> values;
    };

    static double Median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

    std::map<std::string, Figures> m_figures;
    std::vector<std::string> m_order;
};

// Runs the registered benchmarks (command-line options apply) and closes with the medians.
inline void RunWithMedians(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
