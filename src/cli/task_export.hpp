// turvane-cli export: the horse database, the course data, the notebook or a race's prediction
// table as CSV for spreadsheet programs. It only reads the data folder and takes no lock.
#pragma once

#include <iosfwd>

namespace turvane::cli {

inline constexpr char kExportUsage[] =
    "  export KIND --data DIR [--out FILE]\n"
    "      write KIND as CSV (UTF-8 with a byte-order mark, CR LF) to FILE or standard output:\n"
    "      horses, runs (a row per run of every horse), course-data (CD01.BAS), notebook, or\n"
    "      prediction --date YYMM.DD --course CC --race N [--going G] [--front W] [--closer W]\n"
    "      (the race analysed as the main screen's R does, without recording it)\n";

// The arguments after the word "export". Returns the exit code: 0, 1 when the folder's files
// cannot be read or the race is refused, 2 for unusable arguments.
int export_command(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace turvane::cli
