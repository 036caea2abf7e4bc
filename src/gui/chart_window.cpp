/*
 * Builds Qt charts of a horse's index history and a course's standard history, and shows them in a
 * window or writes them straight to a PNG file. The *_chart_data functions load the data files and
 * turn a typed name or code into chart data, or a message saying why there is none. index_chart
 * and standard_chart add their series first and the axes last; add_axes attaches only the series
 * already present. Run series carry their tooltips as a "tips" property. ChartWindow reads that
 * property on mouse moves to show the nearest point's tip.
 */
#include "gui/chart_window.hpp"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QScatterSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <iostream>

#include "base/cp932.hpp"
#include "course/course_data_file.hpp"
#include "gui/qt_text.hpp"
#include "gui/stand_in_fonts.hpp"
#include "horsedb/code_tables.hpp"
#include "horsedb/horse_file.hpp"
#include "race/horse_lookup.hpp"

namespace turvane::gui {

namespace {

// Used as the size of a file drawing, and as the chart area of the window, which adds room for the
// button row.
constexpr QSize kChartSize(960, 560);

// Each point sits at local noon of its date, in milliseconds since the epoch, as the date axis
// expects.
qreal x_of(base::CalendarDate date) {
    return static_cast<qreal>(
        QDateTime(QDate(date.year, date.month, date.day), QTime(12, 0)).toMSecsSinceEpoch());
}

// Returns a new series that the caller passes to QChart::addSeries, which takes ownership. Scatter
// series get a filled marker, line series show their points.
template <class Series>
Series* series(const QString& name, const QColor& colour) {
    auto* s = new Series();
    s->setName(name);
    QPen pen(colour);
    pen.setWidthF(1.8);
    s->setPen(pen);
    if constexpr (std::is_same_v<Series, QScatterSeries>) {
        s->setColor(colour);
        s->setMarkerSize(9);
    } else {
        s->setPointsVisible(true);
    }
    return s;
}

}  // namespace

QStringList DateTicks::labels(qint64 low_ms, qint64 high_ms) const {
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        // Ticks are evenly spaced from low to high: three ticks over 0 to 100 give 0, 50 and 100.
        // One tick divides by 1 and gives low alone.
        const qint64 at = low_ms + (high_ms - low_ms) * i / std::max(1, count - 1);
        texts << QDateTime::fromMSecsSinceEpoch(at).toString(format);
    }
    return texts;
}

DateTicks date_ticks(qint64 low_ms, qint64 high_ms) {
    constexpr qint64 kDay = 24LL * 3600 * 1000;
    const qint64 days = std::max<qint64>(1, (high_ms - low_ms) / kDay);
    // Months as labels only while the ticks are at least a month and a bit apart, so that no
    // two ticks fall in one month; a short span is labelled by days.
    const qint64 months = days / 31;
    // A 400-day span gives 12 months, so 7 monthly ticks. A 45-day span gives 1 month, so
    // clamp(45, 2, 5) = 5 daily ticks.
    if (months >= 2) {
        return {static_cast<int>(std::min<qint64>(7, months)), QStringLiteral("yyyy-MM")};
    }
    return {static_cast<int>(std::clamp<qint64>(days, 2, 5)), QStringLiteral("MM-dd")};
}

namespace {

// The date axis and the value axis over every point of the chart, with a little room around.
void add_axes(QChart* chart, qreal x_low, qreal x_high, qreal y_low, qreal y_high,
              const QString& y_title) {
    const qreal day = 24.0 * 3600 * 1000;
    auto* x_axis = new QDateTimeAxis();
    // Fifteen days of padding on each side means even a single date spans 30 days, so it gets five
    // daily ticks.
    const auto low = static_cast<qint64>(x_low - 15 * day);
    const auto high = static_cast<qint64>(x_high + 15 * day);
    const DateTicks ticks = date_ticks(low, high);
    x_axis->setFormat(ticks.format);
    x_axis->setTickCount(ticks.count);
    x_axis->setTitleText(QStringLiteral("日付"));
    x_axis->setRange(QDateTime::fromMSecsSinceEpoch(low), QDateTime::fromMSecsSinceEpoch(high));
    auto* y_axis = new QValueAxis();
    // Ten percent of the value span, at least 1: values from 980 to 1060 give 972 to 1068 before
    // applyNiceNumbers rounds the ends.
    const qreal room = std::max<qreal>(1, (y_high - y_low) * 0.1);
    y_axis->setRange(y_low - room, y_high + room);
    y_axis->applyNiceNumbers();
    y_axis->setTitleText(y_title);
    chart->addAxis(x_axis, Qt::AlignBottom);
    chart->addAxis(y_axis, Qt::AlignLeft);
    // Only series already in the chart are attached, so every series must be added before this
    // call.
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x_axis);
        s->attachAxis(y_axis);
    }
}

