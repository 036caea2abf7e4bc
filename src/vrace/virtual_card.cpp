/*
 * Builds a virtual runner's fixed-width texts from plain string pieces: a stepped weight table,
 * the race card line, the runner-row texts and the race title.
 */
#include "vrace/virtual_card.hpp"

namespace turvane::vrace {

int weight_for_index(double index) {
    struct Step {
        double above;
        int weight;
    };
    // A horse just above 960 gets 520: there is no 530 step.
    static constexpr Step kSteps[] = {{1005, 610}, {1000, 600}, {995, 590}, {990, 580}, {985, 570},
                                      {980, 560},  {975, 550},  {970, 540}, {960, 520}, {950, 500}};
    // The steps run from the highest threshold down, so the first one the index exceeds wins: 987
    // first passes 985 and gets 570, while exactly 1005 is not above 1005 and gets 600.
    for (const Step& step : kSteps) {
        if (index > step.above) {
            return step.weight;
        }
    }
    return 480;
}

Text virtual_card_line(TextView course_code, int place, const VirtualRunner& runner) {
    return base::pad_right(course_code, 2) + U"11" +
           base::pad_left(base::plain_text(static_cast<float>(place)), 2) +
           base::pad_right(runner.name, 12) + U"$##" + base::pad_right(runner.weight, 3) +
           U"ＪＪＪＫＫＫ";
}

Text runner_row_name(int place, TextView name) {
    return base::signed_text(static_cast<float>(place)) + U"  " + Text(name);
}

Text runner_row_weight(TextView weight) {
    // The three characters are tenths of a kilogram: "550" gives its first two characters, a point
    // and the third, "55.0kg".
    return base::left(weight, 2) + U"." + base::mid(weight, 3, 1) + U"kg";
}

Text virtual_race_title(TextView course_code, TextView surface, TextView distance) {
    return U"    仮想特別レース   " + Text(course_code) + U"  " + Text(surface) + Text(distance) +
           U"00M ";
}

}  // namespace turvane::vrace
