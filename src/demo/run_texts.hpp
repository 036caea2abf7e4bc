// The free texts the provider writes beside the figures: training reports (the last one ending
// in the evaluation digit the race analysis reads) and the short comment on a run.
#pragma once

#include "base/text_number.hpp"
#include "demo/random_source.hpp"

namespace turvane::demo {

using base::Text;

// The digits, point and dash of a text in their full-width forms.
Text full_width_digits(const Text& ascii);

// Training reports of the eastern (美) or western (栗) training centre. `form` is the horse's
// current form in index points: the better it is, the better the evaluation digit.
Text previous_training(RandomSource& random, bool east);
Text interim_training(RandomSource& random, bool east);
Text latest_training(RandomSource& random, bool east, double form);

// A comment on a run by how it went.
Text run_comment(RandomSource& random, int position, int field, bool finished, int early_position);

}  // namespace turvane::demo
