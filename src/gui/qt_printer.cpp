/*
 * Turns a printed document of runs (text at a column, with font, size and italic) into pages,
 * either on a named printer or in a PDF file in the data folder's print directory. needs_landscape
 * picks the orientation from the widest run, and run_lefts turns columns into x positions.
 * render_document measures every line, keeps blocks of consecutive printed lines together and
 * draws them. QtPrinterSink::deliver ties these together and reports the outcome through an
 * optional callback.
 */
#include "gui/qt_printer.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "base/cp932.hpp"
#include "base/path_text.hpp"
#include "gui/qt_text.hpp"
#include "gui/stand_in_fonts.hpp"

namespace turvane::gui {

namespace {

constexpr double kMarginMillimetres = 10.0;
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// A half-width cell of the monospaced face is half its size: columns in points.
double column_points(float font_points) {
    // For example, a column of a 10-point run is 5 points wide.
    return font_points * 0.5;
}

QPageLayout page_layout(QPageLayout::Orientation orientation) {
    return QPageLayout(
        QPageSize(QPageSize::A4), orientation,
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter);
}

}  // namespace

// Works from column cells alone, so it needs no paint device.
bool needs_landscape(const screen::PrintedDocument& document) {
    double widest = 0.0;
    for (const screen::PrinterLine& line : document.lines) {
        for (const screen::PrinterRun& run : line) {
            const double right =
                (run.column - 1 + base::cp932_width(run.text)) * column_points(run.font_points);
            widest = std::max(widest, right);
        }
    }
    // This is the A4 width less both margins: 190 mm, about 538.6 points. A 10-point run at column
    // 100 that is 10 cells wide ends at (99 + 10) * 5 = 545 points, so the page turns landscape.
    const double portrait_width = (210.0 - 2 * kMarginMillimetres) * kPointsPerMillimetre;
    return widest > portrait_width;
}

std::vector<double> run_lefts(const screen::PrinterLine& line, QPaintDevice* device) {
    std::vector<double> lefts;
    const screen::PrinterRun* previous = nullptr;
    double previous_end = 0.0;
    for (const screen::PrinterRun& run : line) {
        const QFont font(stand_in_font(run.font_name, run.font_points, run.italic), device);
        // A run that starts exactly where the previous run's cells end is placed at that run's
        // measured end, so adjacent runs in different fonts join up. For example, a run at column
        // 1 that is four cells wide is followed this way by one at column 5. Other runs start at
        // their column times the column width.
        const bool follows = previous != nullptr &&
                             previous->column + base::cp932_width(previous->text) == run.column;
        const double x =
            follows ? previous_end : (run.column - 1) * column_width(run.font_points, device);
        lefts.push_back(x);
        previous = &run;
        previous_end = x + QFontMetricsF(font, device).horizontalAdvance(to_qstring(run.text));
    }
    return lefts;
}

namespace {

struct LineMeasure {
    double height = 0.0;
    double ascent = 0.0;
};

}  // namespace

bool render_document(const screen::PrintedDocument& document, QPrinter& printer) {
    QPainter painter(&printer);
    if (!painter.isActive()) {
        return false;
    }
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double page_height = page.height();
    // Empty lines are as high as the last printed one.
    std::vector<LineMeasure> measures;
    // A blank line that comes before any printed line takes the height of the 10-point monospaced
    // face.
    double line_height = QFontMetricsF(monospaced_font(10.0), &printer).height();
    for (const screen::PrinterLine& line : document.lines) {
        LineMeasure measure;
        for (const screen::PrinterRun& run : line) {
            const QFontMetricsF metrics(stand_in_font(run.font_name, run.font_points, run.italic),
                                        &printer);
            measure.height = std::max(measure.height, metrics.height());
            measure.ascent = std::max(measure.ascent, metrics.ascent());
        }
        if (line.empty()) {
            measure.height = line_height;
        } else {
            line_height = measure.height;
        }
        measures.push_back(measure);
    }
    double y = 0.0;
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        // A block of printed lines (a runner's lines with the rule above them) stays on one page
        // when it fits on one.
        const bool block_starts =
            !document.lines[i].empty() && (i == 0 || document.lines[i - 1].empty());
        // needed is the height that must fit before this line is drawn: its own, or for a block's
        // first line the whole block's. A block taller than a page counts only its first line, so
        // it breaks across pages instead of being pushed to a fresh page that still cannot hold
        // it.
        double needed = measures[i].height;
        if (block_starts) {
            for (std::size_t j = i + 1; j < document.lines.size() && !document.lines[j].empty();
                 ++j) {
                needed += measures[j].height;
            }
            if (needed > page_height) {
                needed = measures[i].height;
            }
        }
        // The y > 0 check means a line taller than the page is drawn at the top of the current
        // page, not followed by new page after new page.
        if (y + needed > page_height && y > 0.0) {
            printer.newPage();
            y = 0.0;
        }
        const screen::PrinterLine& line = document.lines[i];
        const std::vector<double> lefts = run_lefts(line, &printer);
        for (std::size_t r = 0; r < line.size(); ++r) {
            painter.setFont(QFont(
                stand_in_font(line[r].font_name, line[r].font_points, line[r].italic), &printer));
            painter.setPen(Qt::black);
            // Text is drawn on its baseline: the line's top plus the tallest ascent among its
            // runs, so runs of different sizes share one baseline.
            painter.drawText(QPointF(lefts[r], y + measures[i].ascent), to_qstring(line[r].text));
        }
        y += measures[i].height;
    }
    // The result of end() is what deliver takes as printed or saved.
    return painter.end();
}

