/*
 * Places a print statement's pieces on lines and columns: tabs and commas move the cursor, texts
 * are placed where it stands, and the cursor's final position becomes the start of the next print.
 */
#include "screen/print_items.hpp"

#include <algorithm>

namespace turvane::screen {

int next_print_zone(int column) {
    // With zone width W, columns 1 to W move to W+1, and a column already at W+1 moves on to 2W+1.
    return ((column - 1) / kPrintZoneWidth + 1) * kPrintZoneWidth + 1;
}

PrintLayout lay_out(std::span<const PrintPiece> pieces, PrintPosition start) {
    PrintLayout layout;
    PrintPosition at = start;
    for (const PrintPiece& piece : pieces) {
        if (piece.is_tab()) {
            const int column = std::max(piece.tab_column(), 1);
            // A tab to a column left of the cursor moves to the next line.
            if (at.column > column) {
                ++at.line;
            }
            at.column = column;
        } else if (piece.is_comma()) {
            at.column = next_print_zone(at.column);
        } else if (piece.is_text()) {
            const Text& text = piece.text();
            if (!text.empty()) {
                layout.texts.push_back({at.line, at.column, text});
                at.column += base::cp932_width(text);
            }
        }
    }
    // A trailing separator keeps the cursor on the same line; anything else ends the line.
    if (pieces.empty() || !pieces.back().is_separator()) {
        ++at.line;
        at.column = 1;
    }
    layout.end = at;
    return layout;
}

}  // namespace turvane::screen
