/*
 * Opens and closes the course data calculation window. Loading clears its surface, places it at
 * Form1's corner plus the fixed twip offsets, shows it and logs the position. Unloading hides it
 * and logs the close.
 */
#include "app/progress_window.hpp"

#include <string>

namespace turvane::app {

namespace {

Text number(int value) {
    return base::from_utf8(std::to_string(value));
}

}  // namespace

void Form3_Load(Program& program) {
    Form3& form = program.form3;
    form.surface.clear();
    form.left_twips = program.form1.left_twips + kForm3OffsetX;
    form.top_twips = program.form1.top_twips + kForm3OffsetY;
    form.visible = true;
    program.log().record(U"show Form3 at " + number(form.left_twips) + U"," +
                         number(form.top_twips));
}

void Form3_Unload(Program& program) {
    // Unloading a window that is already hidden does nothing, so a second close is never logged.
    if (!program.form3.visible) {
        return;
    }
    program.form3.visible = false;
    program.log().record(U"close Form3");
}

}  // namespace turvane::app
