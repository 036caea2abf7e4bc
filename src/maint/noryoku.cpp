/*
 * Recomputes every horse's abilities. The course data and horse files are loaded first. A standard
 * index is then built from the course rows, and each horse is recomputed against the month of
 * race_date_text. Progress appears on the surface that progress_screen selects, as a "$" per
 * kHorsesPerProgressMark horses and a "☆" at the end. The program's table and horse_data_ready
 * change only after the write succeeds.
 */
#include "maint/noryoku.hpp"

#include <algorithm>

#include "course/course_data_file.hpp"
#include "course/course_standard_index.hpp"
#include "horsedb/run_steps.hpp"
#include "horsedb/table_recompute.hpp"
#include "screen/text_surface.hpp"

namespace turvane::maint {

using namespace horsedb;

using screen::Semi;
using screen::Tab;
using screen::TextSurface;

namespace {

constexpr char32_t kRecomputing[] = U"   登録馬の能力再計算中です　($ =200)";
constexpr char32_t kRecomputingPleaseWait[] = U"登録馬の能力再計算中です。しばらくお待ちください。";
constexpr char32_t kFiveBlanks[] = U"     ";
constexpr char32_t kNoCourseData[] =
    U"コースデータファイル CD01.BAS にデータがありません。コースデータを計算してから、"
    U"やり直してください。";

// A row counts only when its text is not empty, so a file of blank rows is treated like an empty
// one.
bool has_course_rows(const course::CourseDataTable& table) {
    return std::any_of(table.rows().begin(), table.rows().end(),
                       [](const course::CourseDataRow& row) { return !row.text.empty(); });
}

// The window that shows the progress, or none for a screen number the program does not use.
TextSurface* progress_surface(app::Program& program) {
    switch (program.settings.progress_screen) {
        case app::kProgressMain:
            return &program.form1.surface;
        case app::kProgressManagement:
        case app::kProgressTimeSeries:
            return &program.form4.surface;
        default:
            return nullptr;
    }
}

void show_start(app::Program& program, TextSurface& surface) {
    const int mode = program.settings.progress_screen;
    if (mode == app::kProgressTimeSeries) {
        surface.print({});
        surface.print({Tab{3}, kRecomputingPleaseWait});
    } else {
        surface.clear();
        // On the main screen the start message lands one line higher than on the management
        // screen. The time-series mode keeps what the screen already shows and adds one blank
        // line.
        const int empty_lines = mode == app::kProgressMain ? 11 : 12;
        for (int i = 0; i < empty_lines; ++i)
            surface.print({});
        surface.print({kRecomputing});
    }
    surface.print({kFiveBlanks, Semi{}});
}

}  // namespace

base::Outcome NORYOKU(app::Program& program) {
    auto course_data = course::CDLOAD(program.data());
    if (!course_data)
        return base::Failure{course_data.message()};
    auto horses = UDLOAD(program.data());
    if (!horses)
        return base::Failure{horses.message()};
    // Without a single course standard every run would be rated "----": the old indices stay.
    if (!has_course_rows(*course_data) && horses->horse_count() > 0)
        return base::Failure{kNoCourseData};

    TextSurface* surface = progress_surface(program);
    if (surface != nullptr)
        show_start(program, *surface);

    const CourseStandardIndex standards = course::course_standard_index(*course_data);
    const RecomputeDay day{month_number(program.settings.race_date_text), &standards};
    HorseTable recomputed = recompute_horse_table(*horses, day, [surface](std::size_t i) {
        // A mark prints for every i that is a multiple of kHorsesPerProgressMark, so i of 200 and
        // 400 each print one "$".
        if (surface != nullptr && i % kHorsesPerProgressMark == 0)
            surface->print({U"$", Semi{}});
    });
    if (surface != nullptr) {
        surface->print({U"☆"});
        surface->print({});
    }

    const base::Outcome written = write_horse_file(recomputed);
    if (!written)
        return written;
    // The table is moved into the program only after a successful write, so a failed write keeps
    // both the old table and the flag.
    program.horses = std::move(recomputed);
    program.settings.horse_data_ready = 1;
    return base::success();
}

}  // namespace turvane::maint
