#include "support/budgets.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace turvane::bench {

namespace {

struct Median {
    double real = 0;
    std::string unit;
};

// Keeps the median of each repeated benchmark as it is reported.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            failed = failed || run.error_occurred;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                const std::string& args = run.run_name.args;
                medians[run.run_name.function_name + (args.empty() ? "" : "/" + args)] = {
                    run.GetAdjustedRealTime(), benchmark::GetTimeUnitString(run.time_unit)};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, Median> medians;
    bool failed = false;  // a benchmark stopped with an error
};

}  // namespace

int run_against_budgets(int argc, char** argv, const std::vector<Budget>& budgets) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool header = false;
    for (const Budget& budget : budgets) {
        const auto found = reporter.medians.find(budget.benchmark);
        if (found == reporter.medians.end())
            continue;  // not selected, or run without repetitions
        if (!header) {
            std::printf("\nMedian real time against the budget:\n");
            header = true;
        }
        const Median& median = found->second;
        std::printf("  %-40s %9.2f %s  budget %6.0f %s  %s\n", budget.benchmark.c_str(),
                    median.real, median.unit.c_str(), budget.limit, median.unit.c_str(),
                    median.real <= budget.limit ? "met" : "MISSED");
    }
    // A benchmark that stopped with an error fails the program, so that a smoke run shows it;
    // a missed budget fails nothing.
    return reporter.failed ? 1 : 0;
}

}  // namespace turvane::bench
