// The notebook DHDATA.BAS as a CSV table: one row per note with its name, date, conditions,
// course and memo, cut as the tidy cuts a note.
#pragma once

#include <vector>

#include "base/csv_table.hpp"

namespace turvane::notebook {

// One row per line of the notebook, empty lines left out. A note whose date cannot be found (no
// "." after its fourth character) keeps its whole text as the memo.
base::CsvTable notebook_csv(const std::vector<base::Text>& lines);

}  // namespace turvane::notebook
