// Printed documents rendered with QPrinter: a PDF in the data folder's print folder whose text
// holds the Japanese strings in their faces, and the status line that says where it went.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>

#include "desktop_fixture.hpp"
#include "gui/qt_printer.hpp"
#include "gui/qt_text.hpp"
#include "gui/stand_in_fonts.hpp"
#include "support/test_paths.hpp"

namespace turvane::gui::test {
namespace {

using screen::Tab;

// A race card in brief: the monospaced face, the proportional faces and italics.
void print_small_card(screen::PrinterDocument& printer) {
    printer.printerFont(screen::kGothicFont, 8);
    printer.printerPrint({});
    printer.printerPrint({Tab{10}, U"NA  0912.27    第11レース  (G1)  有馬記念 *2500M"});
    printer.printerFont(screen::kProportionalGothicFont, 7);
    printer.printerPrint({Tab{2}, 1, Tab{6}, U"ドリームジャーニー", Tab{27}, U"57.0池添"});
    printer.printerFont(screen::kProportionalMinchoFont, 7);
    // A previous year's run: the year-month in italics between the course and the class.
    printer.printerPrint({Tab{58}, U"NA", screen::Semi{}});
    printer.printerItalic(true);
    printer.printerPrint({U"0906", screen::Semi{}});
    printer.printerItalic(false);
    printer.printerPrint({U" G1 *22  M 2130"});
    printer.printerPrint({Tab{5}, U"着順予想  (状態 =2  展開 =-3 )"});
    printer.printerEnd();
}

std::string pdf_text(const std::filesystem::path& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                   QString::fromStdString(pdf.string()), QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return "<pdftotext failed>";
    }
    return process.readAllStandardOutput().toStdString();
}

TEST_F(DesktopTest, APrintedDocumentBecomesAPdfWithItsJapaneseText) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    open_on("basic");
    desktop_->printer().set_printer_name(QString());
    print_small_card(program().printer);