// Starts out empty; the first add sets both ends of both axes to that point, and later adds only
// widen them.
struct Range {
    qreal x_low = 0, x_high = 0, y_low = 0, y_high = 0;
    bool empty = true;
    void add(qreal x, qreal y) {
        if (empty) {
            *this = {x, x, y, y, false};
            return;
        }
        x_low = std::min(x_low, x);
        x_high = std::max(x_high, x);
        y_low = std::min(y_low, y);
        y_high = std::max(y_high, y);
    }
};

// The tooltip of a run: the race, the course, the date, the finish and the index.
QString run_tip(const horsedb::IndexPoint& p, const QString& surface) {
    // A run without a race name gets a placeholder. The index is filled by a separate arg call
    // because it is a number, not a string.
    const QString race =
        p.race_name.empty() ? QStringLiteral("（レース名なし）") : to_qstring(p.race_name);
    return QStringLiteral("%1\n%2 %3 %4  %5着  指数 %6")
        .arg(race, to_qstring(p.course),
             QDate(p.date.year, p.date.month, p.date.day).toString(QStringLiteral("yyyy-MM-dd")),
             surface, to_qstring(p.finish))
        .arg(p.index);
}

QLineSeries* run_series(QChart* chart, const std::vector<horsedb::IndexPoint>& points,
                        const QString& name, const QColor& colour, Range& range) {
    auto* s = series<QLineSeries>(name, colour);
    QStringList tips;
    for (const horsedb::IndexPoint& p : points) {
        // Points and tips are appended in step, so tip i belongs to point i; tip_at relies on the
        // equal counts.
        s->append(x_of(p.date), p.index);
        range.add(x_of(p.date), p.index);
        tips.append(run_tip(p, name));
    }
    // The window shows them as the pointer comes near a point (ChartWindow::tip_at).
    s->setProperty("tips", tips);
    chart->addSeries(s);
    return s;
}

}  // namespace

QChart* index_chart(const horsedb::IndexChartData& data) {
    auto* chart = new QChart();
    chart->setTitle(QStringLiteral("%1　指数の推移").arg(to_qstring(data.name)));
    chart->setTitleFont(control_font(12.0));
    Range range;
    run_series(chart, data.turf, QStringLiteral("芝"), QColor(0x2e, 0x8b, 0x57), range);
    run_series(chart, data.dirt, QStringLiteral("ダ"), QColor(0xa0, 0x52, 0x2d), range);
    // With no runs at all, one fallback point keeps the axes valid.
    if (range.empty) {
        range.add(x_of({2000, 1, 1}), 1000);
    }
    // The overall index is drawn as a dashed flat line across the date span of the runs. Adding
    // its value to the range keeps the line inside the value axis.
    if (data.overall_index) {
        auto* overall = series<QLineSeries>(QStringLiteral("総合指数"), QColor(0x1f, 0x4e, 0xb4));
        QPen pen = overall->pen();
        pen.setStyle(Qt::DashLine);
        overall->setPen(pen);
        overall->setPointsVisible(false);
        overall->append(range.x_low, *data.overall_index);
        overall->append(range.x_high, *data.overall_index);
        range.add(range.x_low, *data.overall_index);
        chart->addSeries(overall);
    }
    add_axes(chart, range.x_low, range.x_high, range.y_low, range.y_high, QStringLiteral("指数"));
    return chart;
}

