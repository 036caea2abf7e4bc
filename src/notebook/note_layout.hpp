// The lines of the notebook DHDATA.BAS: a note as 記録 appends it, the search result of 検索, and
// the uniform 100-character layout that 整理 rewrites every kept note in.
#pragma once

#include <optional>
#include <vector>

#include "base/text_number.hpp"

namespace turvane::notebook {

using base::Text;
using base::TextView;

// Half-width blanks removed at both ends; the notebook leaves full-width blanks in place.
Text strip_blanks(TextView text);

// The texts of the notebook window's fields, as typed.
struct NoteFields {
    Text course;      // TXTJO
    Text date;        // TXTYMD, "YYMM.DD"
    Text conditions;  // TXTJOKEN: class, surface and distance
    Text name;        // TXTUNAM
    Text memo;        // TXTMEMO
};

// The line 記録 appends: the name padded to 15 characters, the date, a blank, the conditions and
// the course, a blank and the memo. A memo of several lines stays one note: each line break
// becomes one blank.
Text appended_note(const NoteFields& fields);

// What 検索 shows for the notes whose first characters are the key, in file order; the "no memo
// data" text when none is.
Text search_result(const std::vector<Text>& lines, TextView key);

// The notes 整理 keeps are those dated from the cut-off on: (the year's last two digits − 3)
// × 100, so in 2009 a note of 0601 stays and one of 0512 goes.
int tidy_cut_off(int year);

// A note in the 100-character layout, or nothing when the tidy drops it: no date to read (no "."
// after the fourth character), a date of the 1990s, or older than the cut-off.
std::optional<Text> tidied_note(TextView line, int cut_off);

// Every note the tidy keeps, in order, rewritten.
std::vector<Text> tidied_notes(const std::vector<Text>& lines, int cut_off);

}  // namespace turvane::notebook