    const auto& file = desktop_->printer().last_file();
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->parent_path(), folder_.path() / "print");
    EXPECT_EQ(file->extension(), ".pdf");
    ASSERT_TRUE(std::filesystem::exists(*file));
    // The status line of the window in front says where the document went.
    EXPECT_TRUE(status_shown().contains(QString::fromStdString(file->string())))
        << status_shown().toStdString();

    // Kept beside the screenshots for a look.
    std::filesystem::copy_file(*file, test_support::test_output_folder() / "printed_card.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string text = pdf_text(*file);
    for (const char* expected :
         {"有馬記念", "第11レース", "ドリームジャーニー", "池添", "着順予想", "NA0906"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " not in:\n" << text;
    }
}

TEST_F(DesktopTest, PrintingFromTheManagementWindowReportsThere) {
    open_on("basic");
    desktop_->printer().set_printer_name(QString());
    QTest::mouseClick(button(U"DB管理"), Qt::LeftButton);
    program().printer.printerPrint({U"コースデータ一覧"});
    program().printer.printerEnd();
    ASSERT_TRUE(desktop_->printer().last_file().has_value());
    EXPECT_TRUE(status_shown(screen::WindowId::Form4).contains(QStringLiteral(".pdf")));
    // Two documents in the same second get names of their own.
    const auto first = *desktop_->printer().last_file();
    program().printer.printerPrint({U"2"});
    program().printer.printerEnd();
    EXPECT_NE(*desktop_->printer().last_file(), first);
    EXPECT_TRUE(std::filesystem::exists(first));
}

TEST_F(DesktopTest, AnUnknownSystemPrinterFallsBackToAPdf) {
    open_on("basic");
    desktop_->printer().set_printer_name(QStringLiteral("no-such-printer-here"));
    program().printer.printerPrint({U"出馬表"});
    program().printer.printerEnd();
    ASSERT_TRUE(desktop_->printer().last_file().has_value());
    EXPECT_TRUE(std::filesystem::exists(*desktop_->printer().last_file()));
    EXPECT_TRUE(status_shown().contains(QStringLiteral("no-such-printer-here")));
}

TEST(PrintedDocument, TurnsSidewaysOnlyWhenItsWidestLineNeedsIt) {
    screen::PrintedDocument narrow;
    narrow.lines.push_back({{1, base::Text(100, U'-'), screen::kGothicFont, 8.0f, false}});
    EXPECT_FALSE(needs_landscape(narrow));
    screen::PrintedDocument wide;
    // The race card's closing rule: 190 columns of a 7-point face.
    wide.lines.push_back({{1, base::Text(190, U'='), screen::kGothicFont, 7.0f, false}});
    EXPECT_TRUE(needs_landscape(wide));
    screen::PrintedDocument full_width;
    full_width.lines.push_back({{60, base::Text(40, U'＝'), screen::kGothicFont, 8.0f, false}});
    EXPECT_TRUE(needs_landscape(full_width));
}

// A previous year's run on the race card: the course code, the italic year-month and the class
// follow one another; each stands after the measured width of the one before, in its own face.
TEST(PrintedDocument, TextAfterAChangeOfFaceFollowsTheMeasuredWidth) {
    screen::RecordingPrinterSink sink;
    screen::PrinterDocument printer(&sink);
    printer.printerFont(screen::kProportionalMinchoFont, 7);
    printer.printerPrint({Tab{58}, U"KY", screen::Semi{}});
    printer.printerItalic(true);
    printer.printerPrint({U"2410", screen::Semi{}});
    printer.printerItalic(false);
    printer.printerPrint({U" S *1800", Tab{86}, U"NA"});
    printer.printerEnd();
    ASSERT_EQ(sink.documents.size(), 1u);
    const screen::PrinterLine& line = sink.documents[0].lines.at(0);
    ASSERT_EQ(line.size(), 4u);

    QPrinter device(QPrinter::HighResolution);
    const std::vector<double> lefts = run_lefts(line, &device);
    ASSERT_EQ(lefts.size(), 4u);
    auto advance = [&](const screen::PrinterRun& run) {
        const QFont font(stand_in_font(run.font_name, run.font_points, run.italic), &device);
        return QFontMetricsF(font, &device).horizontalAdvance(to_qstring(run.text));
    };
    const double cell = column_width(7, &device);
    EXPECT_DOUBLE_EQ(lefts[0], 57 * cell);
    EXPECT_NEAR(lefts[1], lefts[0] + advance(line[0]), 0.01);
    EXPECT_NEAR(lefts[2], lefts[1] + advance(line[1]), 0.01);
    // A tab stays on the column grid.
    EXPECT_DOUBLE_EQ(lefts[3], 85 * cell);
}

// Twenty runners' blocks of seven lines each fill more than a page: a block that would cross the
// end of a page starts on the next, so each page's text holds whole blocks only.
TEST(PrintedDocument, ARunnersBlockStaysOnOnePage) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    screen::PrintedDocument document;
    auto line = [](const std::string& text) {
        return screen::PrinterLine{
            {1, base::Text(text.begin(), text.end()), screen::kGothicFont, 8.0f, false}};
    };
    for (int runner = 1; runner <= 20; ++runner) {
        document.lines.push_back({});
        for (int row = 1; row <= 7; ++row) {
            document.lines.push_back(
                line("runner" + std::to_string(runner) + "row" + std::to_string(row)));
        }
    }
    const std::filesystem::path pdf = test_support::test_output_folder() / "runner_blocks.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    ASSERT_TRUE(render_document(document, printer));

    // pdftotext ends each page with a form feed.
    const std::string text = pdf_text(pdf);
    std::vector<std::string> pages;
    for (std::size_t start = 0, end; (end = text.find('\f', start)) != std::string::npos;
         start = end + 1) {
        pages.push_back(text.substr(start, end - start));
    }
    ASSERT_GE(pages.size(), 2u) << text;
    for (int runner = 1; runner <= 20; ++runner) {
        const std::string first = "runner" + std::to_string(runner) + "row1\n";
        const std::string last = "runner" + std::to_string(runner) + "row7\n";
        const bool together = std::any_of(pages.begin(), pages.end(), [&](const std::string& page) {
            return page.find(first) != std::string::npos && page.find(last) != std::string::npos;
        });
        EXPECT_TRUE(together) << "runner " << runner << "'s block is split";
    }
}

}  // namespace
}  // namespace turvane::gui::test
