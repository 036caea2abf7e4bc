/*
 * Renders the windows of a Program as lines of text. dump_window picks the form by WindowId and
 * writes a header line with its caption and visibility. It then adds whichever of the status,
 * focus, settings, controls, text surface and result table that form has. The control, surface and
 * table blocks each come from their own function, and the surface and table ones can also be
 * called alone. Every line format is fixed text, so any transcript built from these lines changes
 * when a word or space here changes.
 */
#include "cli/window_dump.hpp"

#include "screen/event_log.hpp"

namespace turvane::cli {

namespace {

using base::Text;
using screen::with_visible_line_breaks;

Text number(long value) {
    return base::from_utf8(std::to_string(value));
}

Text quoted(const Text& text) {
    return U"\"" + text + U"\"";
}

// Controls are written one line each, in the order all() yields them. Each line holds two spaces,
// the name and a part for its kind, then the colour, hidden and disabled marks in that order.
void dump_controls(std::vector<Text>& out, const app::ControlSet& controls) {
    for (const app::Control& c : controls.all()) {
        if (c.name == U"Label1") {
            continue;  // the status line, shown above
        }
        Text line = U"  " + c.name;
        switch (c.kind) {
            case app::ControlKind::TextBox:
                line += U" box";
                // A text box shows its caption in brackets only when the caption is non-empty.
                // Check boxes and buttons always print the brackets, so an empty caption shows as
                // "[]".
                if (!c.caption.empty()) {
                    line += U" [" + c.caption + U"]";
                }
                line += U" " + quoted(with_visible_line_breaks(c.text));
                break;
            case app::ControlKind::CheckBox:
                line += U" check [" + c.caption + U"] " + (c.checked ? U"on" : U"off");
                break;
            case app::ControlKind::Label:
                line += U" label " + quoted(with_visible_line_breaks(c.text));
                break;
            case app::ControlKind::PictureBox:
                line += U" picture " + (c.picture.empty() ? Text(U"(none)") : c.picture);
                break;
            case app::ControlKind::Button:
                line += U" button [" + c.caption + U"]";
                break;
        }
        // A negative back_colour writes nothing. Zero and above are printed as the number.
        if (c.back_colour >= 0) {
            line += U" colour " + number(c.back_colour);
        }
        if (!c.visible) {
            line += U" hidden";
        }
        if (!c.enabled) {
            line += U" disabled";
        }
        out.push_back(line);
    }
}

// Shown once a virtual race has been set up, with the runner count it hands to "R".
Text virtual_race_settings(const app::DaySettings& s) {
    // Adds nothing to the settings line while vr_mode is 0 and vr_surface is empty. Any other
    // mode, or a surface that is set, appends all five fields.
    if (s.vr_mode == 0 && s.vr_surface.empty()) {
        return Text();
    }
    return U" vr_mode=" + number(s.vr_mode) + U" vr_surface=" + quoted(s.vr_surface) +
           U" vr_distance=" + quoted(s.vr_distance) + U" vr_saved_horse_count=" +
           number(s.vr_saved_horse_count) + U" runners=" + number(s.runner_count);
}

Text settings_line(const app::DaySettings& s) {
    return U"settings: date=" + quoted(s.race_date_text) + U" analysis_date=" +
           quoted(s.analysis_date) + U" course=" + quoted(s.course_code) + U" going=" +
           quoted(s.going) + U" front=" + number(s.front_weight) + U" closer=" +
           number(s.closer_weight) + U" ready=" + number(s.horse_data_ready) + U" provider=" +
           number(s.provider_format) + U" anchor=" + number(s.PromptAnchor.x) + U"," +
           number(s.PromptAnchor.y) + U" progress=" + number(s.progress_screen) +
           virtual_race_settings(s);
}

// Only the lines that hold text, each with its line number, so a screen of blank lines after
// CLEAN stays short.
}  // namespace

std::vector<Text> dump_surface_lines(const screen::TextSurface& surface) {
    std::vector<Text> out;
    const std::vector<Text> lines = surface.dump();
    bool any = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Text line = base::trim_right(lines[i]);
        if (line.empty()) {
            continue;
        }
        // The "surface:" heading goes in only before the first line that holds text. A surface
        // with no text gives the single line "surface: (empty)".
        if (!any) {
            out.push_back(U"surface:");
            any = true;
        }
        Text number_text = number(static_cast<long>(i + 1));
        // The number is padded to four characters before the bar, for example "   7| text".
        out.push_back(base::pad_left(number_text, 4) + U"| " + line);
    }
    if (!any) {
        out.push_back(U"surface: (empty)");
    }
    return out;
}

