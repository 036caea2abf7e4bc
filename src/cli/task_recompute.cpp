/*
 * Checks the race date, runs the ability recomputation NORYOKU on a Program built over the data
 * folder with no printer or log, then prints the main screen's non-empty lines and a horse count.
 * When the run fails, it checks which input file is absent: a missing UDATA.BAS or CD01.BAS gives
 * exit 2, and any other failure gives exit 1.
 */
#include "cli/task_recompute.hpp"

#include <filesystem>
#include <ostream>

#include "app/program.hpp"
#include "base/cp932.hpp"
#include "cli/terminal_text.hpp"
#include "course/course_data_file.hpp"
#include "horsedb/horse_file.hpp"
#include "maint/noryoku.hpp"
#include "screen/prompt.hpp"

namespace turvane::cli {

namespace {

// "YYMM.DD" with a month from 1 to 12 and a day from 1 to 31.
bool is_race_date(const std::string& date) {
    // Length and the dot are checked before any digit is read, so the fixed indices below stay in
    // range: "2410.05" passes, "241.005" stops here.
    if (date.size() != 7 || date[4] != '.')
        return false;
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u}) {
        if (date[i] < '0' || date[i] > '9')
            return false;
    }
    // Characters 2-3 are the month and 5-6 the day, so "2410.05" gives month 10, day 5. The day is
    // not checked against the month's length, so "2402.31" passes.
    const int month = (date[2] - '0') * 10 + (date[3] - '0');
    const int day = (date[5] - '0') * 10 + (date[6] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

int run_recompute(const base::DataFolder& data, const base::Clock& clock,
                  const std::optional<std::string>& date, std::ostream& out, std::ostream& err) {
    if (!date || !is_race_date(*date)) {
        err << "turvane-cli: recompute needs --date YYMM.DD (the race day, e.g. 2410.05)\n";
        return 2;
    }
    screen::ScriptedPromptSource no_prompts;  // the recomputation asks nothing
    app::Program program(app::Services{
        .data = data, .clock = &clock, .prompts = &no_prompts, .printer = nullptr, .log = nullptr});
    program.settings.race_date_text = base::from_utf8(*date);
    program.settings.progress_screen = app::kProgressMain;

    const base::Outcome outcome = maint::NORYOKU(program);
    if (!outcome) {
        err << "turvane-cli: " << terminal_text(outcome.message());
        // The failure message is already written without a newline. The first of the two files
        // found absent ends that line with its name and returns 2. If both exist, the failure is
        // taken as a write failure and returns 1.
        for (const std::string_view name : {horsedb::kHorseFileName, course::kCourseDataFileName}) {
            // Only a file that is not there at all is missing; a folder in its place is told by
            // the message itself.
            std::error_code ec;
            if (!std::filesystem::exists(data.path_of(name), ec)) {
                err << " (no " << name << " in the data folder)\n";
                return 2;
            }
        }
        err << '\n';
        return 1;
    }
    // Blank screen lines are skipped. The other lines are printed as the surface holds them,
    // without trimming.
    for (const base::Text& line : program.form1.surface.dump()) {
        if (!line.empty())
            out << terminal_text(line) << '\n';
    }
    out << "UDATA.BAS: " << program.horses.horse_count() << " horses recomputed for " << *date
        << '\n';
    return 0;
}

}  // namespace turvane::cli
