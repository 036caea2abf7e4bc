// The kettou button of the database management window: searches the ID file by pedigree, either
// the graded-race horses whose names begin like a typed name, or a chosen horse's maternal
// relatives with their indices from the horse file. Writes nothing.
#pragma once

#include "app/program.hpp"

namespace turvane::maint {

void kettou_click(app::Program& program);

}  // namespace turvane::maint