namespace {

void dump_surface(std::vector<Text>& out, const screen::TextSurface& surface) {
    for (Text& line : dump_surface_lines(surface)) {
        out.push_back(std::move(line));
    }
}

}  // namespace

std::vector<Text> dump_result_table(const app::Form1& f) {
    std::vector<Text> out;
    // The title and header appear only while the table labels are visible. Each row is listed by
    // its own visible flag and numbered from 1 by its position in rows, so a hidden row leaves a
    // gap in the numbers.
    if (f.table_labels_visible) {
        out.push_back(U"title: " + f.title_line);
        out.push_back(U"header: " + f.header_line);
    }
    for (std::size_t i = 0; i < f.rows.size(); ++i) {
        if (f.rows[i].visible) {
            out.push_back(U"row " + base::pad_left(number(static_cast<long>(i + 1)), 2) + U": " +
                          f.rows[i].narrow + U" | " + f.rows[i].wide);
        }
    }
    return out;
}

std::vector<Text> dump_window(const app::Program& program, screen::WindowId window) {
    std::vector<Text> out;
    switch (window) {
        case screen::WindowId::Form1: {
            const app::Form1& f = program.form1;
            out.push_back(U"== Form1 " + quoted(f.caption) + (f.visible ? U"" : U" (hidden)"));
            out.push_back(U"status: " + with_visible_line_breaks(f.status.text()));
            out.push_back(U"focus: " + (f.focus.empty() ? Text(U"(none)") : f.focus));
            out.push_back(settings_line(program.settings));
            dump_controls(out, f.controls);
            dump_surface(out, f.surface);
            for (Text& line : dump_result_table(f)) {
                out.push_back(std::move(line));
            }
            break;
        }
        case screen::WindowId::Form4: {
            const app::Form4& f = program.form4;
            out.push_back(U"== Form4 " + quoted(f.caption) + (f.visible ? U"" : U" (hidden)"));
            out.push_back(U"status: " + with_visible_line_breaks(f.status.text()));
            dump_controls(out, f.controls);
            dump_surface(out, f.surface);
            break;
        }
        // Form3 adds its position in twips to the header line, followed by the program's
        // CourseDataChanged value.
        case screen::WindowId::Form3: {
            const app::Form3& f = program.form3;
            out.push_back(U"== Form3 " + quoted(f.caption) + U" at " + number(f.left_twips) + U"," +
                          number(f.top_twips) + (f.visible ? U"" : U" (hidden)"));
            out.push_back(U"CourseDataChanged: " + number(program.CourseDataChanged));
            dump_surface(out, f.surface);
            break;
        }
        // Any window other than Form1, Form3 and Form4 is read as Form2 when it is Form2 and as
        // form7 otherwise. Focus and controls are printed only when that window has controls.
        default: {
            const app::TextWindow* w =
                window == screen::WindowId::Form2 ? &program.form2 : &program.form7;
            out.push_back(U"== " + screen::window_name(window) + U" " + quoted(w->caption) +
                          (w->visible ? U"" : U" (hidden)"));
            if (!w->controls.all().empty()) {
                out.push_back(U"focus: " + (w->focus.empty() ? Text(U"(none)") : w->focus));
                dump_controls(out, w->controls);
            }
            dump_surface(out, w->surface);
            break;
        }
    }
    return out;
}

}  // namespace turvane::cli
