/*
 * Draws a text surface model inside a scroll area. refresh compares the surface's revision with
 * the one last seen. On a change it remeasures each line's top and ascent, resets the scroll
 * ranges and scrolls to the end. paintEvent finds the first line it must draw by binary search in
 * line_tops_ and draws each run at its column, recording what it drew in painted_. Fonts are built
 * once per point size and kept in fonts_, which column_x, measure_lines and draw_run share.
 * hidden_top_ is a number of pixels at the top that both the scroll range and painting leave out
 * of view.
 */
#include "gui/surface_view.hpp"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "base/cp932.hpp"
#include "gui/qt_text.hpp"
#include "gui/stand_in_fonts.hpp"

namespace turvane::gui {

SurfaceView::SurfaceView(const screen::TextSurface& surface, QWidget* parent)
    : QAbstractScrollArea(parent), surface_(surface) {
    const screen::WindowStyle style = screen::window_style(surface.window());
    family_ = stand_in_family(style.font_name);
    window_points_ = style.font_points;
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, to_qcolor(style.background));
    palette.setColor(QPalette::Base, to_qcolor(style.background));
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    refresh();
}

// The cache is searched by exact size. A size not seen before is measured once and appended, and
// later calls with that size find it.
const SurfaceView::SizedFont& SurfaceView::font_for(float points) const {
    for (const SizedFont& sized : fonts_) {
        if (sized.points == points) {
            return sized;
        }
    }
    const screen::WindowStyle style = screen::window_style(surface_.window());
    SizedFont sized;
    sized.points = points;
    sized.font = stand_in_font(style.font_name, points);
    const QFontMetricsF metrics(sized.font);
    // The cell width is measured for the screen, because no device is passed.
    sized.cell = column_width(points);
    sized.height = metrics.height();
    sized.ascent = metrics.ascent();
    fonts_.push_back(sized);
    return fonts_.back();
}

void SurfaceView::set_hidden_top(int pixels) {
    if (pixels == hidden_top_) {
        return;
    }
    hidden_top_ = pixels;
    update_scroll_range();
    viewport()->update();
}

double SurfaceView::column_x(int column, float points) const {
    // Columns are 1-based, and any column below 1 is drawn as column 1. For example, column 5 at a
    // 7-pixel cell lies 28 pixels right of the margin.
    return kLeftMargin + (std::max(column, 1) - 1) * font_for(points).cell;
}

double SurfaceView::line_top(int line) const {
    const auto index = static_cast<std::size_t>(std::clamp(line - 1, 0, line_count()));
    return line_tops_[index];
}

namespace {

// A line counts as blank when it has no runs or its runs hold only half-width or full-width
// spaces.
bool blank(const screen::SurfaceLine& line) {
    return std::all_of(line.begin(), line.end(), [](const screen::SurfaceRun& run) {
        return std::all_of(run.text.begin(), run.text.end(),
                           [](char32_t c) { return c == U' ' || c == U'　'; });
    });
}

}  // namespace

// Each line is as high as its largest text; an empty line as high as the window's own font.
void SurfaceView::measure_lines() {
    const SizedFont& window_font = font_for(window_points_);
    // line_tops_ starts with 0 and gains one entry per line, so entry i is line i's top and the
    // last entry is the total height.
    line_tops_.assign(1, 0.0);
    line_ascents_.clear();
    content_width_ = 0.0;
    content_bottom_ = 0.0;
    double top = 0.0;
    for (const screen::SurfaceLine& line : surface_.lines()) {
        double height = window_font.height;
        double ascent = window_font.ascent;
        if (!line.empty()) {
            height = 0.0;
            ascent = 0.0;
            for (const screen::SurfaceRun& run : line) {
                const SizedFont& sized = font_for(run.font_points);
                height = std::max(height, sized.height);
                ascent = std::max(ascent, sized.ascent);
                content_width_ =
                    std::max(content_width_, column_x(run.column, run.font_points) +
                                                 base::cp932_width(run.text) * sized.cell);
            }
        }
        line_ascents_.push_back(ascent);
        // Each height is rounded up, so line tops fall on whole pixels. For example, heights of
        // 13.2 and 13.2 give tops of 14 and 28.
        top += std::ceil(height);
        line_tops_.push_back(top);
        // Only lines with visible characters move content_bottom_ down, so trailing blank lines
        // add no scroll range.
        if (!blank(line)) {
            content_bottom_ = top;
        }
    }
}

