/*
 * Keeps one window's printed lines. print lays the pieces out from the stored position, adds them
 * in the current colour and font size, and raises the revision. clear empties the lines and resets
 * the position.
 */
#include "screen/text_surface.hpp"

namespace turvane::screen {

// The starting font size comes from the window's style table.
TextSurface::TextSurface(WindowId window)
    : window_(window), font_points_(window_style(window).font_points) {}

void TextSurface::clear() {
    lines_.clear();
    position_ = {};
    ++revision_;
}

void TextSurface::print(std::initializer_list<PrintPiece> pieces) {
    print(std::span<const PrintPiece>(pieces.begin(), pieces.size()));
}

void TextSurface::print(std::span<const PrintPiece> pieces) {
    PrintLayout layout = lay_out(pieces, position_);
    position_ = layout.end;
    add_to_lines(lines_, std::move(layout), SurfaceRun{1, Text(), colour_, font_points_});
    ++revision_;
}

void TextSurface::setForeColor(int index) {
    colour_ = index;
}

// Neither setter raises the revision, since only text printed afterwards looks different.
void TextSurface::setFontSize(float points) {
    font_points_ = points;
}

std::vector<Text> TextSurface::dump() const {
    std::vector<Text> text;
    text.reserve(lines_.size());
    for (const SurfaceLine& line : lines_) {
        text.push_back(line_text(line));
    }
    return text;
}

}  // namespace turvane::screen
