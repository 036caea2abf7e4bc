/*
 * Gives the Form4 course data buttons their shared steps. Questions always use the "コースデータ管理"
 * title and a fixed horizontal offset from the prompt anchor. Registration and recomputation
 * report only through the status line and return a bool, so a caller that gets false must stop and
 * leave that message in place.
 */
#include "maint/course_data_screens.hpp"

#include "app/prompting.hpp"
#include "screen/text_surface.hpp"

namespace turvane::maint {

using app::Program;
using base::Text;
using base::TextView;

Text ask_course_screen(Program& program, TextView message, int dy) {
    return app::ask(program, message, kCourseDataPromptTitle, kCourseScreenPromptDx, dy);
}

void new_management_page(Program& program, int empty_lines) {
    program.form4.surface.clear();
    for (int i = 0; i < empty_lines; ++i) {
        program.form4.surface.print({});
    }
}

void show_course_data_extent(Program& program, const course::CourseDataTable& table,
                             TextView count_caption) {
    const std::size_t count = table.row_count();
    // Rows are numbered from 1, so row(1) is the oldest and row(count) the newest; an empty table
    // shows empty texts rather than reading a row.
    const Text oldest = count > 0 ? table.row(1).text : Text();
    const Text newest = count > 0 ? table.row(count).text : Text();
    screen::TextSurface& surface = program.form4.surface;
    surface.print({count_caption, count, U"です"});
    surface.print({U"   最古のデータは " + oldest + U" です"});
    surface.print({U"   最新のデータは " + newest + U" です"});
}

bool register_course_data(Program& program, course::CourseDataTable& table) {
    // The current status-line text goes to TOUROKU, and its success text then replaces the status
    // line.
    auto status = course::TOUROKU(program.data(), table, program.form4.status.text());
    if (!status) {
        program.form4.status.set(status.message());
        return false;
    }
    program.form4.status.set(std::move(*status));
    return true;
}

bool recompute_after_adjustment(Program& program, const Recomputation& NORYOKU) {
    program.form4.status.set(
        U"登録済みの馬の能力指数を再計算します。\r\n進捗表示が停止してもそのままお待ちください。");
    // This is set before NORYOKU runs, so its progress goes to the management screen.
    program.settings.progress_screen = app::kProgressManagement;
    if (const base::Outcome recomputed = NORYOKU(program); !recomputed) {
        program.form4.status.set(recomputed.message());
        return false;
    }
    return true;
}

}  // namespace turvane::maint