void SurfaceView::update_scroll_range() {
    // Blank lines printed below the text add no height: the screen is a window of fixed size, and
    // they must not push what was printed out of view.
    const double content_bottom = content_bottom_ + 4.0;
    const int shown = viewport()->height();
    // For example, a content bottom of 600 becomes 604 with the 4-pixel pad. With hidden_top_ 20
    // and a 500-pixel viewport the overflow is 84, so the bar ranges 0..84.
    const int overflow = static_cast<int>(std::ceil(content_bottom)) - hidden_top_ - shown;
    // A view showing the end of the output keeps showing it when the window changes size.
    QScrollBar* bar = verticalScrollBar();
    // This is checked before setRange, which can clamp the value.
    const bool at_end = bar->value() == bar->maximum();
    bar->setRange(0, std::max(0, overflow));
    if (at_end) {
        bar->setValue(bar->maximum());
    }
    bar->setPageStep(std::max(1, shown));
    bar->setSingleStep(static_cast<int>(std::ceil(font_for(window_points_).height)));

    QScrollBar* across = horizontalScrollBar();
    const int width = viewport()->width();
    across->setRange(
        0, std::max(0, static_cast<int>(std::ceil(content_width_)) + kLeftMargin - width));
    across->setPageStep(std::max(1, width));
    // One horizontal step is eight columns of the window's font.
    across->setSingleStep(static_cast<int>(std::ceil(font_for(window_points_).cell * 8)));
}

void SurfaceView::refresh() {
    // An unchanged revision means nothing to do, so repeated calls cost nothing.
    if (surface_.revision() == seen_revision_) {
        return;
    }
    seen_revision_ = surface_.revision();
    measure_lines();
    update_scroll_range();
    // The latest output in view: the end of a long listing, or the top after a clear.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    viewport()->update();
}

void SurfaceView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    update_scroll_range();
}

// Painting reads both scroll bar values directly, so the deltas are ignored and the whole viewport
// is repainted.
void SurfaceView::scrollContentsBy(int, int) {
    viewport()->update();
}

// A run's characters stand at their own columns; when the face draws the run to exactly its
// column width it is drawn in one piece, otherwise character by character.
void SurfaceView::draw_run(QPainter& painter, const screen::SurfaceRun& run, int line,
                           double baseline, double shift) {
    const SizedFont& sized = font_for(run.font_points);
    const QFont& font = sized.font;
    const double cell = sized.cell;
    const QColor colour = to_qcolor(screen::console_colour(run.colour));
    painter.setFont(font);
    painter.setPen(colour);
    const QString text = to_qstring(run.text);
    const double x = column_x(run.column, run.font_points) - shift;
    const double expected = base::cp932_width(run.text) * cell;
    // A half-pixel tolerance. For example, three half-width characters at a 7-pixel cell are
    // expected to measure 21 pixels; a face that differs draws character by character.
    if (std::abs(QFontMetricsF(font).horizontalAdvance(text) - expected) < 0.5) {
        painter.drawText(QPointF(x, baseline), text);
    } else {
        int column = run.column;
        for (const char32_t c : run.text) {
            painter.drawText(QPointF(column_x(column, run.font_points) - shift, baseline),
                             to_qstring(TextView(&c, 1)));
            // A character's cp932 width sets how many columns it takes; a full-width character
            // takes two.
            column += base::cp932_width(c);
        }
    }
    // Each run gets one painted_ entry with its starting x, even when it was drawn character by
    // character.
    painted_.push_back({line, run.column, x, baseline, text, colour, font});
}

void SurfaceView::paintEvent(QPaintEvent* event) {
    // A paint between a change and the next refresh still shows the model as it is.
    if (surface_.revision() != seen_revision_) {
        // The lines are remeasured without touching seen_revision_ or the scroll bars, so the next
        // refresh still updates the scroll ranges.
        measure_lines();
    }
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::TextAntialiasing);
    painted_.clear();
    // Window coordinates of the view's top.
    const double offset = hidden_top_ + verticalScrollBar()->value();
    const double shift = horizontalScrollBar()->value();
    const double first_y = offset + event->rect().top();
    const double last_y = offset + event->rect().bottom() + 1;
    const auto& lines = surface_.lines();
    // upper_bound finds the first top beyond first_y, and the line before it contains first_y. For
    // example, with tops 0, 14, 28 and first_y 20 it points at 28, and drawing starts at index 1.
    auto first = std::upper_bound(line_tops_.begin(), line_tops_.end(), first_y);
    std::size_t index =
        first == line_tops_.begin() ? 0 : static_cast<std::size_t>(first - line_tops_.begin() - 1);
    // Drawing stops at the first line whose top lies at or below the bottom of the repainted area.
    for (; index < lines.size() && line_tops_[index] < last_y; ++index) {
        const double baseline = line_tops_[index] + line_ascents_[index] - offset;
        for (const screen::SurfaceRun& run : lines[index]) {
            draw_run(painter, run, static_cast<int>(index) + 1, baseline, shift);
        }
    }
}

}  // namespace turvane::gui
