// turvane-cli analyse: one race analysed as a user would on the main screen (start-up, the date,
// course, going and style boxes, the meeting import when the provider's race list is there, the
// race number and "R"), printing the title line, the header line and the table's rows.
#pragma once

#include <iosfwd>

namespace turvane::cli {

inline constexpr char kAnalyseUsage[] =
    "  analyse --data DIR --date YYMM.DD --course CC --race N [--going G] [--front W]\n"
    "          [--closer W] [--today YYYY-MM-DD] [--second-opinion]\n"
    "      analyse one race and print its prediction table (exit 2 with the status text when\n"
    "      the race is refused); --second-opinion adds the second opinion's table: the\n"
    "      runners by win chance, each with the two features that count most for it\n";

// The arguments after the word "analyse". Returns the exit code: 0, or 2 for a refused race or
// unusable arguments.
int analyse_command(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace turvane::cli
