// The simulated season: the same seed gives the same days; races, fields and results hang
// together as real ones do (positions by time, margins from times, corners by running style,
// times near the course's reference), the provider's own readers read the day back, and the
// horses carry their runs forward.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "base/cp932.hpp"
#include "demo/course_profiles.hpp"
#include "demo/provider_writer.hpp"
#include "demo/season.hpp"
#include "demo/season_calendar.hpp"
#include "demo/true_standards.hpp"
#include "import/horse_data_file.hpp"
#include "import/race_list_file.hpp"
#include "import/results_files.hpp"
#include "import/runner_list_file.hpp"

namespace turvane::demo {
namespace {

using import::ProviderKind;

// Every simulator in these tests starts on this date, so the days it runs line up with race_days
// from the same start.
constexpr CalendarDate kStart{2023, 10, 7};

// Joins the day's five provider files in a fixed order, so two days compare equal only when every
// file matches byte for byte.
std::string day_files(const MeetingDay& day) {
    return race_list_file(day.races, ProviderKind::qd3) +
           runner_list_file(day.races, ProviderKind::qd3) + horse_data_file(day.races) +
           race_results_file(day.races, ProviderKind::qd3) + runner_results_file(day.races);
}

// Eight weeks of a small season, with what the tests look at gathered day by day.
struct SmallSeason {
    // The loop erases the oldest day once a third arrives, so back() is the season's final race
    // day and front() the one before it.
    std::vector<MeetingDay> last_days;  // the last two days, whole
    int course_days = 0;
    // Maps how many races a course ran on one day to how many course-days had that count; sixteen
    // course-days of twelve races each give {12: 16}.
    std::map<std::size_t, int> races_per_course_day;
    // Maps a field size to the number of races run with that many runners.
    std::map<std::size_t, int> field_sizes;
    int races = 0;
    int graded = 0;
    int named = 0;
    int jumps = 0;
    std::set<Text> horse_names_run;
    // Each entry reads "course R<race_no>: what", appended by check_race.
    std::vector<std::string> faults;  // results that do not hang together
    // Winning time over the reference, for good-going flat races.
    std::vector<double> winner_ratio;
    std::vector<course::CourseDataRow> true_rows;
};

// Structural faults (a missing result, a position out of range or taken twice, no winner) return
// at once, because the later checks index by_position. Corner and last-600 m faults are recorded
// and the race is still checked.
void check_race(const ProviderRace& race, const CourseProfile& course, SmallSeason& s) {
    const std::size_t n = race.runners.size();
    auto fault = [&](const std::string& what) {
        s.faults.push_back(base::to_utf8(course.code) + " R" + std::to_string(race.race_no) + ": " +
                           what);
    };
    // Indexed by finishing position 1..n, with slot 0 unused; a slot still null after the loop is
    // a position no finisher took.
    std::vector<const ProviderRunner*> by_position(n + 1, nullptr);
    for (const ProviderRunner& r : race.runners) {
        if (!r.result) {
            fault("runner without a result");
            return;
        }
        const RunnerResult& res = *r.result;
        // Position 0 marks a non-finisher, so it takes no slot and is left out of the time and
        // margin checks.
        if (res.finish_position == 0) {
            continue;  // did not finish
        }
        // A second runner claiming a position finds its slot filled, so duplicates fail here as
        // well as out-of-range positions.
        if (res.finish_position < 1 || res.finish_position > static_cast<int>(n) ||
            by_position[static_cast<std::size_t>(res.finish_position)] != nullptr) {
            fault("positions are not one to the field size");
            return;
        }
        by_position[static_cast<std::size_t>(res.finish_position)] = &r;
        for (const int corner : {res.early_position, res.late_position}) {
            if (corner < 0 || corner > static_cast<int>(n)) {
                fault("corner position outside the field");
            }
        }
        // Distance is in hundreds of metres here: 14 stands for the 1400 m of the message.
        if (res.early_position == 0 && race.distance > 14) {
            fault("no early corner in a race over 1400 m");
        }
        // last3f is compared with race_time, which is in tenths of a second (it is divided by 10
        // below), so 300 to 450 means 30.0 to 45.0 s, and the last 600 m must also be shorter than
        // the whole race. Jumps are exempt.
        if (!race.jump && (res.last3f < 300 || res.last3f >= res.race_time || res.last3f > 450)) {
            fault("last 600 m out of range");
        }
    }
    const ProviderRunner* winner = by_position[1];
    if (winner == nullptr) {
        fault("no winner");
        return;
    }
    // Starting at 0 lets the winner pass. Walking up the positions, times may tie but never fall.
    int previous = 0;
    for (std::size_t p = 1; p <= n; ++p) {
        const ProviderRunner* r = by_position[p];
        if (r == nullptr) {
            continue;
        }
        const RunnerResult& res = *r->result;
        if (res.race_time < previous) {
            fault("a horse placed behind another ran a faster time");
        }
        previous = res.race_time;
        // A placed horse's margin is its time behind the winner: a winner on 1350 and a third on
        // 1362 give a margin of 12.
        if (p > 1 && res.margin != res.race_time - winner->result->race_time) {
            fault("margin is not the time behind the winner");
        }
    }
    // The winner's own margin is its lead instead: a second on 1353 gives the winner 3. It is
    // checked only when someone finished second.
    if (n >= 2 && by_position[2] != nullptr &&
        winner->result->margin != by_position[2]->result->race_time - winner->result->race_time) {
        fault("the winner's margin is not its lead over the second");
    }
    // Surface '1' is turf and any other code dirt. A winner on 1350 tenths over a 134.0 s
    // reference gives 135.0 / 134.0 ≈ 1.0075.
    if (!race.jump && race.outcome && race.outcome->going == '0') {
        const Surface surface = race.surface == '1' ? Surface::turf : Surface::dirt;
        s.winner_ratio.push_back(winner->result->race_time / 10.0 /
                                 reference_time(surface, race.distance));
    }
}

// Built once, on first call, through a static local and shared by every test in the binary. It
// runs each race day from kStart through 30 November.
const SmallSeason& small_season() {
    static const SmallSeason season = [] {
        SmallSeason s;
        SeasonSimulator sim({11, 1000}, kStart);
        for (const CalendarDate& date : race_days(kStart, {2023, 11, 30})) {
            MeetingDay day = sim.run_day(date);
            std::map<Text, int> per_course;
            for (const ProviderRace& race : day.races) {
                ++s.races;
                // A grade of ' ' means an ungraded race.
                s.graded += race.grade != ' ' ? 1 : 0;
                s.named += race.name.empty() ? 0 : 1;
                s.jumps += race.jump ? 1 : 0;
                ++s.field_sizes[race.runners.size()];
                for (const ProviderRunner& r : race.runners) {
                    s.horse_names_run.insert(r.horse.name);
                }
                // A race is checked and counted per course only through the profile whose
                // provider_code matches; a race matching no profile still counts in the totals
                // above.
                for (const CourseProfile& c : course_profiles()) {
                    if (c.provider_code == race.course) {
                        ++per_course[c.code];
                        check_race(race, c, s);
                    }
                }
            }
            // Each course that raced today adds one course-day, however many races it ran.
            for (const auto& [code, count] : per_course) {
                ++s.races_per_course_day[static_cast<std::size_t>(count)];
                ++s.course_days;
            }
            for (const CourseTruth& truth : day.truth) {
                // true_course_row may give no row for a truth; only the rows it gives are kept.
                if (auto row = true_course_row(date, truth)) {
                    s.true_rows.push_back(*row);
                }
            }
            // Moved only after every statistic of the day has been taken from it.
            s.last_days.push_back(std::move(day));
            if (s.last_days.size() > 2) {
                s.last_days.erase(s.last_days.begin());
            }
        }
        return s;
    }();
    return season;
}

// The same seed must give identical files on every day, and another seed different files on each
// one. card_day is then compared once both simulators have run the same days.
TEST(Season, SameSeedSameDaysOtherSeedOtherDays) {
    SeasonSimulator a({5, 1000}, kStart);
    SeasonSimulator b({5, 1000}, kStart);
    SeasonSimulator c({6, 1000}, kStart);
    for (const CalendarDate& date : race_days(kStart, {2023, 10, 22})) {
        const std::string files_a = day_files(a.run_day(date));
        EXPECT_EQ(files_a, day_files(b.run_day(date))) << date.month << "/" << date.day;
        EXPECT_NE(files_a, day_files(c.run_day(date))) << date.month << "/" << date.day;
    }
    const CalendarDate next{2023, 10, 28};
    EXPECT_EQ(day_files(a.card_day(next)), day_files(b.card_day(next)));
}

TEST(Season, EveryCourseRacesTwelveRacesOfRealisticFields) {
    const SmallSeason& s = small_season();
    // From 7 October to 30 November there are eight weekends, so 16 race days.
    ASSERT_EQ(s.course_days, 16);  // one course a day for a thousand horses
    EXPECT_EQ(s.races_per_course_day.size(), 1u);
    EXPECT_EQ(s.races_per_course_day.begin()->first, 12u);
    int small = 0;
    double runners = 0;
    for (const auto& [size, count] : s.field_sizes) {
        EXPECT_GE(size, 5u);
        EXPECT_LE(size, 18u);
        small += size < 8 ? count : 0;
        runners += static_cast<double>(size) * count;
    }
    // Fewer than one race in fifty has under eight runners, and the average field exceeds twelve.
    EXPECT_LT(small, s.races / 50);
    EXPECT_GT(runners / s.races, 12.0);
}

TEST(Season, ResultsHangTogether) {
    const SmallSeason& s = small_season();
    // The streamed message is built only when the expectation fails, and then faults has a first
    // entry.
    EXPECT_TRUE(s.faults.empty()) << s.faults.size() << " faults, the first: " << s.faults[0];
}

TEST(Season, WinningTimesLieNearTheReference) {
    const SmallSeason& s = small_season();
    ASSERT_GT(s.winner_ratio.size(), 100u);
    std::vector<double> ratios = s.winner_ratio;
    std::sort(ratios.begin(), ratios.end());
    // The median winning time lies within 2% of the reference, and no winner is more than 5%
    // faster or 8% slower.
    EXPECT_NEAR(ratios[ratios.size() / 2], 1.0, 0.02);
    EXPECT_GT(ratios.front(), 0.95);
    EXPECT_LT(ratios.back(), 1.08);
}

TEST(Season, NamedGradedAndJumpRacesComeUp) {
    const SmallSeason& s = small_season();
    EXPECT_GE(s.graded, 6);
    EXPECT_GT(s.named, s.races / 10);
    EXPECT_GE(s.jumps, 2);
    // At least two jump races, but fewer than one race in twenty.
    EXPECT_LT(s.jumps, s.races / 20);
}

TEST(Season, TrueStandardsArePaceValuesOfTheDay) {
    const SmallSeason& s = small_season();
    // At least one true row per course-day.
    ASSERT_GE(s.true_rows.size(), static_cast<std::size_t>(s.course_days));
    int both = 0;
    for (const course::CourseDataRow& row : s.true_rows) {
        ASSERT_EQ(row.text.size(), 21u);
        const double turf = row.turf_standard();
        const double dirt = row.dirt_standard();
        // " 00.00" when the day had no usable run on that surface.
        EXPECT_TRUE(turf == 0 || (turf > 54.0 && turf < 61.0)) << base::to_utf8(row.text);
        EXPECT_TRUE(dirt == 0 || (dirt > 57.0 && dirt < 65.0)) << base::to_utf8(row.text);
        both += turf > 0 && dirt > 0 ? 1 : 0;
    }
    // More than three quarters of the rows have standards on both surfaces.
    EXPECT_GT(both, static_cast<int>(s.true_rows.size()) * 3 / 4);
}

// The provider's files of a day read back with the program's own readers give the day's races,
// runners, names and times.
TEST(Season, TheReadersReadTheDayBack) {
    // k walks the runners race by race in the order the files were written, indexing the readers'
    // flat lists. Names are padded to 12 characters in the runner list and results, but not in the
    // horse data.
    const MeetingDay& day = small_season().last_days.back();
    const auto races =
        import::read_race_list(race_list_file(day.races, ProviderKind::qd3), ProviderKind::qd3);
    const auto runners =
        import::read_runner_list(runner_list_file(day.races, ProviderKind::qd3), ProviderKind::qd3);
    const auto horses = import::read_horse_data(horse_data_file(day.races));
    const auto results = import::read_runner_results(runner_results_file(day.races));
    ASSERT_EQ(races.size(), day.races.size());
    std::size_t k = 0;
    for (const ProviderRace& race : day.races) {
        for (const ProviderRunner& r : race.runners) {
            ASSERT_LT(k, runners.size());
            const Text name = base::pad_right(r.horse.name, 12);
            EXPECT_EQ(runners[k].horse_name, name);
            EXPECT_EQ(horses[k].horse_name, r.horse.name);
            EXPECT_EQ(horses[k].runs.size(), r.recent_runs.size());
            EXPECT_EQ(results[k].horse_name, name);
            // The reader keeps the position as text, parsed here for the comparison.
            EXPECT_EQ(base::numeric_value(results[k].finish_position), r.result->finish_position);
            // A horse with training text from the provider must not read back without it.
            EXPECT_FALSE(runners[k].training_now.empty() && !r.training_now.empty());
            ++k;
        }
    }
    EXPECT_EQ(k, runners.size());
}

TEST(Season, HorsesCarryTheirRunsForward) {
    const SmallSeason& s = small_season();
    std::map<Text, const ProviderRunner*> second_day;
    for (const ProviderRace& race : s.last_days.back().races) {
        for (const ProviderRunner& r : race.runners) {
            EXPECT_LE(r.recent_runs.size(), 5u);
            // Recent runs go newest first, with strictly earlier dates down the list.
            for (std::size_t i = 1; i < r.recent_runs.size(); ++i) {
                EXPECT_LT(base::days_from_civil(r.recent_runs[i].date),
                          base::days_from_civil(r.recent_runs[i - 1].date));
            }
            // The latest run lies at least 14 days before the final race day.
            if (!r.recent_runs.empty()) {
                EXPECT_GE(base::days_from_civil(s.last_days.back().date) -
                              base::days_from_civil(r.recent_runs[0].date),
                          14);
            }
        }
    }
    // Over 800 distinct horses ran during the season.
    EXPECT_GT(s.horse_names_run.size(), 800u);
}

}  // namespace
}  // namespace turvane::demo
