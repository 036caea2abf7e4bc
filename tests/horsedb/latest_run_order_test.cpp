/*
 * Checks two operations on horse records. ordered_by_latest_run sorts a list by the date of each
 * record's latest run, given a current two-digit year. thinned_out tells whether a record is
 * removed under a date rule or a level rule with a numeric limit. Each record is built by last_run
 * around a single run, so its latest run date is the one given.
 */
#include "horsedb/latest_run_order.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/cp932.hpp"
#include "course/horse_fixtures.hpp"
#include "horsedb/horse_thinning.hpp"

namespace turvane::horsedb {
namespace {

using base::Text;
using course::fixtures::horse;
using course::fixtures::slot;

// A horse named for its latest run's date; an empty date gives a horse without runs.
HorseRecord last_run(const Text& date, const Text& name, const Text& overall = U"1000") {
    if (date.empty()) {
        return HorseRecord{horse(overall, U"1000", U"1000", {}, name)};
    }
    return HorseRecord{
        horse(overall, U"1000", U"1000", {slot(U"TO", date, U"*", U"16", U"1345")}, name)};
}

std::vector<Text> names(const std::vector<HorseRecord>& records) {
    std::vector<Text> out;
    for (const HorseRecord& r : records) {
        // Names are trimmed of padding so they compare with the plain labels below.
        out.push_back(base::trim(r.horse_name()));
    }
    return out;
}

TEST(LatestRunOrder, OrdersRealDatesOldestFirstAndKeepsEveryOtherRecordInFront) {
    const std::vector<HorseRecord> records = {
        last_run(U"0812.28", U"A"),
        last_run(U"0701.06", U"B"),
        last_run(U"", U"NONE"),
        last_run(U"0901.04", U"C"),
        last_run(U"9805.10", U"NINETIES"),
        last_run(U"0812.28", U"A2"),  // same day as A: stays behind it
        last_run(U"1001.05", U"FUTURE"),
        last_run(U"0813.01", U"MONTH13"),
        last_run(U"0000.00", U"ZERO"),
        last_run(U"0001.02", U"Y2000"),
    };
    // With current year 9, the record without runs, the years 98, 10 and 00, month 13 and the
    // all-zero date all stay in front in input order. The rest sort oldest first, 0701.06 before
    // 0812.28 before 0901.04, and equal dates keep their input order.
    EXPECT_EQ(names(ordered_by_latest_run(records, 9)),
              (std::vector<Text>{U"NONE", U"NINETIES", U"FUTURE", U"MONTH13", U"ZERO", U"Y2000",
                                 U"B", U"A", U"A2", U"C"}));
}

TEST(LatestRunOrder, LosesNoRecordWhateverTheYear) {
    std::vector<HorseRecord> records;
    for (int yy = 0; yy <= 30; ++yy) {
        char date[8];
        // This builds two-digit years 00 to 30 in the form YYMM.DD. The seven characters plus the
        // terminator fill the buffer exactly.
        std::snprintf(date, sizeof date, "%02d06.15", yy);
        records.push_back(last_run(base::from_utf8(date), base::from_utf8(date)));
        records.push_back(last_run(U"", U"NONE"));
    }
    for (const int current : {9, 26, 99}) {
        const std::vector<HorseRecord> ordered = ordered_by_latest_run(records, current);
        EXPECT_EQ(ordered.size(), records.size()) << current;
        // Whatever the current year counts as a real date, the output holds the same records, each
        // exactly once, compared by HorseRecord equality.
        EXPECT_TRUE(std::is_permutation(ordered.begin(), ordered.end(), records.begin()))
            << current;
    }
}

TEST(HorseThinning, RemovesByLatestRunDateOrOverallIndex) {
    struct Case {
        Text date;
        Text overall;
        ThinningRule rule;
        double limit;
        bool removed;
    };
    const Case cases[] = {
        {U"0812.31", U"1000", ThinningRule::by_date, 812.31, true},
        {U"0901.04", U"1000", ThinningRule::by_date, 812.31, false},
        {U"", U"1000", ThinningRule::by_date, 812.31, true},  // no run reads 0
        {U"9805.10", U"1000", ThinningRule::by_date, 812.31, false},
        {U"0901.04", U" 950", ThinningRule::by_level, 950, true},
        {U"0901.04", U" 951", ThinningRule::by_level, 950, false},
        {U"0901.04", U"****", ThinningRule::by_level, 950, true},
    };
    for (const Case& c : cases) {
        // Per the table, under the date rule a date equal to the limit is removed, and an empty
        // date reads as 0 and is removed. 9805.10 reads above 812.31 and stays. Under the level
        // rule an index equal to the limit, or unreadable like ****, is removed, while 951 stays.
        EXPECT_EQ(thinned_out(last_run(c.date, U"X", c.overall), c.rule, c.limit), c.removed)
            << base::to_utf8(c.date) << " " << base::to_utf8(c.overall);
    }
}

}  // namespace
}  // namespace turvane::horsedb
