// The text surface of one window: printed lines of runs, each run a text at a column in a colour
// and a font size, and the print position. The desktop front end paints it; the headless front
// end and the tests read its dump.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "screen/print_items.hpp"
#include "screen/window_style.hpp"

namespace turvane::screen {

struct SurfaceRun {
    int column = 1;
    Text text;
    int colour = 0;  // console palette index
    float font_points = 0.0f;
    bool same_style(const SurfaceRun& other) const {
        return colour == other.colour && font_points == other.font_points;
    }
    friend bool operator==(const SurfaceRun&, const SurfaceRun&) = default;
};

// A line's runs in column order; they never overlap.
using SurfaceLine = std::vector<SurfaceRun>;

class TextSurface {
  public:
    explicit TextSurface(WindowId window);

    WindowId window() const { return window_; }

    // Erases all printed text; the print position goes to line 1, column 1. The colour and font
    // size stay as they were.
    void clear();
    void print(std::initializer_list<PrintPiece> pieces);
    void print(std::span<const PrintPiece> pieces);
    // Colour of text printed from now on, a console palette index.
    void setForeColor(int index);
    // Size of text printed from now on, in points.
    void setFontSize(float points);

    int fore_color() const { return colour_; }
    float font_size() const { return font_points_; }
    PrintPosition position() const { return position_; }
    // Every line that holds text or was ended by a print; the line of the print position is
    // among them only once something stands on it.
    const std::vector<SurfaceLine>& lines() const { return lines_; }
    // The lines as plain text, runs at their columns.
    std::vector<Text> dump() const;
    // Rises with every change, so a view can tell when to repaint.
    std::uint64_t revision() const { return revision_; }

  private:
    WindowId window_;
    std::vector<SurfaceLine> lines_;
    PrintPosition position_;
    int colour_ = 0;
    float font_points_;
    std::uint64_t revision_ = 0;
};

}  // namespace turvane::screen
