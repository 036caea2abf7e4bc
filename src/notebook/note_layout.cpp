/*
 * Builds and reads the notebook's lines. appended_note makes the line 記録 adds from the form's
 * fields, search_result lists the notes that begin with a key, and tidied_note cuts a line at its
 * first "." and lays it out again at fixed widths. The tidy needs the widths appended_note gives:
 * 4 characters of conditions and 2 of course after the date. Positions passed to base::mid and
 * base::left count from 1.
 */
#include "notebook/note_layout.hpp"

namespace turvane::notebook {

namespace {

// Width of the name column, both in a new note and in the tidied layout.
constexpr std::size_t kNameWidth = 15;
constexpr std::size_t kTidyDateWidth = 14;
// The tidy reads 70 memo characters and pads them, then keeps only the first 50.
constexpr std::size_t kTidyMemoTaken = 70;
constexpr std::size_t kTidyMemoKept = 50;
constexpr std::size_t kTidyLineWidth = 100;

// CR LF, a lone CR and a lone LF each become one blank.
Text joined_lines(TextView memo) {
    Text out;
    out.reserve(memo.size());
    for (std::size_t i = 0; i < memo.size(); ++i) {
        const char32_t c = memo[i];
        if (c == U'\r' || c == U'\n') {
            out += U' ';
            // A CR followed by an LF is one break, so "a\r\nb" gives "a b", not "a  b".
            if (c == U'\r' && i + 1 < memo.size() && memo[i + 1] == U'\n') {
                ++i;
            }
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

Text strip_blanks(TextView text) {
    const std::size_t first = text.find_first_not_of(U' ');
    // An empty or all-blank text has no first non-blank, and returns here before last - first is
    // worked out on npos.
    if (first == TextView::npos) {
        return Text();
    }
    const std::size_t last = text.find_last_not_of(U' ');
    return Text(text.substr(first, last - first + 1));
}

Text appended_note(const NoteFields& fields) {
    Text name = fields.name;
    // A name of 15 or more characters is left whole, so the date starts later in that note.
    if (name.size() < kNameWidth) {
        name = base::pad_right(name, kNameWidth);
    }
    return name + fields.date + U" " + fields.conditions + fields.course + U" " +
           joined_lines(fields.memo);
}

Text search_result(const std::vector<Text>& lines, TextView key) {
    Text result;
    for (const Text& line : lines) {
        if (line.size() < key.size() || TextView(line).substr(0, key.size()) != key) {
            continue;
        }
        // The listing shows characters 1-15 and 16-30 on one line and characters 31-80, trimmed,
        // on the next, with an empty line after each note.
        result += base::mid(line, 1, 15) + base::mid(line, 16, 15) + U"\r\n" +
                  strip_blanks(base::mid(line, 31, 50)) + U"\r\n\r\n";
    }
    if (result.empty()) {
        return U"該当の馬名のメモデータはありません";
    }
    return result;
}

int tidy_cut_off(int year) {
    // For 2009: 9 - 3 = 6, so 600, and a note of 0601 (601) is kept. For 2001 the cut-off is -200,
    // so only the lower limit of 1 in tidied_note applies.
    return (year % 100 - 3) * 100;
}

std::optional<Text> tidied_note(TextView line, int cut_off) {
    const std::size_t dot = line.find(U'.');
    // The date's YYMM are the four characters before the first "."; a line without room for
    // them (a memo's continuation, say) cannot be dated.
    if (dot == TextView::npos || dot < 4) {
        return std::nullopt;
    }
    // dot is 0-based, so p is the dot's 1-based position and mid(line, p - 4, 4) is the YYMM just
    // before it.
    const std::size_t p = dot + 1;  // 1-based
    const double v = base::numeric_value(base::mid(line, p - 4, 4));
    // A YYMM above 9000 is a 1990s date, and below 1 there is no date to keep.
    if (v > 9000 || v < 1 || v < cut_off) {
        return std::nullopt;
    }
    // Characters 1 to p - 5 are everything before the YYMM, that is, the name.
    Text out = base::pad_right(strip_blanks(base::left(line, p - 5)), kNameWidth);
    out += base::pad_right(base::mid(line, p - 4, kTidyDateWidth), kTidyDateWidth);
    out += U' ';
    // With 4 characters of conditions and 2 of course, position p + 10 is the blank before the
    // memo, and the strip removes it.
    const Text memo =
        base::pad_right(strip_blanks(base::mid(line, p + 10, kTidyMemoTaken)), kTidyMemoTaken);
    out += memo.substr(0, kTidyMemoKept);
    // With a name of at most 15 characters the parts make 15 + 14 + 1 + 50 = 80, and blanks fill
    // the line to 100.
    return base::pad_right(out, kTidyLineWidth);
}

std::vector<Text> tidied_notes(const std::vector<Text>& lines, int cut_off) {
    std::vector<Text> kept;
    for (const Text& line : lines) {
        if (auto note = tidied_note(line, cut_off)) {
            kept.push_back(std::move(*note));
        }
    }
    return kept;
}

}  // namespace turvane::notebook
