/*
 * Runs the demo command. It checks DIR and reads the optional seed, horse count and month count
 * into DemoOptions, each within a fixed range. make_demo_folder then builds the folder while its
 * progress lines are printed indented. Afterwards the command prints the report's counts and
 * coverage percentages and the next meeting. It also prints the time of each phase beside the
 * wall-clock time measured here, and the rank correlation. The helpers above it only format dates,
 * fixed-point numbers and percentages, or parse bounded integers.
 */
#include "cli/task_demo.hpp"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>

#include "base/cp932.hpp"
#include "base/path_text.hpp"
#include "demo/demo_folder.hpp"

namespace turvane::cli {

namespace {

// Zero-pads to four, two and two digits, so year 5, month 3, day 7 gives 0005-03-07.
std::string iso(const base::CalendarDate& date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

std::string fixed(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// An empty whole gives "-" instead of dividing by zero. For example, 3 of 8 gives 37.5%.
std::string percent(std::size_t part, std::size_t whole) {
    return whole == 0 ? "-" : fixed(100.0 * static_cast<double>(part) / whole, 1) + "%";
}

// Accepts only text that stoll reads in full and that lies within [low, high]. Trailing characters
// ("12x"), out-of-range values and anything stoll throws on (no digits, overflow) all return false
// and leave value untouched.
bool read_number(const char* text, long long low, long long high, long long& value) {
    try {
        std::size_t used = 0;
        const long long v = std::stoll(text, &used);
        if (text[used] != 0 || v < low || v > high) {
            return false;
        }
        value = v;
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

int demo_command(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    demo::DemoOptions options;
    const std::string folder = *arguments.value("DIR");
    if (folder.empty()) {
        return arguments.refuse(err, "DIR is required");
    }
    // The horse file holds 11500 horses and the course data computation stops at 900 rows: a
    // season of at most 30 months of at most 4500 racing horses stays inside.
    for (const char* name : {"--seed", "--horses", "--months"}) {
        // An absent option is skipped, so it keeps the default from DemoOptions.
        const auto text = arguments.value(name);
        if (!text) {
            continue;
        }
        const std::string option = name;
        const bool seed = option == "--seed";
        // The ranges are: seed 0 to 2^62, horses 100 to 4500, months 1 to 30.
        const long long low = seed ? 0 : option == "--horses" ? 100 : 1;
        const long long high = seed ? (1LL << 62) : option == "--horses" ? 4500 : 30;
        long long value = 0;
        // The first bad option stops the command with 2. For example, --months 31 fails the high
        // bound and the message reads "takes a number from 1 to 30".
        if (!read_number(text->c_str(), low, high, value)) {
            err << "turvane-cli demo: " << option << " takes a number from " << low << " to "
                << high << '\n';
            return 2;
        }
        if (seed) {
            // The bounds already checked make these casts keep the value: the seed is never
            // negative, and horses and months fit in an int.
            options.seed = static_cast<std::uint64_t>(value);
        } else if (option == "--horses") {
            options.horses = static_cast<int>(value);
        } else {
            options.months = static_cast<int>(value);
        }
    }
    if (const auto archive = arguments.value("--archive")) {
        options.archive = base::path_from_utf8(*archive);
    }

    out << "turvane-cli demo: a season of " << options.months << " months, about " << options.horses
        << " horses, seed " << options.seed << ", into " << folder << '\n';
    // The clock runs around make_demo_folder only, so the total covers the build, and the report's
    // own figures split it into phases.
    const auto started = std::chrono::steady_clock::now();
    auto made =
        demo::make_demo_folder(base::path_from_utf8(folder), options, [&](const std::string& line) {
            out << "  " << line << '\n' << std::flush;
        });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A failed build prints its message and returns 1, and none of the report is printed.
    if (!made) {
        err << "turvane-cli demo: " << base::to_utf8(made.message()) << '\n';
        return 1;
    }
    const demo::DemoReport& r = *made;
    out << "meeting days imported: " << r.imported_days << " (" << iso(r.first_import) << " to "
        << iso(r.last_import) << "), after " << r.history_days
        << " days raced before with their course standards seeded\n";
    out << "races: " << r.races << ", runners: " << r.runners << '\n';
    out << "horses: " << r.horses << ", with a computed header: " << r.computed_headers << " ("
        << percent(r.computed_headers, r.horses) << ")\n";
    out << "flat runs: " << r.runs << ", with a run index: " << r.indexed_runs << " ("
        << percent(r.indexed_runs, r.runs) << ")\n";
    out << "course data rows: " << r.course_rows << " (seeded " << r.seeded_rows
        << "); computed days and courses: " << r.course_days_with_row << " of " << r.course_days
        << " (" << percent(r.course_days_with_row, r.course_days) << ")\n";
    out << "next meeting: " << iso(r.upcoming) << ", race card of " << r.upcoming_course << '\n';
    out << "time: " << fixed(seconds, 1) << " s (simulation " << fixed(r.simulating, 1)
        << " s, provider files " << fixed(r.writing, 1) << " s, meeting imports "
        << fixed(r.meeting_imports, 1) << " s, horse data imports with course data and "
        << "recomputation " << fixed(r.horse_data_imports, 1) << " s, results imports "
        << fixed(r.results_imports, 1) << " s)\n";
    out << "rank correlation (Spearman) of true ability and overall index, " << r.correlated_horses
        << " horses: " << fixed(r.correlation, 3) << '\n';
    return 0;
}

}  // namespace turvane::cli