QChart* standard_chart(const course::StandardChartData& data) {
    auto* chart = new QChart();
    const QString course = to_qstring(data.course);
    const auto name = horsedb::course_name(data.course);
    // The title uses the course's name when the code table knows it, and the typed code otherwise.
    chart->setTitle(QStringLiteral("%1 コース基準値の推移").arg(name ? to_qstring(*name) : course));
    chart->setTitleFont(control_font(12.0));
    Range range;
    const auto add_line = [&](const std::vector<course::StandardPoint>& points,
                              const QString& label, const QColor& colour) {
        auto* s = series<QLineSeries>(label, colour);
        for (const course::StandardPoint& p : points) {
            s->append(x_of(p.date), p.value);
            range.add(x_of(p.date), p.value);
        }
        chart->addSeries(s);
    };
    const auto add_before = [&](const std::vector<course::StandardPoint>& points,
                                const QString& label, const QColor& colour) {
        if (points.empty()) {
            return;  // the adjustment changed nothing here, or has not run
        }
        auto* s = series<QScatterSeries>(label, colour);
        s->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        for (const course::StandardPoint& p : points) {
            s->append(x_of(p.date), p.value);
            range.add(x_of(p.date), p.value);
        }
        chart->addSeries(s);
    };
    add_line(data.turf, QStringLiteral("芝"), QColor(0x2e, 0x8b, 0x57));
    add_line(data.dirt, QStringLiteral("ダ"), QColor(0xa0, 0x52, 0x2d));
    // The pre-adjustment values are drawn as pale square markers without lines, over the lines of
    // the adjusted values.
    add_before(data.turf_before, QStringLiteral("芝 (時系調整前)"), QColor(0x9a, 0xd8, 0xa8));
    add_before(data.dirt_before, QStringLiteral("ダ (時系調整前)"), QColor(0xe0, 0xb0, 0x90));
    if (range.empty) {
        // With no points at all, one fallback point near the usual standard scale keeps the axes
        // valid.
        range.add(x_of({2000, 1, 1}), 60);
    }
    add_axes(chart, range.x_low, range.x_high, range.y_low, range.y_high, QStringLiteral("基準値"));
    return chart;
}

base::Result<horsedb::IndexChartData> horse_chart_data(const base::DataFolder& data,
                                                       base::TextView name) {
    auto horses = horsedb::UDLOAD(data);
    if (!horses) {
        return base::Failure{horses.message()};
    }
    // Trimmed, turned from hiragana into katakana, and matched as a name prefix; a result of 0
    // means no horse.
    const std::size_t found =
        race::find_horse_by_prefix(*horses, base::hiragana_to_katakana(base::trim(name)));
    // An empty name fails here even when the prefix search returned a record.
    if (name.empty() || found == 0) {
        return base::Failure{U"その記録は有りません"};
    }
    horsedb::IndexChartData chart = horsedb::index_chart_data(horses->record(found));
    if (!horsedb::has_index_points(chart)) {
        return base::Failure{horsedb::no_index_points_message(chart)};
    }
    return chart;
}

base::Result<course::StandardChartData> course_chart_data(const base::DataFolder& data,
                                                          base::TextView course) {
    auto table = course::CDLOAD(data);
    if (!table) {
        return base::Failure{table.message()};
    }
    // The course code is trimmed, turned to half width and upper-cased, so a full-width lower-case
    // entry still matches.
    const base::Text code = base::upper_case(base::to_half_width(base::trim(course)));
    // Without the adjustment's copy there is nothing to show before it.
    course::CourseDataTable before;
    const auto kept = course::before_adjustment_path(data);
    // An absent copy leaves `before` empty; a copy that exists but cannot be read fails the whole
    // chart.
    if (std::filesystem::exists(kept)) {
        auto loaded = course::CDLOAD(kept);
        if (!loaded) {
            // The days before the adjustment are part of what the chart promises: say why not.
            return base::Failure{loaded.message()};
        }
        before = std::move(*loaded);
    }
    course::StandardChartData chart = course::standard_chart_data(*table, before, code);
    // Only the adjusted lines decide whether the course has data; the before-adjustment points
    // alone are not enough.
    if (chart.turf.empty() && chart.dirt.empty()) {
        return base::Failure{U"CD01.BAS にこの競馬場 (" + code + U") のコースデータはありません。"};
    }
    return chart;
}

