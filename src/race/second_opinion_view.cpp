/*
 * Presents the second opinion held on an Analysis as rows, text lines, a window table, printed
 * copies and CSV columns. opinion_rows walks the opinion's order and pairs each runner with its
 * card entry. print_table lays those rows out through a Print callback, so one layout serves a
 * TextSurface dump, the Form7 window and the printer. Each entry point returns early when the
 * analysis has no second opinion.
 */
#include "race/second_opinion_view.hpp"

#include <cstdio>
#include <functional>

#include "app/prompting.hpp"
#include "app/windows.hpp"
#include "race/reference_races.hpp"
#include "screen/text_surface.hpp"

namespace turvane::race {

namespace {

Text percent_text(double chance) {
    char buffer[16];
    // For example, a chance of 0.123 gives " 12.3%", padded to five characters before the sign.
    std::snprintf(buffer, sizeof buffer, "%5.1f%%", 100.0 * chance);
    return base::from_utf8(buffer);
}

// Where the coefficients come from, in the window's words: the shipped defaults or the folder's
// own fit, with the number of races each learnt from.
Text coefficients_label(const opinion::RaceOpinion& o) {
    const Text races = base::from_utf8(std::to_string(o.races));
    // Only a source that starts with "defaults" gets the defaults label; any other source is
    // worded as the folder's own fit.
    return o.source.starts_with("defaults") ? U"既定の係数：" + races + U"レースで学習"
                                            : U"このフォルダの" + races + U"レースで学習した係数";
}

using Print = std::function<void(std::initializer_list<screen::PrintPiece>)>;

// The table printed line by line, each column at its tab.
void print_table(const Analysis& a, const Print& print) {
    // This dereferences a.second, so it is called only after the caller has checked that a second
    // opinion exists.
    print({screen::Tab{4},
           U"< 第二の見解：データベースから見た勝率 >  (" + coefficients_label(*a.second) + U")"});
    print({screen::Tab{4}, U"順", screen::Tab{8}, U"馬番", screen::Tab{14}, U"馬名",
           screen::Tab{36}, U"勝率", screen::Tab{46}, U"主な要因"});
    for (const OpinionRow& row : opinion_rows(a)) {
        print({screen::Tab{4}, base::from_utf8(std::to_string(row.rank)), screen::Tab{9},
               row.horse_number, screen::Tab{14}, row.name, screen::Tab{34},
               percent_text(row.win_chance), screen::Tab{46}, row.reasons});
    }
}

}  // namespace

std::vector<OpinionRow> opinion_rows(const Analysis& a) {
    std::vector<OpinionRow> rows;
    if (!a.second) {
        return rows;
    }
    // order holds zero-based indices into runners, while the card is one-based: index 3 is card
    // position 4.
    for (const int index : a.second->order) {
        const opinion::RunnerOpinion& runner = a.second->runners[static_cast<std::size_t>(index)];
        const CardEntry& entry = a.card.at(index + 1);
        // The name is the first 12 characters of the runner's label, trimmed.
        rows.push_back(OpinionRow{runner.rank, index + 1, base::trim(entry.horse_number),
                                  base::trim(base::left(entry.runner_label, 12)), runner.win_chance,
                                  opinion::reason_text(runner.reasons[0]) + U"  " +
                                      opinion::reason_text(runner.reasons[1])});
    }
    return rows;
}

std::vector<Text> opinion_lines(const Analysis& a) {
    if (!a.second) {
        return {};
    }
    screen::TextSurface surface(screen::WindowId::Form7);
    print_table(a, [&](std::initializer_list<screen::PrintPiece> line) { surface.print(line); });
    return surface.dump();
}

void show_second_opinion(app::Program& program, const Analysis& analysis) {
    app::TextWindow& window = program.form7;
    app::open_reference_window(window);
    window.caption = kSecondOpinionCaption;
    // Without an opinion, the window still opens with its caption and waits on the closing prompt
    // before it is hidden.
    if (!analysis.second) {
        wait_on_form7(program);
        window.visible = false;
        return;
    }
    print_table(analysis, [&](std::initializer_list<screen::PrintPiece> line) {
        window.surface.print(line);
    });
    // The question stands below the table, which it would otherwise hide.
    while (base::upper_case(
               app::ask(program, kSecondOpinionWaitMessage, U"レース分析", 1500, 6000)) == U"P") {
        screen::PrinterDocument& printer = program.printer;
        printer.printerFont(U"ＭＳ Ｐ明朝", 10);
        // An empty line goes out before the table.
        printer.printerPrint({});
        print_table(analysis, [&](std::initializer_list<screen::PrintPiece> line) {
            printer.printerPrint(line);
        });
        printer.printerEnd();
    }
    window.visible = false;
}

void add_opinion_columns(base::CsvTable& csv, const Analysis& a,
                         const std::vector<PredictionRow>& rows) {
    if (!a.second) {
        return;
    }
    csv.header.insert(csv.header.end(), {U"見解順位", U"勝率", U"要因1", U"要因2"});
    // Prediction rows and CSV rows are paired by index, and the loop stops at the shorter list.
    for (std::size_t i = 0; i < rows.size() && i < csv.rows.size(); ++i) {
        // position is the one-based card position; 0 or below turns into a huge index after the
        // cast and also gets blanks.
        const auto index = static_cast<std::size_t>(rows[i].position - 1);
        if (index >= a.second->runners.size()) {
            // Four empty cells keep the row as wide as the extended header.
            csv.rows[i].insert(csv.rows[i].end(), 4, Text());
            continue;
        }
        const opinion::RunnerOpinion& runner = a.second->runners[index];
        char chance[16];
        // Unlike the window, the CSV value has no percent sign: 0.1234 becomes "12.3".
        std::snprintf(chance, sizeof chance, "%.1f", 100.0 * runner.win_chance);
        csv.rows[i].insert(
            csv.rows[i].end(),
            {base::from_utf8(std::to_string(runner.rank)), base::from_utf8(chance),
             opinion::reason_text(runner.reasons[0]), opinion::reason_text(runner.reasons[1])});
    }
}

}  // namespace turvane::race
