// The meeting day as the race-data provider sees it: races with their runners, each runner's horse
// and its recent runs, and, once the races are run, the results. The provider-file writer lays
// these out as the five provider files.
//
// Codes are the provider's own: course codes ("05" Nakayama), surface digit ('0' dirt, '1' turf),
// grade digit (' ' none, '0' G1, '1' G2, '2' G3), pace ('0' high, '1' middle, '2' slow) and going
// ('0' good to '3' bad) digits. Names and text fields are full-width; each file holds as many
// characters of them as its field does (see provider_writer.hpp).
#pragma once

#include <optional>
#include <vector>

#include "base/clock.hpp"
#include "base/text_number.hpp"

namespace turvane::demo {

using base::CalendarDate;
using base::Text;

struct ProviderHorse {
    Text name;  // up to 12 characters
    CalendarDate birth{2006, 4, 1};
    int coat_code = 3;  // 1 chestnut ... 12
    char sex = '0';     // '0' male, '1' female, '2' gelding
    Text sire;
    Text dam;
    Text dam_sire;
    Text trainer;  // full name
    Text owner;
};

// One of a horse's recent runs: a run block of the horse data file.
struct HorseRun {
    Text course = U"05";  // provider course code
    CalendarDate date{2009, 12, 1};
    char race_kind = '0';  // '1', '2' special, '3' graded, anything else ordinary
    bool jump = false;
    Text race_name;
    Text short_name;
    char grade = ' ';
    Text conditions;  // e.g. "サラ系３歳以上"
    char surface = '1';
    int distance = 16;  // hundreds of metres
    int field_size = 16;
    char pace = '1';
    char going = '0';
    Text weather;
    int horse_number = 1;
    Text owner;
    Text trainer;
    int weight_carried = 560;  // tenths of a kilogram
    int body_weight = 480;
    Text breeder;
    Text jockey;
    Text jockey_mark;  // e.g. "▲" for an apprentice's allowance
    Text gear;         // e.g. "Ｂ" for blinkers
    int popularity = 1;
    int finish_position = 1;
    int abnormality = 0;  // above 30: did not finish normally
    int alt_finish_position = 0;
    int race_time = 0;  // tenths of a second, written M SS T
    int margin = 0;
    int extra_code3 = 0;
    int last3f = 350;  // tenths of a second
    int early_position = 0;
    int alt_early_position = 0;
    int late_position = 0;
    char path_code = '0';
    Text comment;  // full-width and half-width characters mixed
    Text rival_name;
};

// How one runner finished.
struct RunnerResult {
    int popularity = 1;
    int finish_position = 1;
    int race_time = 0;  // tenths of a second
    int margin = 0;
    int extra_code3 = 0;
    int last3f = 350;
    int early_position = 0;
    int alt_early_position = 0;
    int late_position = 0;
    char path_code = '0';
    int body_weight = 480;
};

struct ProviderRunner {
    int horse_number = 1;
    int frame_number = 1;
    ProviderHorse horse;
    int age = 3;
    int weight_carried = 560;  // tenths of a kilogram
    bool weight_mark = false;  // the provider's "1" before the weight
    Text jockey;
    int training_centre = 1;  // 1 Miho, 2 Ritto
    Text training_prev;       // previous training report, may be empty
    Text training_mid;        // training in between, may be empty
    Text training_now;        // latest training report with its evaluation digit, may be empty
    std::vector<HorseRun> recent_runs;  // newest first, up to five
    std::optional<RunnerResult> result;
};

// Pace and going of a race once it is run.
struct RaceOutcome {
    char pace = '1';
    char going = '0';
};

struct ProviderRace {
    Text course = U"05";  // provider course code
    int race_no = 1;
    CalendarDate date{2009, 12, 20};
    bool jump = false;
    Text name;
    Text short_name;
    char grade = ' ';
    Text weight_terms = U"01";  // "00" 別定, "01" 馬齢, "02" ハンデ, "03" 定量
    Text class_field = U"00003";
    char surface = '1';
    char course_loop = '0';  // '0' inner, '1' outer
    char rail = '0';         // '0' A ... '6' E
    int distance = 16;       // hundreds of metres
    Text start_time = U"10:05";
    std::vector<ProviderRunner> runners;
    std::optional<RaceOutcome> outcome;  // set once the race is run
};

}  // namespace turvane::demo
