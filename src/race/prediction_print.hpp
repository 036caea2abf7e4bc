// The prediction printout: the going and the pace figure, the column heads and one line per
// runner in predicted order with the table's values at fixed columns.
#pragma once

#include <vector>

#include "app/day_settings.hpp"
#include "race/analysis.hpp"
#include "race/prediction_table.hpp"
#include "screen/printer_document.hpp"

namespace turvane::race {

// Prints the prediction (one document, ended).
void print_prediction(screen::PrinterDocument& printer, const app::DaySettings& settings,
                      const Analysis& analysis, bool dirt, const std::vector<PredictionRow>& rows);

}  // namespace turvane::race
