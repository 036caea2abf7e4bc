/*
 * Builds the benchmark database deterministically. One splitmix64 generator is seeded once and
 * feeds every draw in a fixed order, so a seed gives the same files on each run. make_course_rows
 * lays out the weekend meeting rows first, and horse names, sire names and rivals follow. Each
 * racing horse then gets a record whose run slots copy the date and course of earlier course rows
 * and take their times from those rows' standards, and every horse gets an ID record.
 * full_size_folder writes the result once per name into a temporary folder that a static object
 * deletes at exit.
 */
#include "support/full_size_data.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "base/clock.hpp"
#include "base/text_file.hpp"
#include "course/course_data_file.hpp"
#include "horsedb/horse_record.hpp"
#include "horsedb/speed_rating.hpp"

namespace turvane::bench {

using base::Text;
using base::TextView;

namespace {

// splitmix64: small, fast and the same on every platform and library.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // An integer from lo to hi inclusive.
    int between(int lo, int hi) {
        // hi - lo + 1 is the number of possible values: between(3, 24) takes a draw modulo 22 and
        // adds 3.
        return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    // Keeps the top 53 bits of a draw and divides by 2^53, giving a value from 0 up to but not
    // including 1.
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    bool chance(double p) { return unit() < p; }
    template <class T, std::size_t N>
    const T& pick(const std::array<T, N>& items) {
        // Draws a uniform index from 0 to N-1, so an entry repeated in an array, as in kClasses,
        // is picked more often.
        return items[static_cast<std::size_t>(between(0, static_cast<int>(N) - 1))];
    }

  private:
    std::uint64_t state_;
};

// Each byte becomes one character, so the input must be ASCII, as the digits from std::to_string
// are.
Text ascii(const std::string& s) {
    return Text(s.begin(), s.end());
}

// n as digits, zero-filled to the width.
Text zero_filled(int n, std::size_t width) {
    return base::pad_left(ascii(std::to_string(n)), width, U'0');
}
// n as digits, blank-filled to the width.
Text right_aligned(int n, std::size_t width) {
    return base::pad_left(ascii(std::to_string(n)), width);
}

// Gives a two-digit year, the month, a dot and the day: 6 January 2024 becomes 2401.06, the seven
// characters that course rows and slots carry.
Text date_text(base::CalendarDate d) {
    return zero_filled(d.year % 100, 2) + zero_filled(d.month, 2) + U"." + zero_filled(d.day, 2);
}

constexpr std::array<TextView, 44> kSyllables{
    U"ア", U"イ", U"ウ", U"エ", U"オ", U"カ", U"キ", U"ク", U"ケ", U"コ", U"サ",
    U"シ", U"ス", U"セ", U"ソ", U"タ", U"チ", U"ツ", U"テ", U"ト", U"ナ", U"ニ",
    U"ヌ", U"ネ", U"ノ", U"ハ", U"ヒ", U"フ", U"ヘ", U"ホ", U"マ", U"ミ", U"ム",
    U"メ", U"モ", U"ヤ", U"ユ", U"ヨ", U"ラ", U"リ", U"ル", U"レ", U"ロ", U"ワ",
};
constexpr std::array<TextView, 8> kTails{U"ン", U"ー", U"ド", U"ズ", U"ガ", U"ブ", U"ル", U"ス"};

// A katakana name unique to the number: a few free syllables, then the number written in three
// syllables (44³ names) and an ending.
Text horse_name(std::size_t number, Random& random) {
    Text name;
    // One to four random syllables lead the name, ahead of the syllables derived from the number.
    const int free = random.between(1, 4);
    for (int i = 0; i < free; ++i)
        name += random.pick(kSyllables);
    // Writes the number in base 44, least significant syllable first: number 45 gives
    // kSyllables[1], kSyllables[1], kSyllables[0].
    std::size_t n = number;
    for (int i = 0; i < 3; ++i) {
        name += kSyllables[n % kSyllables.size()];
        n /= kSyllables.size();
    }
    if (random.chance(0.6))
        name += random.pick(kTails);
    return name;
}

// A made-up name of the given length range, for sires, dams and rivals.
Text free_name(Random& random, int min_len, int max_len) {
    Text name;
    const int len = random.between(min_len, max_len);
    for (int i = 0; i < len; ++i) {
        // The first character is always a syllable; each later one is a tail with probability 0.2.
        name += (i > 0 && random.chance(0.2)) ? random.pick(kTails) : random.pick(kSyllables);
    }
    return name;
}

constexpr std::array<TextView, 16> kJockeys{
    U"ルメー", U"川田将", U"武豊　", U"横山武", U"戸崎圭", U"松山弘", U"岩田望", U"坂井瑠",
    U"鮫島克", U"西村淳", U"菅原明", U"田辺裕", U"北村友", U"幸英明", U"丹内祐", U"佐々木",
};
constexpr std::array<TextView, 12> kTrainers{
    U"友道　", U"矢作　", U"国枝　", U"堀　　", U"木村　", U"中内田",
    U"藤原英", U"池江　", U"須貝　", U"手塚　", U"斉藤崇", U"音無　",
};
constexpr std::array<TextView, 12> kRaceNames{
    U"有馬記念", U"天皇賞春", U"東京優駿", U"皐月賞　", U"菊花賞　", U"宝塚記念",
    U"安田記念", U"中山記念", U"京都記念", U"金鯱賞　", U"毎日王冠", U"白富士Ｓ",
};
// Repeated entries weight the draw, so "0" comes up three times in ten; make_slot names the race
// only for classes other than "0" and "5".
constexpr std::array<TextView, 10> kClasses{U"A", U"B", U"C", U"G", U"S",
                                            U"S", U"0", U"0", U"0", U"5"};
constexpr std::array<int, 12> kTurfDistances{10, 12, 14, 16, 16, 18, 20, 22, 24, 25, 30, 36};
constexpr std::array<int, 7> kDirtDistances{10, 12, 14, 17, 18, 19, 21};

// The three courses racing in each month.
constexpr std::array<std::array<TextView, 3>, 12> kCoursesOfMonth{{
    {U"NA", U"KY", U"CH"},
    {U"TO", U"KY", U"KO"},
    {U"NA", U"HA", U"CH"},
    {U"NA", U"HA", U"FK"},
    {U"TO", U"KY", U"NI"},
    {U"TO", U"HA", U"HK"},
    {U"FK", U"CH", U"HK"},
    {U"NI", U"KO", U"SP"},
    {U"NA", U"HA", U"SP"},
    {U"TO", U"KY", U"NI"},
    {U"TO", U"KY", U"FK"},
    {U"NA", U"HA", U"CH"},
}};

struct Meetings {
    std::vector<Text> rows;
    base::CalendarDate day_after_last;
};

// Every Saturday and Sunday from January 2024, three courses a day, until the rows are made.
Meetings make_course_rows(std::size_t count, Random& random) {
    Meetings meetings;
    base::CalendarDate day{2024, 1, 6};  // a Saturday
    // Each pass emits up to three rows for one day and stops partway through the day once count is
    // reached; 900 rows take 300 days, or 150 weekends.
    while (meetings.rows.size() < count) {
        for (TextView course : kCoursesOfMonth[static_cast<std::size_t>(day.month - 1)]) {
            if (meetings.rows.size() == count)
                break;
            // A turf standard above 58 or a dirt standard below 58 marks a heavy day: about one
            // turf day in five and one dirt day in twelve.
            const float turf = 56.6f + static_cast<float>(random.unit()) * 1.8f;
            const float dirt = 57.6f + static_cast<float>(random.unit()) * 5.0f;
            meetings.rows.push_back(course::CourseDataRow::make(date_text(day), course,
                                                                course::value_field(turf),
                                                                course::value_field(dirt))
                                        .text);
        }
        // This is updated on every day, so after the loop it holds the day after the last day that
        // received rows, which becomes the race date.
        meetings.day_after_last = base::add_days(day, 1);
        // The step is 1 day when day_of_week gives 6 and 6 days otherwise, so from the Saturday
        // start the days alternate between a Saturday and the Sunday after it.
        day = base::add_days(day, base::day_of_week(day) == 6 ? 1 : 6);
    }
    return meetings;
}

Text index_text(int value) {
    return right_aligned(value, 4);
}

// The time text of a run: one digit of minutes, two of seconds, one of tenths.
Text time_text(int tenths) {
    // For example, 1234 tenths gives 2, then 123 % 60 = 3 written as 03, then 4, making 2034.
    return ascii(std::to_string(tenths / 600)) + zero_filled(tenths / 10 % 60, 2) +
           ascii(std::to_string(tenths % 10));
}

// What kind of run a slot holds: most are JRA runs rated against the day's standard; a few are
// local or overseas runs rated by class, jump races, or runs the horse did not finish.
enum class RunKind { Jra, Local, Overseas, Jump, NotFinished };

// One unit draw is cut into bands: below 0.05 is local (5%), up to 0.055 overseas (0.5%), up to
// 0.075 jump (2%), up to 0.085 not finished (1%), and the remaining 91.5% is JRA.
RunKind pick_kind(Random& random) {
    const double u = random.unit();
    if (u < 0.05)
        return RunKind::Local;
    if (u < 0.055)
        return RunKind::Overseas;
    if (u < 0.075)
        return RunKind::Jump;
    if (u < 0.085)
        return RunKind::NotFinished;
    return RunKind::Jra;
}

// One run of a horse of the given ability (the index its runs rate near, 10000 a standard run),
// on the day and course of the course row. A JRA run's time is the one whose pace, corrected for
// the weight and the distance as the recomputation corrects them, stands to the day's standard as
// the run's form stands to 10000; so the ratings spread around each horse's ability.
Text make_slot(const Text& course_row, double ability, const std::vector<Text>& rival_names,
               Random& random) {
    const RunKind kind = pick_kind(random);
    // Overseas runs are turf four times in five and all others three in five; a jump run keeps
    // this draw, but its surface mark and distance are replaced below.
    const bool turf = kind == RunKind::Overseas ? random.chance(0.8) : random.chance(0.6);
    int distance = turf ? random.pick(kTurfDistances) : random.pick(kDirtDistances);
    // The course here, and the date and standards below, are read at the fixed offsets where
    // CourseDataRow::make laid out the row.
    Text course = base::mid(course_row, 8, 2);
    Text surface = turf ? U"*" : U"/";
    if (kind == RunKind::Local)
        course = random.chance(0.3) ? U"地A" : U"地B";
    if (kind == RunKind::Overseas)
        course = random.chance(0.5) ? U"外A" : U"外B";
    if (kind == RunKind::Jump) {
        surface = U"\\";
        distance = random.between(30, 36);
    }
    // Carried weight is a multiple of 5 from 520 to 580.
    const int carried = random.between(104, 116) * 5;  // tenths of a kilogram
    // Form spreads ±150 around the ability, and the finish position below uses the same spread.
    const double form = ability + (random.unit() - 0.5) * 300.0;

    int tenths = 0;
    if (kind == RunKind::Jra || kind == RunKind::NotFinished) {
        const double standard =
            base::numeric_value(turf ? base::mid(course_row, 10, 6) : base::mid(course_row, 16, 6));
        const double adjusted =
            horsedb::adjusted_distance(static_cast<float>(distance), turf, course);
        const double weight_term = 2.0 * (carried / 10.0 - 50.0) / (50.0 - adjusted);
        // The pace per adjusted distance is the standard scaled by 10000/form, plus a weight term
        // that is zero at 50 kg. For example, standard 57.0 and form 9500 give 60.0; with 55.0 kg
        // and an adjusted distance of 20, weight_term is 10/30 ≈ 0.333 and the time rounds to 1207
        // tenths. A lower form gives a slower time.
        tenths =
            static_cast<int>(std::lround((standard * 10000.0 / form + weight_term) * adjusted));
    } else {
        // Runs rated by class take their time from the distance alone: 59 (turf) or 61.5 (dirt)
        // tenths per unit of distance, stretched by up to 4%.
        tenths = static_cast<int>(distance * (turf ? 59.0 : 61.5) * (1.0 + random.unit() * 0.04));
    }
    // A jump run replaces that time with 66 tenths per unit of distance plus 0 to 60.
    if (kind == RunKind::Jump)
        tenths = distance * 66 + random.between(0, 60);

    const int field = random.between(8, 18);
    // Better runs finish nearer the front.
    const double quality = std::clamp((form - ability + 150.0) / 300.0, 0.0, 1.0);
    // For example, a field of 12 with quality 0.5 gives lround(5.5) = 6, plus 1 is 7, then a
    // jitter of ±2 and a clamp to 1..12.
    const int finish = std::clamp(
        static_cast<int>(std::lround((1.0 - quality) * (field - 1))) + 1 + random.between(-2, 2), 1,
        field);
    // A winner's margin is 0 to 5; every other runner gets 1 to 4 per place behind the winner,
    // capped at 20 and written below as three digits.
    const int margin =
        finish == 1 ? random.between(0, 5) : std::min(20, (finish - 1) * random.between(1, 4));
    const Text& rival = rival_names[static_cast<std::size_t>(
        random.between(0, static_cast<int>(rival_names.size()) - 1))];
    const TextView race_class = random.pick(kClasses);
    const bool named = race_class != U"0" && race_class != U"5";
    // The stored index sits near ability/10 ±5: an ability of 9600 gives 955 to 965, padded to
    // four characters.
    Text run_index = index_text(static_cast<int>(ability / 10.0) + random.between(-5, 5));
    if (random.chance(0.1))
        run_index = U"****";  // imported since the last recomputation
    // This overrides the "****" form as well, so every run not finished shows this text.
    if (kind == RunKind::NotFinished)
        run_index = U"中止  ";

    // Fields are appended in a fixed order with fixed widths. The two-character course plus the
    // seven-character date put the surface mark at index 9, where make_horse_record reads it back.
    Text slot;
    slot.reserve(horsedb::kSlotLength);
    slot += course;
    slot += base::mid(course_row, 1, 7);
    slot += surface;
    slot += zero_filled(distance, 2);
    slot += kind == RunKind::NotFinished ? Text(4, U'\\') : time_text(tenths);
    slot += ascii(std::to_string(carried));
    slot += zero_filled(random.between(1, field), 2);
    slot += zero_filled(finish, 2);
    slot += zero_filled(field, 2);
    slot += zero_filled(random.between(1, field), 2);
    slot += ascii(std::to_string(random.between(335, 390)));
    slot += ascii(std::to_string(random.chance(0.7) ? 0 : random.between(1, 3)));
    slot += ascii(std::to_string(random.between(420, 540)));
    slot += base::pad_right(rival, 10);
    slot += zero_filled(margin, 3) + U" ";
    slot += run_index;
    slot += random.pick(kJockeys);
    slot += race_class;
    slot += random.pick(std::array<TextView, 3>{U"H", U"M", U"S"});
    slot += U"0";
    slot += zero_filled(random.between(0, 99), 2);
    slot += named ? Text(random.pick(kRaceNames)) : Text(U"＊＊＊＊");
    slot += zero_filled(random.between(1, field), 2);
    slot += ascii(std::to_string(random.between(0, 4)));
    slot += zero_filled(random.between(1, field), 2);
    slot += Text(11, U'$');
    return slot;
}

Text make_horse_record(const Text& name, int birth_yy, const std::vector<Text>& course_rows,
                       const std::vector<Text>& rival_names, int runs, Random& random) {
    // The horse's ability: the index its runs rate near.
    const double ability = 9300.0 + random.unit() * 800.0;
    // The runs, newest first, on different meeting days (three rows a day).
    std::vector<Text> slots;
    const int row_count = static_cast<int>(course_rows.size());
    // The newest run starts somewhere from 30% of the rows to the last row, and each further run
    // steps back 3 to 24 rows. With 900 rows the start is row 270 or later and nine steps go back
    // at most 216 rows, so all ten slots fill; on shorter tables row can drop below 0, and the
    // remaining slots stay empty.
    int row = random.between(row_count * 3 / 10, row_count - 1);
    int turf_runs = 0;
    int dirt_runs = 0;
    for (int i = 0; i < horsedb::kSlotCount; ++i) {
        if (i >= runs || row < 0) {
            slots.push_back(horsedb::RunSlot::empty().text);
            continue;
        }
        slots.push_back(
            make_slot(course_rows[static_cast<std::size_t>(row)], ability, rival_names, random));
        // Jump runs carry a backslash at index 9, so they count toward neither surface.
        turf_runs += slots.back()[9] == U'*' ? 1 : 0;
        dirt_runs += slots.back()[9] == U'/' ? 1 : 0;
        row -= random.between(3, 24);
    }

    Text record;
    record.reserve(horsedb::kHorseRecordLength);
    // One horse in twenty gets the provisional header, which does not use the surface counts.
    if (random.chance(0.05)) {
        // A horse imported since the last recomputation: the header in its provisional form.
        record += U"--------";
        record += base::pad_right(name, 12);
        for (int i = 0; i < 3; ++i)
            record += base::pad_right(free_name(random, 3, 8), 12);
        record += ascii(std::to_string(random.between(0, 2))) + U"." +
                  zero_filled(random.between(1, 12), 2) + zero_filled(birth_yy, 2);
        record += Text(15, U'*');
    } else {
        // For example, 7 turf runs and 3 dirt runs give "10* 7/ 3".
        record += right_aligned(turf_runs + dirt_runs, 2) + U"*" + right_aligned(turf_runs, 2) +
                  U"/" + right_aligned(dirt_runs, 2);
        record += base::pad_right(name, 12);
        for (int i = 0; i < 7; ++i) {
            // Writes seven indices near ability/10 ±8, one in five written as zero.
            record += random.chance(0.2)
                          ? Text(U"   0")
                          : index_text(static_cast<int>(ability / 10.0) + random.between(-8, 8));
        }
        record += Text(14, U'*');
        // A surface with no runs gets a zero index without a draw, so it uses no random number.
        const auto surface_index = [&](int runs_on_it) {
            return runs_on_it == 0
                       ? Text(U"   0")
                       : index_text(static_cast<int>(ability / 10.0) + random.between(-6, 6));
        };
        record += index_text(static_cast<int>(ability / 10.0)) + U" ";
        record += surface_index(turf_runs) + U" ";
        record += surface_index(dirt_runs) + U" ";
    }
    // Both header forms end with Y and the two-digit birth year before the ten slots.
    record += U"Y";
    record += zero_filled(birth_yy, 2);
    for (const Text& slot : slots)
        record += slot;
    return record;
}

Text make_id_record(const Text& name, int birth_yy, const std::vector<Text>& sires,
                    Random& random) {
    // Repeated codes weight the coat draw; each value is written as two digits.
    static constexpr std::array<int, 14> kCoats{1, 1, 2, 3, 3, 3, 4, 4, 5, 6, 7, 7, 11, 12};
    Text record;
    record.reserve(horsedb::kIdRecordLength);
    record += base::pad_right(name, 12);
    // The second and fourth name fields are drawn from the 200-name sire pool, and the third is a
    // freshly made free name.
    record += base::pad_right(
        sires[static_cast<std::size_t>(random.between(0, static_cast<int>(sires.size()) - 1))], 12);
    record += base::pad_right(free_name(random, 3, 9), 12);
    record += base::pad_right(
        sires[static_cast<std::size_t>(random.between(0, static_cast<int>(sires.size()) - 1))], 12);
    record += ascii(std::to_string(random.between(0, 2))) + U".";
    record += zero_filled(random.pick(kCoats), 2);
    record += zero_filled(birth_yy, 2);
    record += random.pick(kTrainers);
    // One record in ten gets 1 in this flag field.
    record += random.chance(0.1) ? U"1" : U"0";
    record += Text(22, U'*');
    return record;
}

}  // namespace

bool smoke_run() {
    // The variable is read once per process and cached; only the exact value "1" turns smoke mode
    // on.
    static const bool smoke = [] {
        const char* text = std::getenv("TURVANE_BENCH_SMOKE");
        return text != nullptr && std::strcmp(text, "1") == 0;
    }();
    return smoke;
}

FullSizeData make_full_size_data(const FullSizeCounts& counts, std::uint32_t seed) {
    // Every draw below comes from this one generator in a fixed order, so moving any step changes
    // every later record.
    Random random(seed);
    FullSizeData data;
    Meetings meetings = make_course_rows(counts.course_rows, random);
    data.course_rows = std::move(meetings.rows);
    data.race_date_text = date_text(meetings.day_after_last);

    // Names are made for every ID; the racing horses take the first counts.horses of them.
    const std::size_t id_count = std::max(counts.ids, counts.horses);
    std::vector<Text> names;
    names.reserve(id_count);
    for (std::size_t i = 0; i < id_count; ++i)
        names.push_back(horse_name(i, random));
    std::vector<Text> sires;
    for (int i = 0; i < 200; ++i)
        sires.push_back(free_name(random, 4, 9));
    // Rivals are the first ten characters of other horses' names.
    std::vector<Text> rivals;
    // Takes at most 2000 rivals; each name is padded to 12 characters and then cut to its first
    // 10, the width of a slot's rival field.
    for (std::size_t i = 0; i < std::min<std::size_t>(names.size(), 2000); ++i) {
        rivals.push_back(base::left(base::pad_right(names[i], 12), 10));
    }
    // make_slot draws an index into the rivals, so a single blank name keeps that draw within a
    // non-empty list.
    if (rivals.empty())
        rivals.push_back(Text(10, U' '));

    data.horse_records.reserve(counts.horses);
    data.id_records.reserve(id_count);
    for (std::size_t i = 0; i < id_count; ++i) {
        const bool racing = i < counts.horses;
        const int birth_yy = racing ? random.between(19, 23) : random.between(12, 18);
        // No horse record is made without course rows, since make_horse_record indexes them; ID
        // records are still made.
        if (racing && !data.course_rows.empty()) {
            data.horse_records.push_back(make_horse_record(names[i], birth_yy, data.course_rows,
                                                           rivals, horsedb::kSlotCount, random));
        }
        data.id_records.push_back(make_id_record(names[i], birth_yy, sires, random));
    }
    // Keeps the first counts.ids records. When ids is below horses, the ID records of the last
    // racing horses are dropped after their draws have been made, so the generator sequence stays
    // the same.
    data.id_records.resize(counts.ids);
    return data;
}

void write_data_folder(const FullSizeData& data, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    // The results of the writes are discarded, so a failed write goes unreported here.
    static_cast<void>(base::write_lines(folder / "UDATA.BAS", data.horse_records));
    static_cast<void>(base::write_lines(folder / "UID.BAS", data.id_records));
    static_cast<void>(base::write_lines(folder / "CD01.BAS", data.course_rows));
}

namespace {

// The folders made by this process, removed when it ends.
class ScratchFolders {
  public:
    // Runs at static destruction and removes each folder with errors ignored, so a folder that is
    // already gone does not throw.
    ~ScratchFolders() {
        std::error_code ignored;
        for (const auto& [name, folder] : folders_)
            std::filesystem::remove_all(folder, ignored);
    }
    // std::less<> lets full_size_folder look up a string_view key without building a string.
    std::map<std::string, std::filesystem::path, std::less<>> folders_;
};

}  // namespace

std::filesystem::path full_size_folder(std::string_view name, const FullSizeCounts& counts) {
    static ScratchFolders scratch;
    // The lookup is by name only, so a later call with the same name but different counts gets the
    // first folder.
    if (auto found = scratch.folders_.find(name); found != scratch.folders_.end()) {
        return found->second;
    }
    const auto folder = std::filesystem::temp_directory_path() /
                        ("turvane-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
    // Uses the default seed, so equal counts always produce equal data.
    write_data_folder(make_full_size_data(counts), folder);
    scratch.folders_.emplace(std::string(name), folder);
    return folder;
}

}  // namespace turvane::bench
