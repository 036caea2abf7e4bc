// The runners of a virtual race as the race card and the main screen show them: the weight a
// horse carries by its ability index, its race card line (race 11 of DENMA.BAS) and the texts of
// its runner row.
#pragma once

#include "base/text_number.hpp"

namespace turvane::vrace {

using base::Text;
using base::TextView;

struct VirtualRunner {
    Text name;    // 12 characters, as in the horse file
    Text weight;  // three characters, tenths of a kilogram ("550")
};

// The weight carried, in tenths of a kilogram, for the horse's turf or dirt index: the better the
// horse, the more it carries (610 above 1005 down to 480 at 950 and below).
int weight_for_index(double index);

// The race card line of the runner at `place`: course, race 11, the place number, the name, no
// sex or age, the weight, and no jockey or trainer.
Text virtual_card_line(TextView course_code, int place, const VirtualRunner& runner);

// The runner row of the main screen: the place number and the name, and the weight ("55.0kg").
Text runner_row_name(int place, TextView name);
Text runner_row_weight(TextView weight);

// The race title and column heading over the runner rows.
Text virtual_race_title(TextView course_code, TextView surface, TextView distance);
inline constexpr char32_t kRunnerHeading[] = U"  出走馬名　　　　　             　負担重量";

}  // namespace turvane::vrace
