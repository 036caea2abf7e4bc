/*
 * Tests that PrinterDocument gathers printed statements into lines of runs, and hands the whole
 * document to its sink only at printerEnd. Each run carries a start column, text, font name, point
 * size and italic flag. Font and italic calls set the style for the runs printed after them, and
 * the style lasts from one document into the next. The recording sink keeps each delivered
 * document, while the logging sink writes a text dump of it into an event log.
 */
#include "screen/printer_document.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace turvane::screen {
namespace {

TEST(PrinterDocument, RecordsFontSizeAndItalicPerRun) {
    RecordingPrinterSink sink;
    PrinterDocument printer(&sink);
    printer.printerFont(U"ＭＳ Ｐ明朝", 14.0f);  // before the first line: applies to it
    printer.printerItalic(true);
    // Tab{10} places the text at column 10, so the run's column is 10 rather than 1.
    printer.printerPrint({Tab{10}, U"出馬表"});
    printer.printerFont(U"ＭＳ ゴシック", 10.0f);
    printer.printerItalic(false);
    // Semi keeps the line open, so the next statement continues this second line after "1", which
    // ends at column 2.
    printer.printerPrint({U"1", Semi{}});
    printer.printerItalic(true);
    // Tab{4} is ahead of column 2, so "ウマ" stays on the same line. The changed italic flag gives
    // it a run of its own.
    printer.printerPrint({Tab{4}, U"ウマ"});
    // Nothing reaches the sink before printerEnd.
    EXPECT_TRUE(sink.documents.empty());
    printer.printerEnd();

    ASSERT_EQ(sink.documents.size(), 1u);
    const std::vector<PrinterLine>& lines = sink.documents[0].lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (PrinterLine{{10, U"出馬表", U"ＭＳ Ｐ明朝", 14.0f, true}}));
    EXPECT_EQ(lines[1], (PrinterLine{{1, U"1", U"ＭＳ ゴシック", 10.0f, false},
                                     {4, U"ウマ", U"ＭＳ ゴシック", 10.0f, true}}));
}

TEST(PrinterDocument, FollowsTheWindowItemRules) {
    RecordingPrinterSink sink;
    PrinterDocument printer(&sink);
    // The 11 characters leave the position at column 12.
    printer.printerPrint({U"12345678901", Semi{}});
    // Tab{5} is behind column 12, so X goes to the next line at column 5. The comma moves to the
    // zone at column 15, where 1.5 prints as " 1.5 ", its leading blank standing for the sign.
    printer.printerPrint({Tab{5}, U"X", Comma{}, 1.5f});
    // An empty statement prints an empty line. With no font call made, the dump's first line shows
    // the default font.
    printer.printerPrint({});
    printer.printerEnd();
    ASSERT_EQ(sink.documents.size(), 1u);
    EXPECT_EQ(dump_document(sink.documents[0]),
              (std::vector<Text>{U"[font ＭＳ ゴシック 10pt]", U"12345678901",
                                 U"    X          1.5 ", U""}));
}

TEST(PrinterDocument, EndWithoutPrintingDeliversNothing) {
    RecordingPrinterSink sink;
    PrinterDocument printer(&sink);
    printer.printerFont(U"ＭＳ Ｐゴシック", 12.0f);
    // A font change alone opens no document, so printerEnd delivers nothing and the printer stays
    // closed.
    printer.printerEnd();
    EXPECT_TRUE(sink.documents.empty());
    EXPECT_FALSE(printer.open());
}

TEST(PrinterDocument, NextDocumentStartsAtTheTopAndKeepsTheFont) {
    RecordingPrinterSink sink;
    PrinterDocument printer(&sink);
    printer.printerFont(U"ＭＳ Ｐゴシック", 12.0f);
    printer.printerPrint({U"first", Semi{}});
    printer.printerEnd();
    printer.printerPrint({U"second"});
    printer.printerEnd();
    ASSERT_EQ(sink.documents.size(), 2u);
    EXPECT_EQ(sink.documents[0].lines,
              (std::vector<PrinterLine>{{{1, U"first", U"ＭＳ Ｐゴシック", 12.0f, false}}}));
    EXPECT_EQ(sink.documents[1].lines,
              (std::vector<PrinterLine>{{{1, U"second", U"ＭＳ Ｐゴシック", 12.0f, false}}}));
}

TEST(PrinterDocument, DumpMarksStyleChangesAndTheLogCarriesIt) {
    RecordingEventLog log;
    LoggingPrinterSink sink(log);
    PrinterDocument printer(&sink);
    printer.printerFont(U"ＭＳ Ｐ明朝", 11.25f);
    printer.printerPrint({U"予想"});
    // "a" ends at column 2, and Semi keeps the line, so the italic "b" joins it there. The dump
    // notes that style change as starting at column 2.
    printer.printerPrint({U"a", Semi{}});
    printer.printerItalic(true);
    printer.printerPrint({U"b"});
    printer.printerEnd();
    // The log frames the dump with a header and a footer and prefixes each dump line with "  | ".
    EXPECT_EQ(log.lines, (std::vector<Text>{U"printed document:", U"  | [font ＭＳ Ｐ明朝 11.25pt]",
                                            U"  | 予想",
                                            U"  | [font ＭＳ Ｐ明朝 11.25pt italic from column 2]",
                                            U"  | ab", U"end of printed document"}));
}

}  // namespace
}  // namespace turvane::screen
