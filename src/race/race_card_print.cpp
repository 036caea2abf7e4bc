/*
 * Prints the race card into a PrinterDocument: one header line for the race and then, for each
 * runner in card order, a name line and four more lines whose right part shows up to five past
 * runs in fixed columns. Each runner's ID data is found by name in the ID table. Every dated run
 * slot is decoded with JOCODE2 again on each of the four run lines. Fonts are switched before the
 * group of lines they style. card_separators works out from the runner count which rule follows
 * each runner. The document is left open so that the prediction can be printed after the card.
 */
#include "race/race_card_print.hpp"

#include <algorithm>

#include "horsedb/code_tables.hpp"

namespace turvane::race {

namespace {

using base::left;
using base::mid;
using base::numeric_value;
using horsedb::HorseRecord;
using horsedb::IdRecord;
using screen::PrintPiece;
using screen::Semi;
using screen::Tab;

constexpr char32_t kGothic[] = U"ＭＳ ゴシック";
constexpr char32_t kPGothic[] = U"ＭＳ Ｐゴシック";
constexpr char32_t kPMincho[] = U"ＭＳ Ｐ明朝";
constexpr int kCardRuns = 5;

// The column of run k (1 to 5) on each line of a runner.
int run_column(int k) {
    // Run columns are 28 apart: run 1 starts at column 58 and run 5 at column 170.
    return 28 * k + 30;
}

// The ID data printed for a runner; all blank without an ID record.
struct IdData {
    Text sex;
    Text birth_yy;
    Text sire;
    Text dam;
    Text dam_sire;
    Text trainer;
};

// The codes "0", "1" and "2" become sex marks; any other code is printed as it stands.
Text card_sex(TextView code) {
    if (code == U"0") {
        return U"牡";
    }
    if (code == U"1") {
        return U"牝";
    }
    if (code == U"2") {
        return U"ｾﾝ";
    }
    return Text(code);
}

// The first record whose 12 characters from position 1 equal the name is used. With no match, an
// all-blank IdData is returned and the lines print empty sex, sire and trainer fields.
IdData id_data(const horsedb::IdTable& ids, TextView name) {
    for (const IdRecord& id : ids.records()) {
        if (id.field({1, 12}) == name) {
            return {card_sex(id.sex_code()), id.birth_yy(),      id.sire_name(),
                    id.dam_name(),           id.dam_sire_name(), id.trainer_short()};
        }
    }
    return {};
}

// Path codes 0–1 become inside, 2 middle and 3–4 outside; any other code is printed raw.
Text path_text(TextView code) {
    if (code == U"0" || code == U"1") {
        return U"内";
    }
    if (code == U"2") {
        return U"中";
    }
    if (code == U"3" || code == U"4") {
        return U"外";
    }
    return Text(code);
}

Text shown_unless(TextView value, TextView hidden, TextView shown_instead) {
    return value == hidden ? Text(shown_instead) : Text(value);
}

void end_line(screen::PrinterDocument& printer) {
    // Printing an empty item list ends the current line; the Semi{} at the end of the other prints
    // keeps the line open for the next column.
    printer.printerPrint({});
}

void print_runs_line1(screen::PrinterDocument& printer, const std::vector<horsedb::RunSlot>& runs,
                      TextView race_year) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const horsedb::RunSlot& slot = runs[i];
        // An undated slot leaves its column blank, and the later runs still print in their own
        // column k.
        if (!slot.dated()) {
            continue;
        }
        const horsedb::DecodedRun run = horsedb::JOCODE2(slot);
        const int k = static_cast<int>(i) + 1;
        printer.printerPrint({Tab{run_column(k)}, horsedb::course_display(run.course), Semi{}});
        // A run from the race's year shows characters 3–4 and 6–7 of its date. A run from an
        // earlier year shows the first four characters in italics, and italics are switched off
        // again so they do not spread to the next item.
        if (left(run.race_date, 2) == race_year) {
            printer.printerPrint({mid(run.race_date, 3, 2) + mid(run.race_date, 6, 2), Semi{}});
        } else {
            printer.printerItalic(true);
            printer.printerPrint({left(run.race_date, 4), Semi{}});
            printer.printerItalic(false);
        }
        const Text race_class = slot.race_class();
        // A class of "0" or "*" is printed as a blank.
        const Text shown_class =
            (race_class == U"0" || race_class == U"*") ? Text(U" ") : race_class;
        printer.printerPrint({U" " + shown_class + U" " + run.surface + run.distance + U"  " +
                                  run.pace + U" " + run.race_time,
                              Semi{}});
    }
    end_line(printer);
}

