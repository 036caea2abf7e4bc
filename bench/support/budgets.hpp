// What every benchmark program reports: the runs as Google Benchmark prints them, then the median
// real time of each user action set against its budget, the wait a user would notice. Breakdown
// rows (an action's parts, a reference) print in the table without a budget.
#pragma once

#include <string>
#include <vector>

namespace turvane::bench {

struct Budget {
    std::string benchmark;  // as Google Benchmark names it, with "/args" when it has any
    double limit = 0;       // in the benchmark's own time unit
};

// Runs the benchmarks the command line selects and prints the medians against the budgets.
int run_against_budgets(int argc, char** argv, const std::vector<Budget>& budgets);

}  // namespace turvane::bench
