// Files written by the provider-file writer and read back by the readers give exactly the fields
// the meeting day holds, in both kinds, over many random days.
#include <gtest/gtest.h>

#include <cstdio>

#include "base/cp932.hpp"
#include "demo/provider_writer.hpp"
#include "import/horse_data_file.hpp"
#include "import/race_list_file.hpp"
#include "import/random_meeting.hpp"
#include "import/results_files.hpp"
#include "import/runner_list_file.hpp"
#include "support/case_text.hpp"

namespace turvane::import {
namespace {

using demo::HorseRun;
using demo::ProviderRace;
using demo::ProviderRunner;
namespace capacity = demo::capacity;

// What each field should read, worked out from the day's own values.

Text digits(long value, int width) {
    // Zero-pads to the width without ever cutting, so digits(7, 2) gives "07" and digits(123, 2)
    // gives "123"; 32 bytes hold any long with its padding.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*ld", width, value);
    return base::from_utf8(buffer);
}
// Pads on the left with half-width blanks instead of zeros: blank_padded(7, 2) gives " 7", as the
// runner list writes its horse numbers.
Text blank_padded(long value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%*ld", width, value);
    return base::from_utf8(buffer);
}
Text one(char c) {
    return Text(1, static_cast<char32_t>(c));
}
// Eight digits, four for the year then two each for month and day, the order in which every
// reader's date field is compared.
Text date(const base::CalendarDate& d) {
    return digits(d.year, 4) + digits(d.month, 2) + digits(d.day, 2);
}
// Splits tenths of a second into one minute digit, two second digits and one tenth digit: 1234
// tenths gives 1234 / 600 = 2, 1234 % 600 / 10 = 3 as "03", and 1234 % 10 = 4, so "2034". A minute
// count above 9 widens the text rather than being cut.
Text msst(int tenths) {
    return digits(tenths / 600, 1) + digits(tenths % 600 / 10, 2) + digits(tenths % 10, 1);
}
// Counts characters, not bytes, so a full-width character counts once; substr leaves a shorter
// text whole.
Text cut(const Text& text, int chars) {
    return text.substr(0, static_cast<std::size_t>(chars));
}
// A text field's first n characters: the text, then the half-width blanks that pad its field.
Text window(const Text& text, int n) {
    return base::pad_right(text, static_cast<std::size_t>(n))
        .substr(0, static_cast<std::size_t>(n));
}
// A short name the capacity cuts to nothing reads back as four full-width asterisks; any other
// reads as its four-character window, padded with half-width blanks.
Text short_name_of_run(const Text& short_name, int capacity) {
    const Text kept = cut(short_name, capacity);
    return kept.empty() ? Text(U"＊＊＊＊") : window(kept, 4);
}

// An empty name reads as eight half-width blanks in qd3 but eight full-width blanks in qd2.
// Otherwise the first eight characters are kept and a shorter name is filled with full-width
// blanks, so a three-character name gains five U+3000.
Text race_card_name(const ProviderRace& race, ProviderKind kind) {
    const Text name = cut(race.name, capacity::race_list_name(kind));
    if (name.empty()) {
        return kind == ProviderKind::qd3 ? Text(8, U' ') : Text(8, U'\u3000');
    }
    return name.size() >= 8 ? name.substr(0, 8) : name + Text(8 - name.size(), U'\u3000');
}

// Each field is held against the value the race itself gives, padded as the writer pads it; the
// race name goes through the card rule above, while the short name is only cut.
void expect_race_list_line(const RaceListLine& got, const ProviderRace& race, ProviderKind kind) {
    EXPECT_EQ(got.course, race.course);
    EXPECT_EQ(got.race_no, digits(race.race_no, 2));
    EXPECT_EQ(got.race_date, date(race.date));
    EXPECT_EQ(got.jump_flag, race.jump ? U"1" : U"0");
    EXPECT_EQ(got.race_name, race_card_name(race, kind));
    EXPECT_EQ(got.short_name, cut(race.short_name, capacity::race_list_short_name(kind)));
    EXPECT_EQ(got.grade, one(race.grade));
    EXPECT_EQ(got.weight_terms, race.weight_terms);
    EXPECT_EQ(got.class_field, race.class_field);
    EXPECT_EQ(got.surface, one(race.surface));
    EXPECT_EQ(got.course_loop, one(race.course_loop));
    EXPECT_EQ(got.rail, one(race.rail));
    EXPECT_EQ(got.distance, digits(race.distance, 2));
    EXPECT_EQ(got.runners, digits(static_cast<long>(race.runners.size()), 2));
}

// A previous training report left shorter than five characters after the cut reads back as the
// single sign "#", not as its text.
Text training_prev(const ProviderRunner& runner) {
    const Text text = cut(runner.training_prev, capacity::training_report);
    return text.size() < 5 ? Text(U"#") : text;
}

// The horse number is blank-padded here, while the other numbers are zero-padded; jockey and
// trainer fields keep three characters of the full names without a capacity cut first.
void expect_runner_list_line(const RunnerListLine& got, const ProviderRace& race,
                             const ProviderRunner& runner) {
    EXPECT_EQ(got.course, race.course);
    EXPECT_EQ(got.race_no, digits(race.race_no, 2));
    EXPECT_EQ(got.horse_number, blank_padded(runner.horse_number, 2));
    EXPECT_EQ(got.horse_name, window(cut(runner.horse.name, capacity::horse_name), 12));
    EXPECT_EQ(got.sex, one(runner.horse.sex));
    EXPECT_EQ(got.age, digits(runner.age, 2));
    EXPECT_EQ(got.weight_carried, digits(runner.weight_carried, 3));
    EXPECT_EQ(got.jockey_short, window(runner.jockey, 3));
    EXPECT_EQ(got.trainer_short, window(runner.horse.trainer, 3));
    EXPECT_EQ(got.training_prev, training_prev(runner));
    EXPECT_EQ(got.training_mid, cut(runner.training_mid, capacity::training_report));
    EXPECT_EQ(got.training_now, cut(runner.training_now, capacity::training_report));
}

// Holds one run block of the horse data line against the run it was written from.
void expect_run(const HorseDataRun& got, const HorseRun& run) {
    EXPECT_EQ(got.course, run.course);
    EXPECT_EQ(got.race_date, date(run.date));
    EXPECT_EQ(got.race_kind, one(run.race_kind));
    EXPECT_EQ(got.jump_flag, run.jump ? U"1" : U"0");
    EXPECT_EQ(got.race_short_name, short_name_of_run(run.short_name, capacity::run_short_name));
    EXPECT_EQ(got.grade, one(run.grade));
    EXPECT_EQ(got.surface, one(run.surface));
    EXPECT_EQ(got.distance, digits(run.distance, 2));
    EXPECT_EQ(got.field_size, digits(run.field_size, 2));
    EXPECT_EQ(got.pace, one(run.pace));
    EXPECT_EQ(got.going, one(run.going));
    EXPECT_EQ(got.horse_number, digits(run.horse_number, 2));
    EXPECT_EQ(got.weight_carried, digits(run.weight_carried, 3));
    EXPECT_EQ(got.body_weight, digits(run.body_weight, 3));
    EXPECT_EQ(got.jockey_short, window(cut(run.jockey, capacity::run_jockey), 3));
    EXPECT_EQ(got.popularity, digits(run.popularity, 2));
    EXPECT_EQ(got.finish_position, digits(run.finish_position, 2));
    EXPECT_EQ(got.abnormality, digits(run.abnormality, 2));
    EXPECT_EQ(got.alt_finish_position, digits(run.alt_finish_position, 2));
    EXPECT_EQ(got.race_time, msst(run.race_time));
    EXPECT_EQ(got.margin, digits(run.margin, 3));
    EXPECT_EQ(got.extra_code3, digits(run.extra_code3, 3));
    EXPECT_EQ(got.last3f, digits(run.last3f, 3));
    EXPECT_EQ(got.early_position, digits(run.early_position, 2));
    EXPECT_EQ(got.alt_early_position, digits(run.alt_early_position, 2));
    EXPECT_EQ(got.late_position, digits(run.late_position, 2));
    EXPECT_EQ(got.path_code, one(run.path_code));
    // An empty rival name stays empty instead of becoming ten blanks, unlike the other windowed
    // names.
    const Text rival = cut(run.rival_name, capacity::run_rival_name);
    EXPECT_EQ(got.rival_name, rival.empty() ? Text() : window(rival, 10));
}

// runs is how many blocks the line should yield, so the blank-block test can expect fewer than the
// runner holds; the size is asserted before the loop so the loop never reads past what was read.
void expect_horse_data_line(const HorseDataLine& got, const ProviderRunner& runner,
                            std::size_t runs) {
    const Text name = cut(runner.horse.name, capacity::horse_name);
    EXPECT_EQ(got.name_window, window(name, 12));
    EXPECT_EQ(got.horse_name, name);
    EXPECT_EQ(got.birth_date, date(runner.horse.birth));
    // Characters three and four of the eight-digit date, the last two digits of the year.
    EXPECT_EQ(got.birth_yy, date(runner.horse.birth).substr(2, 2));
    EXPECT_EQ(got.coat_code, digits(runner.horse.coat_code, 2));
    EXPECT_EQ(got.sex, one(runner.horse.sex));
    EXPECT_EQ(got.sire, window(runner.horse.sire, 12));
    EXPECT_EQ(got.dam, window(runner.horse.dam, 12));
    EXPECT_EQ(got.dam_sire, window(runner.horse.dam_sire, 12));
    EXPECT_EQ(got.trainer_short, window(runner.horse.trainer, 3));
    ASSERT_EQ(got.runs.size(), runs);
    for (std::size_t k = 0; k < runs; ++k) {
        SCOPED_TRACE("run block " + std::to_string(k + 1));
        expect_run(got.runs[k], runner.recent_runs[k]);
    }
}

// Called only for races with an outcome, since outcome is dereferenced below.
void expect_race_result(const RaceResultLine& got, const ProviderRace& race) {
    const Text name = cut(race.name, capacity::results_race_name);
    // The field size read back is the number of runners that have a result, not the size of the
    // card.
    long starters = 0;
    for (const ProviderRunner& runner : race.runners) {
        starters += runner.result ? 1 : 0;
    }
    EXPECT_EQ(got.course, race.course);
    EXPECT_EQ(got.race_no, digits(race.race_no, 2));
    EXPECT_EQ(got.named, !name.empty());
    EXPECT_EQ(got.race_short_name,
              short_name_of_run(race.short_name, capacity::results_short_name));
    EXPECT_EQ(got.grade, one(race.grade));
    EXPECT_EQ(got.surface, one(race.surface));
    EXPECT_EQ(got.distance, digits(race.distance, 2));
    EXPECT_EQ(got.field_size, digits(starters, 2));
    EXPECT_EQ(got.pace, one(race.outcome->pace));
    EXPECT_EQ(got.going, one(race.outcome->going));
}

void expect_runner_result(const RunnerResultLine& got, const ProviderRace& race,
                          const ProviderRunner& runner) {
    // Called only for runners with a result, which is dereferenced here.
    const demo::RunnerResult& res = *runner.result;
    const Text name = window(cut(runner.horse.name, capacity::horse_name), 12);
    EXPECT_EQ(got.course, race.course);
    EXPECT_EQ(got.race_no, digits(race.race_no, 2));
    EXPECT_EQ(got.race_date, date(race.date));
    EXPECT_EQ(got.horse_number, digits(runner.horse_number, 2));
    EXPECT_EQ(got.horse_name, name);
    // The rival field is the first ten characters of the same twelve-character name window.
    EXPECT_EQ(got.rival_name, name.substr(0, 10));
    EXPECT_EQ(got.weight_carried, digits(runner.weight_carried, 3));
    EXPECT_EQ(got.body_weight, digits(res.body_weight, 3));
    EXPECT_EQ(got.jockey_short, window(runner.jockey, 3));
    EXPECT_EQ(got.popularity, digits(res.popularity, 2));
    EXPECT_EQ(got.finish_position, digits(res.finish_position, 2));
    EXPECT_EQ(got.race_time, msst(res.race_time));
    EXPECT_EQ(got.margin, digits(res.margin, 3));
    EXPECT_EQ(got.extra_code3, digits(res.extra_code3, 3));
    EXPECT_EQ(got.last3f, digits(res.last3f, 3));
    EXPECT_EQ(got.early_position, digits(res.early_position, 2));
    EXPECT_EQ(got.alt_early_position, digits(res.alt_early_position, 2));
    EXPECT_EQ(got.late_position, digits(res.late_position, 2));
    EXPECT_EQ(got.path_code, one(res.path_code));
}

// One parameter set: the file kind and the seed of the random day.
struct Case {
    ProviderKind kind;
    unsigned seed;
};

void PrintTo(const Case& c, std::ostream* out) {
    test_support::describe(out, c.kind == ProviderKind::qd3 ? "qd3" : "qd2", c.seed);
}

class ProviderRoundTrip : public ::testing::TestWithParam<Case> {};

// Writes each file from one random day and reads it back. Race list lines follow the races in
// order; runner list and horse data lines share one running index over every runner of every race;
// result lines exist only for races with an outcome and runners with a result, counted by r and n.
TEST_P(ProviderRoundTrip, EveryFileReadsBackTheDayItWasWrittenFrom) {
    const auto [kind, seed] = GetParam();
    testing::RandomMeeting random(seed);
    const std::vector<ProviderRace> races = random.day(2, 6, 8);

    const std::vector<RaceListLine> race_list =
        read_race_list(demo::race_list_file(races, kind), kind);
    ASSERT_EQ(race_list.size(), races.size());
    for (std::size_t r = 0; r < races.size(); ++r) {
        SCOPED_TRACE("race " + std::to_string(r));
        expect_race_list_line(race_list[r], races[r], kind);
    }

    const std::vector<RunnerListLine> runner_list =
        read_runner_list(demo::runner_list_file(races, kind), kind);
    const std::vector<HorseDataLine> horses = read_horse_data(demo::horse_data_file(races));
    std::size_t i = 0;
    for (const ProviderRace& race : races) {
        for (const ProviderRunner& runner : race.runners) {
            SCOPED_TRACE("runner line " + std::to_string(i));
            // Asserting before indexing stops the test if a reader returned fewer lines; the size
            // checks after the loop catch extra lines.
            ASSERT_LT(i, runner_list.size());
            ASSERT_LT(i, horses.size());
            expect_runner_list_line(runner_list[i], race, runner);
            expect_horse_data_line(horses[i], runner, runner.recent_runs.size());
            ++i;
        }
    }
    EXPECT_EQ(runner_list.size(), i);
    EXPECT_EQ(horses.size(), i);

    const std::vector<RaceResultLine> race_results =
        read_race_results(demo::race_results_file(races, kind), kind);
    const std::vector<RunnerResultLine> runner_results =
        read_runner_results(demo::runner_results_file(races));
    std::size_t r = 0;
    std::size_t n = 0;
    for (const ProviderRace& race : races) {
        // A race without an outcome has no line in the results file, so r advances only for races
        // that have one.
        if (!race.outcome) {
            continue;
        }
        SCOPED_TRACE("result of race " + std::to_string(race.race_no));
        ASSERT_LT(r, race_results.size());
        expect_race_result(race_results[r++], race);
        for (const ProviderRunner& runner : race.runners) {
            if (runner.result) {
                ASSERT_LT(n, runner_results.size());
                expect_runner_result(runner_results[n++], race, runner);
            }
        }
    }
    EXPECT_EQ(race_results.size(), r);
    EXPECT_EQ(runner_results.size(), n);
}

// A blank block ends the runs, whatever blocks come after it.
TEST_P(ProviderRoundTrip, RunsEndAtTheFirstBlankBlock) {
    // The horse data file has no kind, so both cases of a seed run the same trials.
    const auto [kind, seed] = GetParam();
    (void)kind;
    // The offset keeps these runners apart from the day the first test draws with the same seed.
    testing::RandomMeeting random(seed + 1000);
    for (int trial = 0; trial < 20; ++trial) {
        const ProviderRunner runner = random.runner(1, 5);
        const int blank = random.number(0, 4);
        // Each run becomes an optional block so that one can be written as blank.
        std::vector<std::optional<HorseRun>> blocks(runner.recent_runs.begin(),
                                                    runner.recent_runs.end());
        // With blank = 2, blocks one and two stay, the third is blank, and anything written after
        // it must be ignored.
        blocks[static_cast<std::size_t>(blank)].reset();
        const HorseDataLine got = read_horse_data_line(demo::horse_data_line(runner.horse, blocks));
        SCOPED_TRACE("blank block " + std::to_string(blank + 1));
        // Exactly blank runs are expected, each compared with the runner's run at the same place.
        expect_horse_data_line(got, runner, static_cast<std::size_t>(blank));
    }
}

// Twenty-five seeds in each of the two kinds give fifty cases.
std::vector<Case> cases() {
    std::vector<Case> out;
    for (unsigned seed = 1; seed <= 25; ++seed) {
        out.push_back({ProviderKind::qd3, seed});
        out.push_back({ProviderKind::qd2, seed});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(RandomDays, ProviderRoundTrip, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Names the cases like qd3_seed1 so a failing day can be run again by
                             // name.
                             return std::string(info.param.kind == ProviderKind::qd3 ? "qd3"
                                                                                     : "qd2") +
                                    "_seed" + std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace turvane::import
