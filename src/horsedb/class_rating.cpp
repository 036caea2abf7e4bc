/*
 * Computes a class-based run value on ten times the index scale and cuts it to a run index text
 * through run_index. The margin is clamped, and the class base is adjusted by the winner's bonus,
 * the course and local grade factors and the weight and distance terms, then capped at 10100. An
 * overseas run far below the horse's old index is set to 0.
 */
#include "horsedb/class_rating.hpp"

namespace turvane::horsedb {

using base::TextView;

namespace {

float class_base(char32_t race_class) {
    switch (race_class) {
        case U'A':
            return 10030.0f;
        case U'B':
        case U'G':
            return 9990.0f;
        case U'C':
            return 9950.0f;
        case U'S':
            return 9900.0f;
        default:
            return 9750.0f;
    }
}

}  // namespace

ClassRating rate_by_class(const RunFacts& run, float m, float old_turf_index,
                          float old_dirt_index) {
    const TextView course = run.course.view();
    const bool local = !course.empty() && course[0] == U'地';
    const bool overseas = (!course.empty() && course[0] == U'外') || course == U"AB";

    // The floor of -5 lets the margin add at most 50 to x; above 10 the margin is clamped only on
    // dirt.
    if (m < -5.0f)
        m = -5.0f;
    if (m > 10.0f && run.dirt)
        m = 10.0f;
    float x = class_base(run.class_letter) - 10.0f * m;
    if (run.values.finish_position == 1.0f)
        x += 20.0f;
    // Both spellings, "外2" and "外B", take the 50 off.
    if (course == U"外2" || course == U"外B")
        x -= 50.0f;
    if (local) {
        x *= 0.997f;
        if (run.class_letter != U'A')
            x *= 0.998f;
        if (course.size() >= 2 && course[1] == U'B')
            x *= 0.997f;
    }
    // With weight_carried 560 and distance 20, this takes 20 and then 4 off x.
    x = x - (580.0f - run.values.weight_carried) - (24.0f - run.values.distance);
    if (x > 10100.0f)
        x = 10100.0f;
    if (overseas) {
        const float old_index = run.turf ? old_turf_index : old_dirt_index;
        // The test is on the index scale: an old index of 990 with x at 9700 gives 990 - 970 = 20
        // > 15, so x becomes 0 and the run reads "----".
        if (old_index - x / 10.0f > 15.0f)
            x = 0.0f;
    }

    // A negative value would lose its sign in the cut and read as a good run.
    if (!(x > 0.0f))
        return {field_text4(U"----"), 0.0f, 0.0f};
    const RunIndexText index = run_index(x);
    if (index.value == 0.0f)
        return {field_text4(U"----"), x, 0.0f};
    return {index.text, x, index.value};
}

}  // namespace turvane::horsedb
