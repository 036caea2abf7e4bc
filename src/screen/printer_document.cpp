/*
 * Builds printer documents from print statements and turns finished ones into text. printerPrint
 * lays the pieces out from the stored print position and adds the placed texts to the document's
 * lines, each run carrying the font and italic flag in force. printerEnd hands the document to the
 * sink and resets it. dump_document and LoggingPrinterSink render a document as logged text lines.
 */
#include "screen/printer_document.hpp"

#include <cstdio>
#include <optional>
#include <string>

namespace turvane::screen {

namespace {

// Each byte becomes one character with the same code, so plain ASCII keeps its letters.
Text ascii_text(const char* text) {
    Text out;
    for (const char* c = text; *c != '\0'; ++c) {
        out += static_cast<char32_t>(static_cast<unsigned char>(*c));
    }
    return out;
}

// 11.25 -> "11.25", 10 -> "10".
Text points_text(float points) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(points));
    return ascii_text(buffer);
}

// The part of a run that a style mark reports; column and text are left out so that any two runs
// of one style compare equal.
struct Style {
    Text font_name;
    float font_points = 0.0f;
    bool italic = false;
    friend bool operator==(const Style&, const Style&) = default;
};

Style style_of(const PrinterRun& run) {
    return {run.font_name, run.font_points, run.italic};
}

Text style_mark(const Style& style, int column) {
    Text mark = U"[font " + style.font_name + U" " + points_text(style.font_points) + U"pt";
    if (style.italic) {
        mark += U" italic";
    }
    // Column 0 stands for a line's first run, whose mark has no "from column" part.
    if (column > 0) {
        mark += U" from column " + ascii_text(std::to_string(column).c_str());
    }
    return mark + U"]";
}

}  // namespace

std::vector<Text> dump_document(const PrintedDocument& document) {
    std::vector<Text> out;
    // Empty at the start, so the document's first run always gets a mark.
    std::optional<Style> in_force;
    for (const PrinterLine& line : document.lines) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            Style style = style_of(line[i]);
            // The style in force carries across lines, so a line in the same style as the previous
            // line's last run gets no mark. An empty line adds only its empty text.
            if (in_force != style) {
                out.push_back(style_mark(style, i == 0 ? 0 : line[i].column));
                in_force = std::move(style);
            }
        }
        out.push_back(line_text(line));
    }
    return out;
}

void LoggingPrinterSink::deliver(const PrintedDocument& document) {
    log_.record(U"printed document:");
    for (const Text& line : dump_document(document)) {
        log_.record(U"  | " + line);
    }
    log_.record(U"end of printed document");
}

void PrinterDocument::printerFont(TextView name, float points) {
    font_name_ = Text(name);
    font_points_ = points;
}

void PrinterDocument::printerItalic(bool on) {
    italic_ = on;
}

void PrinterDocument::printerPrint(std::initializer_list<PrintPiece> pieces) {
    printerPrint(std::span<const PrintPiece>(pieces.begin(), pieces.size()));
}

void PrinterDocument::printerPrint(std::span<const PrintPiece> pieces) {
    // Opening before the layout means even an empty statement leaves printerEnd a document to
    // deliver.
    open_ = true;
    PrintLayout layout = lay_out(pieces, position_);
    position_ = layout.end;
    // Only the style of this run is used; add_to_lines sets the column and text for each placed
    // text.
    add_to_lines(document_.lines, std::move(layout),
                 PrinterRun{1, Text(), font_name_, font_points_, italic_});
}

void PrinterDocument::printerEnd() {
    if (!open_) {
        return;
    }
    if (sink_ != nullptr) {
        sink_->deliver(document_);
    }
    // Font and italic are left as they are, so they carry into the next document.
    document_ = {};
    position_ = {};
    open_ = false;
}

}  // namespace turvane::screen