void print_runs_line2(screen::PrinterDocument& printer, const std::vector<horsedb::RunSlot>& runs) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!runs[i].dated()) {
            continue;
        }
        const horsedb::DecodedRun run = horsedb::JOCODE2(runs[i]);
        printer.printerPrint(
            {Tab{run_column(static_cast<int>(i) + 1)},
             run.horse_number + U"/" + run.field_size + U"  " + run.early_position + U"-" +
                 shown_unless(run.late_position, U"？？", U"-") + U"-" + run.finish_position +
                 U" " + path_text(run.path_code) + run.last3f,
             Semi{}});
    }
    end_line(printer);
}

void print_runs_line3(screen::PrinterDocument& printer, const std::vector<horsedb::RunSlot>& runs) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!runs[i].dated()) {
            continue;
        }
        const horsedb::DecodedRun run = horsedb::JOCODE2(runs[i]);
        // The weight carried is split after its second digit, so "575" is printed as 57.5.
        const Text weight = mid(run.weight_carried, 1, 2) + U"." + mid(run.weight_carried, 3, 1);
        printer.printerPrint({Tab{run_column(static_cast<int>(i) + 1)},
                              run.body_weight + U"  " + weight + U" " + run.going + U"  " +
                                  run.run_index + U"  人" +
                                  shown_unless(run.popularity, U"？？", U"?"),
                              Semi{}});
    }
    end_line(printer);
}

void print_runs_line4(screen::PrinterDocument& printer, const std::vector<horsedb::RunSlot>& runs) {
    // The rival line uses size 6 in the current font; the next runner's first line sets the font
    // back.
    printer.printerFont(printer.font_name(), 6);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (!runs[i].dated()) {
            continue;
        }
        const horsedb::DecodedRun run = horsedb::JOCODE2(runs[i]);
        printer.printerPrint({Tab{run_column(static_cast<int>(i) + 1)},
                              run.rival_name + U" " +
                                  card_margin_text(run.margin, run.finish_position) + U" " +
                                  shown_unless(run.jockey_short, U"**", U"  "),
                              Semi{}});
    }
    end_line(printer);
}

void print_separator(screen::PrinterDocument& printer, CardSeparator separator) {
    // Each separator first ends the runner's last line. Only the double rule after the last runner
    // is itself ended here.
    end_line(printer);
    switch (separator) {
        case CardSeparator::kLastRunner:
            printer.printerPrint({Tab{1}, Text(190, U'=')});
            end_line(printer);
            break;
        case CardSeparator::kGate:
            printer.printerPrint({Tab{1}, Text(188, U'-')});
            break;
        case CardSeparator::kSameGate:
            printer.printerPrint({Tab{4}, Text(180, U'-')});
            break;
    }
}

}  // namespace

GateGrouping gate_grouping(int n) {
    GateGrouping g;
    // Each runner over 8 turns one gate into a pair, up to 8 pairs. For example, 10 runners give 2
    // pairs and 6 singles.
    g.pairs = std::clamp(n - 8, 0, 8);
    g.triples = 0;
    // 17 and 18 runners need triples to fit in eight gates: 17 gives 7 pairs, 1 triple and 0
    // singles, and 18 gives 6 pairs, 2 triples and 0 singles.
    if (n == 17) {
        g.pairs = 7;
        g.triples = 1;
    } else if (n == 18) {
        g.pairs = 6;
        g.triples = 2;
    }
    g.singles = n - 3 * g.triples - 2 * g.pairs;
    return g;
}

