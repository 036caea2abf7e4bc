// The console report of a benchmark program that keeps each benchmark's median times, so that
// the program can set them against its goal or its floor once the runs are done.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace turvane::bench {

struct Median {
    double real = 0;  // in the benchmark's unit
    double cpu = 0;
};

class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                const std::string& args = run.run_name.args;
                medians_[run.run_name.function_name + (args.empty() ? "" : "/" + args)] = {
                    run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

  protected:
    // By benchmark name: the function's, followed by "/" and the arguments when it has any.
    const std::map<std::string, Median>& medians() const { return medians_; }

    // A benchmark's real-time median on a line of its own, with its goal when it has one (a goal
    // above 0); nothing when the benchmark did not run.
    void print_against_goal(const std::string& name, int width, const char* unit,
                            double goal) const {
        const auto found = medians_.find(name);
        if (found == medians_.end()) {
            return;
        }
        std::printf("  %-*s %9.3f %s", width, name.c_str(), found->second.real, unit);
        if (goal > 0) {
            std::printf(" (goal under %.0f %s)", goal, unit);
        }
        std::printf("\n");
    }

  private:
    std::map<std::string, Median> medians_;
};

// A benchmark's real-time goal, in milliseconds (0: shown without one).
struct Goal {
    std::string name;
    double ms = 0;
};

// The console report followed by the medians of the named benchmarks against their goals.
class GoalListReporter : public MedianReporter {
  public:
    GoalListReporter(std::string heading, std::vector<Goal> goals)
        : heading_(std::move(heading)), goals_(std::move(goals)) {}
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%s\n", heading_.c_str());
        int width = 0;
        for (const Goal& goal : goals_) {
            width = std::max(width, static_cast<int>(goal.name.size()));
        }
        for (const Goal& goal : goals_) {
            print_against_goal(goal.name, width, "ms", goal.ms);
        }
    }

  private:
    std::string heading_;
    std::vector<Goal> goals_;
};

// The main of a benchmark program whose report ends with its goals.
inline int run_against_goals(int argc, char** argv, std::string heading, std::vector<Goal> goals) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    GoalListReporter reporter(std::move(heading), std::move(goals));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace turvane::bench
