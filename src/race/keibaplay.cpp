#include "race/keibaplay.hpp"

#include <algorithm>

#include "app/main_screen.hpp"
#include "base/file_check.hpp"
#include "base/text_file.hpp"
#include "race/follow_up_menu.hpp"
#include "race/prediction_display.hpp"
#include "race/prediction_record.hpp"
#include "race/second_opinion.hpp"
#include "screen/window_clean.hpp"

namespace turvane::race {

namespace {

using base::Failure;
using base::numeric_value;

const Text& box_text(const app::Program& program, TextView name) {
    return program.form1.controls.at(name).text;
}

// The files an analysis reads, read before anything is changed so that a missing one refuses
// the analysis with nothing else changed.
struct RaceFiles {
    std::vector<Text> race_card;
    horsedb::HorseTable horses;
};

// Whether the race card holds the race as the race list gives it: as many runner lines of the
// race (race number at positions 3-4) as the list's runner count, each of the list's course. A
// card written for another day or race (or cut short) would be rated as a field that is not
// the race's.
bool card_matches_race(const std::vector<Text>& card, double race_number,
                       const SelectedRace& race) {
    int lines = 0;
    for (const Text& line : card) {
        if (line.empty() || numeric_value(base::mid(line, 3, 2)) != race_number) {
            continue;
        }
        if (base::mid(line, 1, 2) != race.course_code) {
            return false;
        }
        ++lines;
    }
    return lines > 0 && lines == race.runner_count;
}

// The longest line the race list and the race card may have: far more than their records take
// (a race card record with its three training reports is some 150 bytes).
constexpr std::size_t kRaceListLineBytes = 1024;
constexpr std::size_t kRaceCardLineBytes = 4096;

base::Result<RaceFiles> read_race_files(const app::Program& program, TextView card_file) {
    auto card = base::read_checked_lines(
        program.data().path_of(card_file), base::to_utf8(card_file), kRaceCardLineBytes,
        Failure{U"出馬表ファイル " + Text(card_file) +
                U" が見つかりません。開催データを読み込んでください。"});
    if (!card) {
        return Failure{card.message()};
    }
    if (!program.data().exists("UDATA.BAS")) {
        return Failure{
            program.data().in_message(U"馬データファイルが見つかりません\r\n"
                                      U"UDATA.bas を \\TURVA にセットして、やり直してください。")};
    }
    // The main screen's own loader: empty lines are kept as records.
    auto horses = horsedb::ULOAD(program.data());
    if (!horses) {
        return Failure{horses.message()};
    }
    return RaceFiles{std::move(*card), std::move(*horses)};
}

// The race of the race list, checked; the day's settings take its values once every file it
// needs has been read.
base::Result<RaceFiles> select_listed_race(app::Program& program, Analysis& analysis) {
    if (!race_number_in_range(box_text(program, U"Text4"))) {
        return Failure{Text()};
    }
    const auto race_list = base::read_checked_lines(
        program.data().path_of(kRaceListFileName), "RACENAME.BAS", kRaceListLineBytes,
        Failure{
            U"レース一覧ファイル RACENAME.BAS が見つかりません。開催データを読み込んでください。"});
    if (!race_list) {
        return Failure{race_list.message()};
    }
    auto race =
        select_race(*race_list, RaceBoxes{box_text(program, U"Text4"), box_text(program, U"Text1"),
                                          box_text(program, U"Text2")});
    if (!race) {
        return Failure{race.message()};
    }
    auto files = read_race_files(program, kRaceCardFileName);
    if (!files) {
        return files;
    }
    if (!card_matches_race(files->race_card, numeric_value(box_text(program, U"Text4")), *race)) {
        return Failure{
            U"出馬表ファイル DENMA.BAS の出走馬がレース一覧と合いません。開催データ↑を押して"
            U"読み込み直してください。"};
    }
    app::DaySettings& s = program.settings;
    s.analysis_date = race->analysis_date;
    s.course_code = race->course_code;
    s.race_no = race->race_no;
    s.surface_symbol = race->surface_symbol;
    s.distance_text = race->distance_text;
    s.runner_count = race->runner_count;
    analysis.info = race->info;
    screen::CLEAN(program.form1.surface);
    program.form1.status.set(analysis_status(*race));
    return files;
}

// A virtual race: its runners are race 11 of the virtual race's card as the set-up wrote it,
// which left its runner count in runner_count.
base::Result<RaceFiles> select_virtual_race(app::Program& program, Analysis& analysis) {
    auto files = read_race_files(program, kVirtualCardFileName);
    if (!files) {
        return files;
    }
    app::DaySettings& s = program.settings;
    for (int row = 2; row <= 17; ++row) {
        program.form1.rows[static_cast<std::size_t>(row - 1)].visible = false;
    }
    s.card_line_count = static_cast<float>(s.runner_count);
    s.race_no = box_text(program, U"Text4");
    s.distance_text = base::plain_text_double(numeric_value(s.vr_distance));
    s.surface_symbol = s.vr_surface;
    analysis.virtual_race = true;
    analysis.info = RaceInfo{U"仮想競走", Text(), Text(), Text()};
    return files;
}

}  // namespace

int race_card_record_count(const base::DataFolder& data) {
    const auto lines = base::read_lines(data.path_of(kRaceCardFileName));
    if (!lines) {
        return 0;
    }
    return static_cast<int>(std::count_if(lines->begin(), lines->end(),
                                          [](const Text& line) { return !line.empty(); }));
}

base::Result<Analysis> prepare_analysis(app::Program& program) {
    Analysis analysis;
    app::DaySettings& s = program.settings;
    const bool virtual_race = s.vr_mode == 1;
    auto files = virtual_race ? select_virtual_race(program, analysis)
                              : select_listed_race(program, analysis);
    if (!files) {
        return Failure{files.message()};
    }
    analysis.runner_count = std::clamp(s.runner_count, 0, kCardPositions);

    // Without a meeting import in this run the race card is read as it stands in DENMA.BAS.
    double line_limit = s.card_line_count;
    if (line_limit == 0 && !virtual_race) {
        line_limit =
            static_cast<double>(std::count_if(files->race_card.begin(), files->race_card.end(),
                                              [](const Text& line) { return !line.empty(); }));
    }
    read_runners(analysis.card, files->race_card,
                 CardReading{numeric_value(box_text(program, U"Text4")), line_limit,
                             analysis.runner_count, !virtual_race});

    program.horses = std::move(files->horses);
    const std::size_t searched = virtual_race
                                     ? static_cast<std::size_t>(std::max(s.vr_saved_horse_count, 0))
                                     : program.horses.horse_count();
    attach_records(analysis.card, program.horses, searched, analysis.runner_count);

    rate_field(analysis, s, StyleBoxes{box_text(program, U"Text5"), box_text(program, U"Text6")});
    // The second opinion of a listed race, for the record and the view the user may open;
    // without a readable ID file it goes without trainers, without readable coefficients it is
    // left out.
    if (!virtual_race) {
        const auto ids = horsedb::IDLOAD(program.data());
        const auto coefficients = opinion::folder_coefficients(program.data());
        if (coefficients) {
            analysis.second = second_opinion(analysis, s.analysis_date, program.horses,
                                             ids ? *ids : horsedb::IdTable(), *coefficients);
        }
    }
    return analysis;
}

void KEIBAPLAY_click(app::Program& program) {
    auto analysis = prepare_analysis(program);
    if (!analysis) {
        if (analysis.message().empty()) {
            app::set_focus(program, U"Text4");
        } else {
            program.form1.status.set(analysis.message());
        }
        return;
    }
    // A listed race's prediction is kept for the scorecard; a virtual race has no result.
    const base::Outcome recorded =
        analysis->virtual_race
            ? base::success()
            : scorecard::record_prediction(program.data(),
                                           prediction_record(*analysis, program.settings));
    show_prediction(program, *analysis);
    if (!recorded) {
        program.form1.status.set(program.form1.status.text() + U"\r\n" + recorded.message());
    }
    follow_up_menu(program, *analysis);
}

}  // namespace turvane::race