std::filesystem::path QtPrinterSink::next_file_name() const {
    const std::filesystem::path folder = data_.directory() / "print";
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The stamp changes once a second; a name already taken becomes stamp-2.pdf, then stamp-3.pdf
    // and so on.
    std::filesystem::path file = folder / (stamp.toStdString() + ".pdf");
    for (int n = 2; std::filesystem::exists(file); ++n) {
        file = folder / (stamp.toStdString() + "-" + std::to_string(n) + ".pdf");
    }
    return file;
}

void QtPrinterSink::deliver(const screen::PrintedDocument& document) {
    const QPageLayout::Orientation orientation =
        needs_landscape(document) ? QPageLayout::Landscape : QPageLayout::Portrait;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Turvane"));
    Text message;
    // A named printer is tried first. When it is invalid, is not a native printer, or fails to
    // render, a note naming it is kept and the document goes to a PDF instead; with no name, the
    // PDF is written directly without a note.
    if (!printer_name_.isEmpty()) {
        printer.setPrinterName(printer_name_);
        if (printer.isValid() && printer.outputFormat() == QPrinter::NativeFormat) {
            printer.setPageLayout(page_layout(orientation));
            if (render_document(document, printer)) {
                report(U"プリンタ " + from_qstring(printer_name_) + U" で印刷しました。");
                return;
            }
        }
        message = U"プリンタ " + from_qstring(printer_name_) + U" が見つかりません。";
    }
    const std::filesystem::path file = next_file_name();
    std::error_code error;
    // The print folder is created when missing.
    std::filesystem::create_directories(file.parent_path(), error);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QFile::decodeName(file.c_str()));
    printer.setPageLayout(page_layout(orientation));
    // A note from the printer attempt goes on its own line ahead of the save report.
    if (!message.empty()) {
        message += U"\r\n";
    }
    if (!render_document(document, printer)) {
        report(message + U"印刷内容を " + base::from_utf8(base::utf8_of(file)) +
               U" に保存できません。");
        return;
    }
    // last_file_ is updated only after a successful save.
    last_file_ = file;
    report(message + U"印刷内容を " + base::from_utf8(base::utf8_of(file)) + U" に保存しました。");
}

void QtPrinterSink::report(Text message) const {
    // Without a report callback, the outcome is not passed on.
    if (report_) {
        report_(std::move(message));
    }
}

}  // namespace turvane::gui
