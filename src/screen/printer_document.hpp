// The printer: a document of lines of runs, each run a text at a column with its font name, size
// and italic flag, built by printerPrint with the same item rules as a window, and handed to a
// sink at printerEnd. The desktop front end renders delivered documents; scripted sessions log
// them as text.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "screen/event_log.hpp"
#include "screen/print_items.hpp"

namespace turvane::screen {

struct PrinterRun {
    int column = 1;
    Text text;
    Text font_name;
    float font_points = 0.0f;
    bool italic = false;
    bool same_style(const PrinterRun& other) const {
        return font_name == other.font_name && font_points == other.font_points &&
               italic == other.italic;
    }
    friend bool operator==(const PrinterRun&, const PrinterRun&) = default;
};

using PrinterLine = std::vector<PrinterRun>;

struct PrintedDocument {
    std::vector<PrinterLine> lines;
};

class PrinterSink {
  public:
    virtual ~PrinterSink() = default;
    virtual void deliver(const PrintedDocument& document) = 0;
};

class RecordingPrinterSink final : public PrinterSink {
  public:
    void deliver(const PrintedDocument& document) override { documents.push_back(document); }
    std::vector<PrintedDocument> documents;
};

// Writes each delivered document into the log (see dump_document), for transcripts.
class LoggingPrinterSink final : public PrinterSink {
  public:
    explicit LoggingPrinterSink(EventLog& log) : log_(log) {}
    void deliver(const PrintedDocument& document) override;

  private:
    EventLog& log_;
};

// The document as text: a line "[font NAME SIZEpt]" (with " italic" when on) before each line
// whose style differs from the one in force, "[... from column N]" where the style changes
// inside a line, then the line's text with each run at its column.
std::vector<Text> dump_document(const PrintedDocument& document);

class PrinterDocument {
  public:
    explicit PrinterDocument(PrinterSink* sink = nullptr) : sink_(sink) {}

    void set_sink(PrinterSink* sink) { sink_ = sink; }

    // Font and italic of text printed from now on; set before the first printerPrint they apply
    // to the document's first line. They stay set from one document to the next.
    void printerFont(TextView name, float points);
    void printerItalic(bool on);
    // Starts the document if none is open.
    void printerPrint(std::initializer_list<PrintPiece> pieces);
    void printerPrint(std::span<const PrintPiece> pieces);
    // Finishes the open document and hands it to the sink; without a printerPrint since the last
    // end there is no document and nothing is delivered.
    void printerEnd();

    bool open() const { return open_; }
    const PrintedDocument& document() const { return document_; }
    PrintPosition position() const { return position_; }
    const Text& font_name() const { return font_name_; }
    float font_points() const { return font_points_; }
    bool italic() const { return italic_; }

  private:
    PrinterSink* sink_;
    PrintedDocument document_;
    PrintPosition position_;
    bool open_ = false;
    Text font_name_ = U"ＭＳ ゴシック";
    float font_points_ = 10.0f;
    bool italic_ = false;
};

}  // namespace turvane::screen
