// The desktop's printer: each finished document is drawn with QPrinter, to a PDF file in the data
// folder's print/ folder named by the date and time, or to the system printer named by
// $TURVANE_PRINTER. Columns are half-width cells of the monospaced face at each run's size; the
// proportional faces and italics are used as the document says. A page turns sideways when its
// widest line needs it.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "base/data_folder.hpp"
#include "screen/printer_document.hpp"

class QPaintDevice;
class QPrinter;

namespace turvane::gui {

// Draws the document onto the printer's pages (the printer already set up with its output); false
// when the output cannot be opened.
bool render_document(const screen::PrintedDocument& document, QPrinter& printer);

// Where each run of a line starts, in the device's pixels: a run at a tab on the column grid; a
// run that follows the previous one directly (the print went on after it) at the measured width
// of that text in its own face, so a change of face or italics never overprints.
std::vector<double> run_lefts(const screen::PrinterLine& line, QPaintDevice* device);

// Whether the widest line of the document needs a landscape page.
bool needs_landscape(const screen::PrintedDocument& document);

class QtPrinterSink final : public screen::PrinterSink {
  public:
    explicit QtPrinterSink(base::DataFolder data) : data_(std::move(data)) {}

    // Where each document went, said in the status line of the window in front.
    void set_reporter(std::function<void(base::Text)> report) { report_ = std::move(report); }
    // A system printer by name; none writes PDF files. The default comes from $TURVANE_PRINTER.
    void set_printer_name(QString name) { printer_name_ = std::move(name); }

    void deliver(const screen::PrintedDocument& document) override;

    // The PDF written last, if any.
    const std::optional<std::filesystem::path>& last_file() const { return last_file_; }

  private:
    std::filesystem::path next_file_name() const;
    void report(base::Text message) const;

    base::DataFolder data_;
    std::function<void(base::Text)> report_;
    QString printer_name_ = qEnvironmentVariable("TURVANE_PRINTER");
    std::optional<std::filesystem::path> last_file_;
};

}  // namespace turvane::gui
