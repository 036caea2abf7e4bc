// The desktop's CSV export: the table of a window saved where the user chooses in a save-file
// dialog, the outcome told in a message box.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>

#include "base/csv_table.hpp"
#include "base/result.hpp"

class QWidget;

namespace turvane::gui {

// Writes the table's CSV bytes to the file, replacing it.
base::Outcome write_csv_file(const QString& path, const base::CsvTable& table);

// Asks where to save (suggesting `file_name` in the data folder `folder`) and saves the table the
// function makes; a table that cannot be made, or a file that cannot be written, is said in the
// box.
void export_csv(QWidget* parent, const std::filesystem::path& folder, const QString& file_name,
                const std::function<base::Result<base::CsvTable>()>& make_table);

}  // namespace turvane::gui
