/*
 * Turns notebook lines into CSV rows using the same cuts as the tidy: the name before the date, a
 * 7-character date, 4 characters of conditions, 2 of course, then the memo after a blank.
 */
#include "notebook/notebook_csv.hpp"

#include "notebook/note_layout.hpp"

namespace turvane::notebook {

base::CsvTable notebook_csv(const std::vector<base::Text>& lines) {
    base::CsvTable csv{{U"馬名", U"日付", U"条件", U"競馬場", U"メモ"}, {}};
    for (const base::Text& line : lines) {
        if (strip_blanks(line).empty()) {
            continue;
        }
        // The date is the seven characters that begin four before the line's first ".".
        const std::size_t dot = line.find(U'.');
        if (dot == base::Text::npos || dot < 4) {
            csv.rows.push_back({Text(), Text(), Text(), Text(), strip_blanks(line)});
            continue;
        }
        // Counted from 1, the date runs from date + 1 to date + 7 and a blank follows. Conditions
        // follow at date + 9 to 12, the course at 13 to 14, a blank at 15 and the memo from 16.
        const std::size_t date = dot - 4;  // 0-based
        csv.rows.push_back({strip_blanks(base::left(line, date)),
                            base::date_cell(base::mid(line, date + 1, 7)),
                            strip_blanks(base::mid(line, date + 9, 4)),
                            strip_blanks(base::mid(line, date + 13, 2)),
                            strip_blanks(base::mid(line, date + 16))});
    }
    return csv;
}

}  // namespace turvane::notebook