ChartWindow::ChartWindow(const QString& title, QChart* chart, std::filesystem::path save_folder,
                         QWidget* parent)
    : QWidget(parent, Qt::Window), save_folder_(std::move(save_folder)) {
    setWindowTitle(title);
    auto* rows = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    save_button_ = new QPushButton(QStringLiteral("PNG保存"), this);
    save_button_->setFont(control_font());
    top->addWidget(save_button_);
    top->addStretch(1);
    rows->addLayout(top);
    // The view takes the chart. Mouse tracking on its viewport sends MouseMove events without a
    // pressed button, and the filter below catches them.
    view_ = new QChartView(chart, this);
    view_->setRenderHint(QPainter::Antialiasing);
    rows->addWidget(view_, 1);
    view_->viewport()->setMouseTracking(true);
    view_->viewport()->installEventFilter(this);
    connect(save_button_, &QPushButton::clicked, this, [this] { ask_and_save(); });
    resize(kChartSize + QSize(20, 60));
}

bool ChartWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QString tip = tip_at(at);
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(view_->viewport()->mapToGlobal(at), tip, view_->viewport());
        }
    }
    // The event always goes on to the base filter, so the view still handles the mouse itself.
    return QWidget::eventFilter(watched, event);
}

QString ChartWindow::tip_at(QPoint viewport_position) const {
    constexpr qreal kNear = 8;  // pixels
    // Series without a matching "tips" list, such as the overall line and every course chart, are
    // skipped. The nearest point within 8 pixels wins, and on a tie the later point wins because
    // of <=.
    const QPointF at = view_->mapToScene(viewport_position);
    QString nearest_tip;
    qreal nearest = kNear;
    for (QAbstractSeries* series : view_->chart()->series()) {
        const QStringList tips = series->property("tips").toStringList();
        auto* points = qobject_cast<QXYSeries*>(series);
        if (points == nullptr || tips.size() != points->count()) {
            continue;
        }
        for (qsizetype i = 0; i < points->count(); ++i) {
            const QPointF p = view_->chart()->mapToPosition(points->at(i), series);
            const qreal distance = QLineF(p, at).length();
            if (distance <= nearest) {
                nearest = distance;
                nearest_tip = tips.at(i);
            }
        }
    }
    return nearest_tip;
}

bool ChartWindow::save_png(const QString& path) {
    // Grabs the view at its current window size, not at kChartSize.
    return view_->grab().save(path, "PNG");
}

void ChartWindow::ask_and_save() {
    // The save dialog proposes the window title as a PNG name in the save folder. Cancelling
    // returns an empty path and saves nothing.
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("グラフをPNGで保存"),
        in_folder(save_folder_, windowTitle() + QStringLiteral(".png")),
        QStringLiteral("PNG (*.png)"));
    if (!path.isEmpty() && !save_png(path)) {
        // A failed save is reported as a tooltip just below the button rather than in a dialog.
        QToolTip::showText(save_button_->mapToGlobal(QPoint(0, save_button_->height())),
                           QStringLiteral("保存できませんでした: %1").arg(path));
    }
}

// Draws a chart with no window and returns an exit status: 0 when written, 1 for a data or write
// failure, 2 for an unknown kind.
int draw_chart_file(const base::DataFolder& data, const QString& kind, const QString& subject,
                    const QString& out) {
    const base::Text text = base::from_utf8(subject.toStdString());
    QChart* chart = nullptr;
    QString title;
    if (kind == QStringLiteral("horse")) {
        auto points = horse_chart_data(data, text);
        if (!points) {
            std::cerr << "turvane: " << base::to_utf8(points.message()) << '\n';
            return 1;
        }
        chart = index_chart(*points);
    } else if (kind == QStringLiteral("course")) {
        auto points = course_chart_data(data, text);
        if (!points) {
            std::cerr << "turvane: " << base::to_utf8(points.message()) << '\n';
            return 1;
        }
        chart = standard_chart(*points);
    } else {
        std::cerr << "turvane: --chart takes horse NAME or course CC\n";
        return 2;
    }
    // The stack view owns the chart and renders it at exactly kChartSize.
    QChartView view(chart);
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(kChartSize);
    if (!view.grab().save(out, "PNG")) {
        std::cerr << "turvane: cannot write " << out.toStdString() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace turvane::gui
