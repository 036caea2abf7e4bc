/*
 * Draws random provider-model data for the import tests from one seeded generator. full_width and
 * katakana_name pick characters from fixed pools, run fills one past run, and runner fills a horse
 * with its past runs and usually a result. race fills a race with numbered runners, and day
 * repeats race over courses and race numbers. Every draw goes through number and chance on the
 * same rng_, so one seed and one sequence of calls always give the same data. Adding, removing or
 * reordering a draw in any method changes everything drawn after it.
 */
#include "import/random_meeting.hpp"

#include <string>

#include "base/cp932.hpp"

namespace turvane::import::testing {

namespace {

// Kana, kanji, full-width digits and letters; ソ 表 能 十 end in byte 0x5C ("\"), ー in 0x5B,
// "　" in 0x40, and many here end in a byte above 0x80.
const demo::Text kFullWidth =
    U"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲン"
    U"ガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポァィゥェォッャュョー"
    U"東京中山阪神都新潟福島小倉札幌函館賞杯記念特別優駿桜花皐月菊天皇秋春有馬宝塚安田表能十"
    U"０１２３４５６７８９ＡＢＣＪＲＳＧ．－";
// Name pool of katakana and the long-vowel mark only: no kanji, digits, letters, small vowels or
// full-width blank, so names drawn from it hold none of those.
const demo::Text kKatakana =
    U"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン"
    U"ガギグゲゴザジズゼゾダデドバビブベボパピプペポッャュョー";

}  // namespace

// The length n is drawn first, then one pick per character. A full-width blank can only replace an
// inner character, so n of 2 or less gives none, and n = 5 allows blanks at positions 1 to 3.
// Through the short-circuit, chance uses a draw only for inner positions and only when blanks is
// true.
demo::Text RandomMeeting::full_width(int low, int high, bool blanks) {
    const int n = number(low, high);
    demo::Text out;
    for (int k = 0; k < n; ++k) {
        if (blanks && k > 0 && k + 1 < n && chance(0.1)) {
            out.push_back(U'\u3000');
        } else {
            // The index is uniform over 0 to size minus one, so every pool character is equally
            // likely and the subscript stays in range.
            out.push_back(kFullWidth[number(0, static_cast<int>(kFullWidth.size()) - 1)]);
        }
    }
    return out;
}

// Same length rule as full_width, with one uniform pick from kKatakana per character and never a
// blank.
demo::Text RandomMeeting::katakana_name(int low, int high) {
    const int n = number(low, high);
    demo::Text out;
    for (int k = 0; k < n; ++k) {
        out.push_back(kKatakana[number(0, static_cast<int>(kKatakana.size()) - 1)]);
    }
    return out;
}

// The order of the assignments is the order of the draws, so moving one line changes every later
// field for the same seed.
demo::HorseRun RandomMeeting::run() {
    static const char* const courses[] = {"00", "01", "02", "03", "04", "05", "06",
                                          "07", "08", "09", "12", "30", "61", "70"};
    demo::HorseRun r;
    // There are fourteen codes, so the range 0..13 has to change with the array.
    r.course = base::Text(base::from_utf8(courses[number(0, 13)]));
    // The day stops at 28, so every drawn month and day form a real date.
    r.date = {number(1995, 2012), number(1, 12), number(1, 28)};
    r.race_kind = static_cast<char>('0' + number(0, 4));
    r.jump = chance(0.1);
    r.race_name = chance(0.3) ? demo::Text() : full_width(1, 17);
    r.short_name = chance(0.3) ? demo::Text() : full_width(1, 8, false);
    r.grade = chance(0.6) ? ' ' : static_cast<char>('0' + number(0, 2));
    r.conditions = full_width(0, 9, false);
    r.surface = static_cast<char>('0' + number(0, 1));
    r.distance = number(10, 36);
    r.field_size = number(5, 18);
    r.pace = static_cast<char>('0' + number(0, 2));
    r.going = static_cast<char>('0' + number(0, 3));
    r.weather = full_width(0, 9, false);
    r.horse_number = number(1, 18);
    r.owner = full_width(0, 19, false);
    r.trainer = full_width(0, 9, false);
    r.weight_carried = number(480, 600);
    r.body_weight = number(380, 560);
    r.breeder = full_width(0, 15, false);
    r.jockey = full_width(0, 5, false);
    r.jockey_mark = chance(0.7) ? demo::Text() : full_width(1, 3, false);
    r.gear = chance(0.7) ? demo::Text() : full_width(1, 2, false);
    r.popularity = number(1, 18);
    r.finish_position = number(1, 18);
    if (chance(0.15)) {  // did not finish: the provider gives the order in which they were placed
        // A non-finisher gets an abnormality from 31 to 60, finish position 0 and a placing in
        // alt_finish_position. A finisher below gets 1 to 30 or 0, so the two abnormality ranges
        // never meet.
        r.abnormality = number(31, 60);
        r.finish_position = 0;
        r.alt_finish_position = number(1, 18);
        r.race_time = chance(0.5) ? 0 : number(600, 2400);
    } else {
        r.abnormality = chance(0.1) ? number(1, 30) : 0;
        r.race_time = number(550, 2400);
    }
    r.margin = number(0, 150);
    r.extra_code3 = number(0, 999);
    r.last3f = number(320, 420);
    r.early_position = chance(0.2) ? 0 : number(1, 60);  // above 40 now and then
    r.alt_early_position = number(0, 60);
    r.late_position = number(1, 60);
    r.path_code = static_cast<char>('0' + number(0, 9));
    // Half-width characters among the full-width ones: the comment is counted, not blank-scanned.
    demo::Text comment = full_width(0, 10, true);
    if (chance(0.5)) {
        // The position runs from 0 to size inclusive, so the 7 can come first, inside or last. An
        // empty comment gets it as its only character before the appended text.
        comment.insert(comment.begin() + number(0, static_cast<int>(comment.size())), U'7');
        comment += U" 3F";
    }
    r.comment = comment;
    r.rival_name = chance(0.1) ? demo::Text() : katakana_name(1, 13);
    return r;
}

demo::ProviderRunner RandomMeeting::runner(int horse_number, int runs) {
    demo::ProviderRunner r;
    r.horse_number = horse_number;
    // Horse numbers pair into frames: 1 and 2 give frame 1, and 17 and 18 give frame 9.
    r.frame_number = (horse_number + 1) / 2;
    r.horse.name = katakana_name(1, 13);
    r.horse.birth = {number(1995, 2010), number(1, 12), number(1, 28)};
    r.horse.coat_code = number(1, 12);
    r.horse.sex = static_cast<char>('0' + number(0, 2));
    r.horse.sire = katakana_name(1, 12);
    r.horse.dam = katakana_name(1, 12);
    r.horse.dam_sire = katakana_name(1, 12);
    r.horse.trainer = full_width(1, 11, false);
    r.horse.owner = full_width(1, 20, false);
    r.age = number(2, 10);
    r.weight_carried = number(480, 600);
    r.weight_mark = chance(0.3);
    r.jockey = full_width(1, 9, false);
    r.training_centre = number(1, 2);
    // Reports of every length, short ones (fewer than five characters) among them.
    r.training_prev = chance(0.2) ? demo::Text() : full_width(1, 82);
    r.training_mid = chance(0.4) ? demo::Text() : full_width(1, 82);
    // When present, the current report is 1 to 40 characters plus a full-width 3, so 2 to 41 in
    // all, always ending in a digit.
    r.training_now = chance(0.2) ? demo::Text() : full_width(1, 40) + U"３";
    // The past runs are drawn after every horse field, and the result only after them, nine times
    // in ten.
    for (int k = 0; k < runs; ++k) {
        r.recent_runs.push_back(run());
    }
    if (chance(0.9)) {
        demo::RunnerResult res;
        res.popularity = number(1, 18);
        // Unlike in run, the result's finish position can be 0.
        res.finish_position = number(0, 18);
        res.race_time = number(550, 2400);
        res.margin = number(0, 999);
        res.extra_code3 = number(0, 999);
        res.last3f = number(320, 420);
        res.early_position = number(0, 60);
        res.alt_early_position = number(0, 60);
        res.late_position = number(0, 60);
        res.path_code = static_cast<char>('0' + number(0, 9));
        res.body_weight = number(380, 560);
        r.result = res;
    }
    return r;
}

demo::ProviderRace RandomMeeting::race(const demo::Text& course, int race_no, int runners) {
    // The lists hold 5 and 8 codes, matching the index ranges drawn below.
    static const char* const terms[] = {"00", "01", "02", "03", "04"};
    static const char* const classes[] = {"00001", "00002", "00003", "05004",
                                          "00004", "10000", "16000", "00000"};
    demo::ProviderRace r;
    r.course = course;
    r.race_no = race_no;
    r.jump = chance(0.1);
    r.name = chance(0.3) ? demo::Text() : full_width(1, 17);
    r.short_name = chance(0.3) ? demo::Text() : full_width(1, 8, false);
    r.grade = chance(0.6) ? ' ' : static_cast<char>('0' + number(0, 2));
    r.weight_terms = base::from_utf8(terms[number(0, 4)]);
    r.class_field = base::from_utf8(classes[number(0, 7)]);
    r.surface = static_cast<char>('0' + number(0, 1));
    r.course_loop = static_cast<char>('0' + number(0, 2));
    r.rail = static_cast<char>('0' + number(0, 7));
    r.distance = number(10, 36);
    // Hours 10..16 and minutes 10..55 both have two digits, so the time is always five characters,
    // e.g. 13:25.
    r.start_time =
        base::from_utf8(std::to_string(number(10, 16)) + ":" + std::to_string(number(10, 55)));
    // Runners are numbered 1 to runners, each with 0 to 5 past runs.
    for (int k = 1; k <= runners; ++k) {
        r.runners.push_back(runner(k, number(0, 5)));
    }
    if (chance(0.8)) {
        r.outcome = demo::RaceOutcome{static_cast<char>('0' + number(0, 2)),
                                      static_cast<char>('0' + number(0, 3))};
    }
    return r;
}

std::vector<demo::ProviderRace> RandomMeeting::day(int courses, int races_per_course,
                                                   int runners_per_race) {
    // Codes cycle by c % 3, so a fourth course reuses the first code (c = 3 gives 05). Race
    // numbers restart at 1 for each course, and races come out course by course.
    static const char* const codes[] = {"05", "01", "07"};
    std::vector<demo::ProviderRace> races;
    for (int c = 0; c < courses; ++c) {
        for (int k = 1; k <= races_per_course; ++k) {
            races.push_back(race(base::from_utf8(codes[c % 3]), k, runners_per_race));
        }
    }
    return races;
}

}  // namespace turvane::import::testing
