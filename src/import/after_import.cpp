#include "import/after_import.hpp"

namespace turvane::import {

void refresh_course_data_and_indices(app::Program& program, FinalClear final_clear) {
    app::Form1& form = program.form1;
    // The course data computation and the recomputation join here.
    if (final_clear == FinalClear::yes) {
        form.surface.clear();
    }
    form.status.set(form.status.text() + U"\r\n次の作業を選んでください。");
}

}  // namespace turvane::import
