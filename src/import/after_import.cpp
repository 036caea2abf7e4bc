#include "import/after_import.hpp"

#include "maint/cdkeisan.hpp"
#include "maint/noryoku.hpp"

namespace turvane::import {

void refresh_course_data_and_indices(app::Program& program, FinalClear final_clear) {
    app::Form1& form = program.form1;
    // The horse file is written by now, from the program's table: a computation that cannot run
    // is told, and the import still ends.
    if (const base::Outcome computed =
            maint::CDKEISAN(program, maint::HorseFileSource::just_written_from_program);
        !computed) {
        form.status.set(form.status.text() + U"\r\n" + computed.message());
    } else if (program.CourseDataChanged != 0) {
        form.status.set(
            U"登録済みの馬の能力指数を再計算します。\r\n"
            U"進捗表示が停止してもそのままお待ちください。");
        program.settings.progress_screen = app::kProgressMain;
        if (const base::Outcome recomputed = maint::NORYOKU(program); !recomputed) {
            form.status.set(recomputed.message());
        } else {
            form.status.set(U"馬データベースを更新しました。");
        }
        program.CourseDataChanged = 0;
    }
    if (final_clear == FinalClear::yes) {
        form.surface.clear();
    }
    form.status.set(form.status.text() + U"\r\n次の作業を選んでください。");
}

}  // namespace turvane::import
