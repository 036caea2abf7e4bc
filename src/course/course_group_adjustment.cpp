/*
 * Measures and applies a correction of course standards per course group. group_runs scans the
 * horse table for qualifying runs and tags each with its month number, its group from course_group
 * and its surface. group_factors sums the runs of a month range per group and surface, and settle
 * turns each sum into an average and a factor of target / average. rescale_rows then multiplies
 * the rows of a month range by their groups' factors through rescale_row. The Group enumerators
 * index kGroups and the GroupFactors arrays, so their order must match the order of kGroups.
 */
#include "course/course_group_adjustment.hpp"

#include "course/standard_computation.hpp"
#include "horsedb/run_steps.hpp"

namespace turvane::course {

using base::Text;
using base::TextView;

namespace {

// Indices into kGroups and into both arrays of GroupFactors; reordering them without reordering
// kGroups would pair groups with the wrong targets.
enum Group : std::size_t {
    kSapporo,
    kHakodate,
    kFukushima,
    kFukushimaSummer,
    kNiigata,
    kTokyo,
    kTokyoSpring,
    kNakayama,
    kNakayamaSpring,
    kChukyo,
    kChukyoSpring,
    kKyoto,
    kKyotoSpring,
    kHanshin,
    kHanshinSpring,
    kKokura,
};

// Each entry gives the label, the course code, the turf target and the dirt target; each P group
// shares the course code of the entry above it.
constexpr std::array<CourseGroup, kCourseGroupCount> kGroups = {{
    {U"札幌", U"SP", 968, 967},
    {U"函館", U"HK", 967, 967},
    {U"福島", U"FK", 968, 966},
    {U"福島P", U"FK", 970, 968},
    {U"新潟", U"NI", 969, 972},
    {U"東京", U"TO", 975, 972},
    {U"東京P", U"TO", 977, 974},
    {U"中山", U"NA", 974, 971},
    {U"中山P", U"NA", 975, 972},
    {U"中京", U"CH", 972, 971},
    {U"中京P", U"CH", 973, 971},
    {U"京都", U"KY", 975, 973},
    {U"京都P", U"KY", 977, 974},
    {U"阪神", U"HA", 974, 972},
    {U"阪神P", U"HA", 975, 973},
    {U"小倉", U"KO", 971, 972},
}};

// A run measures its group only within these limits on finish position, margin and run index.
constexpr double kMaxFinish = 5;
constexpr double kMaxMargin = 10;
constexpr double kMaxRunIndex = 1100;

// The season of a course split in two: its first group for the months given, else the second.
std::size_t season(bool first_season, Group first, Group second) {
    return first_season ? first : second;
}

double value_at(TextView text, horsedb::Field field) {
    return base::numeric_value(base::mid(text, field.pos, field.len));
}

// Multiplies a field by the factor; a factor of 1 leaves the field's text as it is.
void scale(CourseDataRow& row, bool turf, float factor) {
    // The exact comparison with 1 lets a group left at factor 1 by settle keep its field text
    // character for character.
    if (factor == 1) {
        return;
    }
    if (turf) {
        // The field is read back as a double and multiplied by the single-precision factor, so the
        // product is written in double precision.
        row.set_turf_field(value_field_double(row.turf_standard() * factor));
    } else {
        row.set_dirt_field(value_field_double(row.dirt_standard() * factor));
    }
}

// Each field by its own group's factor.
void scale_each(CourseDataRow& row, const GroupFactors& factors, std::size_t group) {
    scale(row, true, factors.turf[group].factor);
    scale(row, false, factors.dirt[group].factor);
}

bool both_factors_apply(const GroupFactors& factors, std::size_t group) {
    // Both surfaces must differ from 1; a factor of exactly 1 comes from too few runs or from an
    // average equal to the target.
    return factors.turf[group].factor != 1 && factors.dirt[group].factor != 1;
}

// The season rules of a row of month m. Summer meetings at 福島 and the spring season at 中京 take
// their own factors only when both surfaces were measured; a September row at 中山 or 阪神 takes
// the first season's factors only when it has both standards, otherwise those of the second.
void rescale_row(CourseDataRow& row, int m, const GroupFactors& factors) {
    const Text course = row.course();
    if (course == U"SP" || course == U"HK" || course == U"NI" || course == U"KO") {
        scale_each(row, factors, *course_group(course, 1));
    } else if (course == U"FK") {
        // Fukushima rows from June on take the summer group only when both of its factors apply;
        // otherwise they take the main group.
        scale_each(
            row, factors,
            m > 5 && both_factors_apply(factors, kFukushimaSummer) ? kFukushimaSummer : kFukushima);
    } else if (course == U"TO" || course == U"KY") {
        const bool to = course == U"TO";
        // The month is not range-checked here, so a month of 0 takes the first season and 13 or
        // more the second.
        if (m < 5) {
            scale_each(row, factors, to ? kTokyo : kKyoto);
        } else {
            scale_each(row, factors, to ? kTokyoSpring : kKyotoSpring);
        }
    } else if (course == U"NA" || course == U"HA") {
        const bool na = course == U"NA";
        const Group first = na ? kNakayama : kHanshin;
        const Group second = na ? kNakayamaSpring : kHanshinSpring;
        if (m < 5) {
            scale_each(row, factors, first);
        } else if (m == 9 && row.turf_standard() > 0 && row.dirt_standard() > 0) {
            scale_each(row, factors, first);
        } else {
            scale_each(row, factors, second);
        }
    } else if (course == U"CH") {
        // Rows of months 5 to 7 take the spring group only when both of its factors apply; all
        // other months take the main group.
        scale_each(
            row, factors,
            m > 4 && m < 8 && both_factors_apply(factors, kChukyoSpring) ? kChukyoSpring : kChukyo);
    }
}

// The average and factor of a group on a surface from its runs.
void settle(GroupMeasure& measure, float target) {
    // Too few runs leave the group neutral, with an average of 0 and a factor of 1, so scale
    // leaves its fields alone.
    if (measure.runs < kMinimumGroupRuns) {
        measure.average = 0;
        measure.factor = 1;
        return;
    }
    // The average keeps only its whole part before the division: 24 runs summing 23300 give 970.83
    // and an average of 970, and a target of 975 then gives a factor of about 1.005.
    measure.average = base::whole_part(static_cast<double>(measure.index_sum) /
                                       static_cast<double>(measure.runs));
    measure.factor = target / static_cast<float>(measure.average);
}

}  // namespace

const std::array<CourseGroup, kCourseGroupCount>& course_groups() {
    return kGroups;
}

std::optional<std::size_t> course_group(TextView course, int month) {
    if (month < 1 || month > 12) {
        return std::nullopt;
    }
    // 中山 and 阪神 count January to April and September towards their first group.
    const bool spring_or_autumn_first = month <= 4 || month == 9;  // 中山 and 阪神
    if (course == U"SP")
        return kSapporo;
    if (course == U"HK")
        return kHakodate;
    if (course == U"FK")
        return season(month <= 5, kFukushima, kFukushimaSummer);
    if (course == U"NI")
        return kNiigata;
    if (course == U"TO")
        return season(month <= 4, kTokyo, kTokyoSpring);
    if (course == U"NA")
        return season(spring_or_autumn_first, kNakayama, kNakayamaSpring);
    if (course == U"CH")
        return season(month != 5 && month != 6, kChukyo, kChukyoSpring);
    if (course == U"KY")
        return season(month <= 4, kKyoto, kKyotoSpring);
    if (course == U"HA")
        return season(spring_or_autumn_first, kHanshin, kHanshinSpring);
    if (course == U"KO")
        return kKokura;
    return std::nullopt;
}

std::vector<GroupRun> group_runs(const horsedb::HorseTable& horses) {
    using namespace horsedb;
    std::vector<GroupRun> runs;
    for (const HorseRecord& record : horses.records()) {
        // A horse whose overall index does not count gives no runs at all.
        if (!overall_index_counts(record.overall_index())) {
            continue;
        }
        for (int i = 1; i <= kSlotCount; ++i) {
            const RunSlot slot = record.slot(i);
            const Text date = slot.race_date();
            const double run_index = value_at(slot.text, slot_field::run_index);
            // A run is dropped for a finish beyond fifth, a margin above 10, or a run index of 0
            // or above 1100.
            if (value_at(slot.text, slot_field::finish_position) > kMaxFinish ||
                value_at(slot.text, slot_field::margin) > kMaxMargin || run_index == 0 ||
                run_index > kMaxRunIndex) {
                continue;
            }
            const Text surface = slot.surface();
            // The month comes from positions 3-4 of the date, and course_group refuses any month
            // outside 1-12.
            const auto month = static_cast<int>(base::numeric_value(base::mid(date, 3, 2)));
            const auto group = course_group(slot.course(), month);
            // "*" marks turf and "/" dirt; a run on any other surface measures no group.
            if (!group || (surface != U"*" && surface != U"/")) {
                continue;
            }
            runs.push_back({month_number(date), *group, surface == U"*", run_index});
        }
    }
    return runs;
}

GroupFactors group_factors(const std::vector<GroupRun>& runs, int first, int last) {
    GroupFactors factors;
    for (const GroupRun& run : runs) {
        if (run.month_number < first || run.month_number > last) {
            continue;
        }
        GroupMeasure& measure = run.turf ? factors.turf[run.group] : factors.dirt[run.group];
        ++measure.runs;
        // The sum is kept in single precision and rounded after each addition.
        measure.index_sum = static_cast<float>(measure.index_sum + run.run_index);
    }
    for (std::size_t g = 0; g < kCourseGroupCount; ++g) {
        settle(factors.turf[g], kGroups[g].turf_target);
        settle(factors.dirt[g], kGroups[g].dirt_target);
    }
    return factors;
}

void rescale_rows(CourseDataTable& table, int first, int last, const GroupFactors& factors) {
    for (CourseDataRow& row : table.rows()) {
        // Rows are selected by their month number and then rescaled by their month of the year
        // from positions 3-4.
        const int month = horsedb::month_number(row.text);
        if (month < first || month > last) {
            continue;
        }
        rescale_row(row, static_cast<int>(base::numeric_value(base::mid(row.text, 3, 2))), factors);
    }
}

}  // namespace turvane::course