// With 10 runners, runners 1–6 get kGate, 7 and 9 get kSameGate, 8 gets kGate, and 10 gets
// kLastRunner. With 18, the triples give SameGate, SameGate, Gate, in a repeating pattern.
std::vector<CardSeparator> card_separators(int n) {
    const GateGrouping g = gate_grouping(n);
    std::vector<CardSeparator> separators;
    for (int i = 1; i <= n; ++i) {
        if (i == n) {
            separators.push_back(CardSeparator::kLastRunner);
        } else if (i <= g.singles) {
            separators.push_back(CardSeparator::kGate);
        } else if (const int k = i - g.singles; k <= 2 * g.pairs) {
            separators.push_back(k % 2 == 1 ? CardSeparator::kSameGate : CardSeparator::kGate);
        } else {
            const int m = k - 2 * g.pairs;
            separators.push_back(m % 3 != 0 ? CardSeparator::kSameGate : CardSeparator::kGate);
        }
    }
    return separators;
}

Text card_margin_text(TextView margin, TextView finish_position) {
    const double value = numeric_value(margin);
    // A value over 400 or a zero value is shown as " 0.0 ". Otherwise characters 2 and 3 become
    // units and tenths, so "012" is shown as 1.2, with "-" in front for the winner.
    if (value > 400 || value == 0) {
        return U" 0.0 ";
    }
    return (numeric_value(finish_position) == 1 ? U"-" : U" ") + mid(margin, 2, 1) + U"." +
           mid(margin, 3, 1);
}

void print_race_card(screen::PrinterDocument& printer, const app::DaySettings& s, const Analysis& a,
                     const horsedb::IdTable& ids) {
    // Runner lines are limited to kCardPositions, while the header shows the runner count from the
    // settings.
    const int n = std::clamp(a.runner_count, 0, kCardPositions);
    printer.printerFont(kGothic, 8);
    end_line(printer);
    printer.printerPrint({Tab{10},
                          s.course_code + U"  " + s.race_date_text + U"    第" + s.race_no +
                              U"レース  (" + a.info.class_text + U")  " + a.info.race_name + U" " +
                              s.surface_symbol + s.distance_text + U"00M " + a.info.course_loop +
                              a.info.rail_setting + U"   出走は",
                          s.runner_count, U"頭"});
    printer.printerPrint({Text(146, U'-')});

    // The first two characters of the race date are compared with each run's date to choose a
    // short or an italic date.
    const Text race_year = left(s.race_date_text, 2);
    const std::vector<CardSeparator> separators = card_separators(n);
    for (int i = 1; i <= n; ++i) {
        const CardEntry& runner = a.card.at(i);
        const HorseRecord& record = runner.runner_record;
        // The name is taken from record field 9–20. A name shorter than three characters falls
        // back to the card's runner name, which is also the key for the ID lookup.
        Text name = record.field({9, 12});
        if (name.size() < 3) {
            name = runner.runner_name;
        }
        const IdData id = id_data(ids, name);
        std::vector<horsedb::RunSlot> runs;
        for (int k = 1; k <= kCardRuns; ++k) {
            runs.push_back(record.slot(k));
        }

        // The font is reset at the start of each runner because print_runs_line4 left the size at
        // 6.
        printer.printerFont(kPGothic, 7);
        printer.printerPrint({Tab{2}, horse_number_of(runner, i), Tab{6}, left(name, 10), Tab{27},
                              left(runner.runner_weight, 4), runner.runner_jockey, Semi{}});
        printer.printerFont(kPMincho, 7);
        print_runs_line1(printer, runs, race_year);

        // The T, S and D figures are five-character fields at record positions 63, 68 and 73.
        printer.printerPrint({Tab{5},
                              U"  T" + record.field({63, 5}) + U" S" + record.field({68, 5}) +
                                  U" D" + record.field({73, 5}) + U" (" + id.trainer + U")",
                              Semi{}});
        print_runs_line2(printer, runs);

        printer.printerFont(printer.font_name(), 7);
        printer.printerPrint({Tab{6}, id.sex, Tab{13}, U" F=" + id.sire, Semi{}});
        print_runs_line3(printer, runs);

        // "生" is added only when a birth year was found.
        printer.printerPrint({Tab{6}, id.birth_yy.empty() ? Text() : id.birth_yy + U"生", Tab{13},
                              U" FM=" + id.dam_sire, Semi{}});
        print_runs_line4(printer, runs);

        // separators has exactly n entries, one for each runner from 1 to n.
        print_separator(printer, separators[static_cast<std::size_t>(i - 1)]);
    }
    // The prediction follows in the same document; it ends the document.
}

}  // namespace turvane::race
