/*
 * Turns a table built on request into a CSV file at a path the user picks, and reports each
 * outcome in a message box titled CSV出力.
 */
#include "gui/csv_export.hpp"

#include <QFileDialog>
#include <QMessageBox>
#include <filesystem>

#include "base/text_file.hpp"
#include "gui/qt_text.hpp"

namespace turvane::gui {

// The Qt path is converted with toStdString, and the bytes are written through
// base::write_bytes_atomic.
base::Outcome write_csv_file(const QString& path, const base::CsvTable& table) {
    return base::write_bytes_atomic(std::filesystem::path(path.toStdString()),
                                    base::csv_bytes(table));
}

// The table is built before the dialog opens, so a failure is shown without asking for a path. A
// cancelled dialog gives an empty path, which writes nothing and shows no box.
void export_csv(QWidget* parent, const std::filesystem::path& folder, const QString& file_name,
                const std::function<base::Result<base::CsvTable>()>& make_table) {
    const QString title = QStringLiteral("CSV出力");
    const auto table = make_table();
    if (!table) {
        QMessageBox::warning(parent, title, to_qstring(table.message()));
        return;
    }
    const QString path = QFileDialog::getSaveFileName(parent, title, in_folder(folder, file_name),
                                                      QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty()) {
        return;
    }
    if (const base::Outcome written = write_csv_file(path, *table); !written) {
        QMessageBox::warning(parent, title, to_qstring(written.message()));
        return;
    }
    QMessageBox::information(
        parent, title,
        QStringLiteral("%1 行を %2 に書き出しました。").arg(table->rows.size()).arg(path));
}

}  // namespace turvane::gui
