// Horse records made for the course data computation tests: a computed header with chosen overall,
// turf and dirt indices, and run slots with chosen course, date, surface, distance and time.
#pragma once

#include <string>
#include <vector>

#include "base/text_number.hpp"
#include "horsedb/horse_file.hpp"
#include "horsedb/horse_record.hpp"

namespace turvane::course::fixtures {

using base::Text;
using base::TextView;

// A run slot of 80 characters; the fields the computation reads come first, the rest is a
// plausible filler.
inline Text slot(TextView course, TextView date, TextView surface, TextView distance,
                 TextView time) {
    Text s = base::pad_right(course, 2) + base::pad_right(date, 7) + base::pad_right(surface, 1) +
             base::pad_right(distance, 2) + base::pad_right(time, 4);
    s += U"560030512043551480ライバル      005 ****武豊　CM000＊＊＊＊04203$$$$$$$$$$$";
    return base::pad_right(s, horsedb::kSlotLength);
}

inline Text empty_slot() {
    return horsedb::RunSlot::empty().text;
}

// A record with the three four-character index fields and the slots (empty ones after them).
inline Text horse(TextView overall, TextView turf, TextView dirt, const std::vector<Text>& slots,
                  TextView name = U"テスト") {
    Text header = U" 5* 3/ 2" + base::pad_right(name, 12);
    header += Text(28, U'9') + Text(14, U'*');
    header += base::pad_left(overall, 4) + U" " + base::pad_left(turf, 4) + U" " +
              base::pad_left(dirt, 4) + U" Y06";
    Text record = header;
    for (const Text& s : slots) {
        record += s;
    }
    for (std::size_t i = slots.size(); i < static_cast<std::size_t>(horsedb::kSlotCount); ++i) {
        record += empty_slot();
    }
    return record;
}

inline horsedb::HorseTable table(const std::vector<Text>& records) {
    horsedb::HorseTable t;
    for (const Text& r : records) {
        (void)t.append(horsedb::HorseRecord{r});
    }
    return t;
}

}  // namespace turvane::course::fixtures
