// Scripted sessions: a script of user actions played against the program, printing a transcript.
//
// Script language, one command a line, '#' starts a comment line:
//   start                   open the program (splash, main screen start-up)
//   type CONTROL TEXT       focus the control, then type TEXT a character at a time
//   set CONTROL TEXT        change the box's text in one change event
//                           (in TEXT of either, "⏎" stands for a line break)
//   click CONTROL           click a button, box, label or check box
//   focus CONTROL           move the input focus to the control
//   move                    move the mouse over the main screen
//   answer [TEXT]           queue an answer for the next prompt (none: Cancel); a prompt with no
//                           answer queued ends the session with an error
//   dump [WINDOW]           print the window (default: the main screen, or the visible one)
// CONTROL may be written WINDOW.CONTROL ("Form4.終了"); otherwise the open window that has the
// control is meant.
//
// Transcript: each command echoed as "> command", then one line per event in the order they
// happen: "status WINDOW: TEXT" (line breaks shown as ⏎), "focus WINDOW: CONTROL",
// "prompt [TITLE] at X,Y: MESSAGE => "ANSWER"" (or "=> Cancel", "=> no answer queued"), and
// printed documents between "printed document:" and "end of printed document". A dump prints
// the window as "== WINDOW "CAPTION"", its status, focus, controls, the lines of its text surface
// that hold text (numbered), and the visible result rows.
#pragma once

#include <iosfwd>
#include <string>

#include "base/clock.hpp"
#include "base/data_folder.hpp"

namespace turvane::cli {

// Plays the script; returns the process exit code (0; 2 when the script cannot be read or has an
// unknown command; 5 when a prompt finds no answer queued, which ends the session there).
int run_script(const std::string& script_text, const base::DataFolder& data,
               const base::Clock& clock, std::ostream& out);

}  // namespace turvane::cli
