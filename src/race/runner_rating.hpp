// Runner rating from recent runs: a runner's stored indices and ten latest runs turned into its
// base rating and the side values the race-day stage and the table read (averages within 24
// months, on today's course and at the four turf distance bands, the best recent index, the
// form trend and its mark, the early position and the late gain), and the reference races the
// field shares.
//
// Values are held in single precision; each step computes in double precision and stores its
// result in single precision, so a product such as 10 × 0.9 keeps its whole part (9, where a
// single-precision product would fall just below it).
#pragma once

#include <array>
#include <vector>

#include "base/text_number.hpp"
#include "horsedb/horse_record.hpp"

namespace turvane::race {

using base::Text;
using base::TextView;

// The values of the race the rating reads.
struct RaceContext {
    Text surface_symbol;  // "*" turf, "/" dirt
    Text distance_text;   // hundreds of metres
    Text course_code;
    Text analysis_date;   // its month decides the season
    Text race_date_text;  // month gaps and the recent limit are counted from it
    bool dirt() const { return surface_symbol == U"/"; }
};

// The races the field's recent runs share: at most 50 keys (race short names), each with at
// most 50 members (the runner label's first 12 characters and the 80 characters of the run).
struct ReferenceRaces {
    static constexpr std::size_t kCapacity = 50;
    std::vector<Text> keys;
    std::vector<std::vector<Text>> members;  // one list per key
    void add_key(TextView key);
    void add_member(TextView key, TextView runner_label, TextView slot);
};

enum DistanceBand { kShort = 0, kMile = 1, kMiddle = 2, kLong = 3 };

struct RunnerRating {
    float base_rating = 0;  // 0 = not rated
    int surface_index = 0;
    int reference_index = 0;
    float avg24 = 0;
    float all_avg = 0;  // 0 = no estimate possible
    float course_avg = 0;
    float best_index = 0;
    int early_position_pct = 0;
    int closing_gain = 0;
    std::array<float, 4> band_avg{};  // short, mile, middle and long turf averages
    int months_since_last = 0;
    int abroad_flag = 0;
    Text trend_mark;
    float trend_value = 0;
    float latest_index = 0;
    int recent_count = 0;
    Text season_text;  // the aptitude the race month calls for, empty in other months
    int season_index = 0;
    float heavy_index = 0;
    float left_turn_index = 0;
    int form_state = -1;  // 0 several runs on today's surface, 1 one, -1 none
    int same_surface_count = 0;
    int nine_month_count = 0;
};

// The sums of the second pass.
struct RunSums {
    float all_sum = 0;
    int all_count = 0;
    float course_sum = 0;
    int course_count = 0;
    float recent24_sum = 0;
    int recent24_count = 0;
    float best24 = 0;
    float early_sum = 0;
    float gain_sum = 0;
    int sample_count = 0;
    std::array<float, 4> band_sum{};
    std::array<int, 4> band_count{};
};

// Month count of a "YYMM.DD" date: year × 12 + month.
int month_count(TextView date);

// Season, heavy-going and left-turn aptitudes of the record for the race.
void prepare_rating(RunnerRating& rating, const horsedb::HorseRecord& record,
                    const RaceContext& race);

// The first pass over the runs on today's surface: the base rating from the nine-month list, the
// trend and its mark; the runs' indices are rewritten in the slots (clamped towards the
// reference index, "0000" beyond 36 months), for the second pass to read.
void first_pass(RunnerRating& rating, horsedb::RunSlots& slots, const horsedb::HorseRecord& record,
                const RaceContext& race, ReferenceRaces& references);

// The second pass over every run with an index: the averages, the position sample, the bands.
RunSums second_pass(RunnerRating& rating, const horsedb::RunSlots& slots, const RaceContext& race,
                    TextView runner_label, ReferenceRaces& references);

// The turf band average of a race distance in hundreds of metres.
float band_average(const RunnerRating& rating, double distance);

// The finishing steps, when the second pass counted any run.
void finish_rating(RunnerRating& rating, RunSums sums, const RaceContext& race);

// All of it for one runner.
RunnerRating rate_runner(const horsedb::HorseRecord& record, TextView runner_label,
                         const RaceContext& race, ReferenceRaces& references);

}  // namespace turvane::race
