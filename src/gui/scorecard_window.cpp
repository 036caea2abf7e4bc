/*
 * A top-level window showing how the scored predictions did. The constructor builds the grouping
 * box, the buttons, the status label, a read-only text table and two chart views, connects them,
 * and calls reload. reload reads every score from the data folder into scores_, then redraws the
 * table with its rolling chart (show_scores) and the calibration chart (show_calibration). A
 * change of grouping reruns only show_scores on the held scores and does not read the folder
 * again. Each redraw builds a fresh QChart, hands it to its view and deletes the one it replaces.
 */
#include "gui/scorecard_window.hpp"

#include <algorithm>
#include <cmath>

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include "gui/qt_text.hpp"
#include "gui/stand_in_fonts.hpp"
#include "opinion/calibration.hpp"

namespace turvane::gui {

namespace {

// The number of races each rolling share covers; the chart's title shows the same number.
constexpr int kWindow = 100;

// The choices of the grouping box, in its order.
const std::pair<const char*, scorecard::Grouping> kGroupings[] = {
    {"全体", scorecard::Grouping::none},
    {"競馬場別", scorecard::Grouping::course},
    {"芝・ダート別", scorecard::Grouping::surface},
    {"クラス別", scorecard::Grouping::race_class},
    {"月別", scorecard::Grouping::month},
    {"頭数別", scorecard::Grouping::field_size},
};

// The series is returned without a parent; the chart it is later added to takes ownership of it.
QLineSeries* series(const QString& name, const QColor& colour, Qt::PenStyle style) {
    auto* line = new QLineSeries();
    line->setName(name);
    QPen pen(colour);
    pen.setWidthF(1.6);
    pen.setStyle(style);
    line->setPen(pen);
    return line;
}

}  // namespace

ScorecardWindow::ScorecardWindow(base::DataFolder data, QWidget* parent)
    : QWidget(parent, Qt::Window), data_(std::move(data)) {
    setWindowTitle(QStringLiteral("予想成績"));
    auto* rows = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    grouping_ = new QComboBox(this);
    // Items are added in kGroupings order, so the box's current index also indexes kGroupings in
    // show_scores.
    for (const auto& [name, grouping] : kGroupings) {
        grouping_->addItem(QString::fromUtf8(name));
    }
    auto* reload_button = new QPushButton(QStringLiteral("更新"), this);
    auto* fit_button = new QPushButton(QStringLiteral("第二の見解を学習"), this);
    fit_button->setFont(control_font());
    fit_button->setToolTip(QStringLiteral(
        "このフォルダの採点済みレースで第二の見解の係数を推定します（250レース以上）"));
    status_ = new QLabel(this);
    grouping_->setFont(control_font());
    reload_button->setFont(control_font());
    status_->setFont(control_font());
    top->addWidget(grouping_);
    top->addWidget(reload_button);
    top->addWidget(fit_button);
    top->addWidget(status_, 1);
    rows->addLayout(top);

    table_ = new QPlainTextEdit(this);
    table_->setReadOnly(true);
    table_->setFont(monospaced_font(10.0));
    table_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The stretch factors give the table 2 parts of the height and the charts row 3 parts. Within
    // that row the rolling chart gets 3 parts of the width and the calibration chart 2.
    rows->addWidget(table_, 2);

    auto* charts = new QHBoxLayout();
    chart_ = new QChartView(this);
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumHeight(300);
    charts->addWidget(chart_, 3);
    calibration_ = new QChartView(this);
    calibration_->setRenderHint(QPainter::Antialiasing);
    charts->addWidget(calibration_, 2);
    rows->addLayout(charts, 3);

    // The connection is made after the items are added. Adding the first item moves the index from
    // -1 to 0, and that change must not reach show_scores before table_ and chart_ exist.
    connect(grouping_, &QComboBox::currentIndexChanged, this, [this] { show_scores(); });
    connect(reload_button, &QPushButton::clicked, this, [this] { reload(); });
    connect(fit_button, &QPushButton::clicked, this, [this] { fit_second_opinion(); });
    resize(1280, 820);
    // reload comes last because it writes to status_, table_ and both chart views.
    reload();
}

void ScorecardWindow::reload() {
    auto scores = scorecard::read_all_scores(data_);
    // A failed read clears the previous scores, so the table and charts do not show stale data,
    // and the read's message goes to the status label.
    if (!scores) {
        scores_.clear();
        status_->setText(to_qstring(scores.message()));
    } else {
        scores_ = std::move(*scores);
        // With scores present the status label is emptied, which also removes an earlier error.
        status_->setText(scores_.empty() ? QStringLiteral("採点済みのレースはまだありません。")
                                         : QString());
    }
    show_scores();
    show_calibration();
}

void ScorecardWindow::fit_second_opinion() {
    const auto fit = opinion::fit_folder(data_, std::nullopt, U"第二の見解の学習");
    // On failure only a warning with the result's message is shown, and nothing in the window
    // changes.
    if (!fit) {
        QMessageBox::warning(
            this, QStringLiteral("第二の見解の学習"),
            QStringLiteral("学習できませんでした。\n") + to_qstring(fit.message()));
        return;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("第二の見解の学習"),
                    QStringLiteral("係数をデータフォルダに保存しました（履歴から元に戻せます）。"),
                    QMessageBox::Ok, this);
    // The fit report goes into the box's details. The calibration chart is not redrawn here; it
    // changes on the next reload.
    box.setDetailedText(QString::fromStdString(opinion::fit_report(*fit)));
    box.exec();
}

void ScorecardWindow::show_calibration() {
    auto* chart = new QChart();
    chart->setTitle(QStringLiteral("第二の見解の較正 (予想勝率帯ごとの実際の勝率, %)"));
    const auto races = opinion::folder_training_races(data_, std::nullopt);
    // If the training races cannot be read, an empty list is used, and the chart then shows only
    // the diagonal on 0..10 axes.
    const auto bands = opinion::calibration(races ? *races : std::vector<opinion::TrainingRace>{});
    // Starting at 10 keeps both axes at least 0 to 10 wide.
    double top = 10;
    auto* observed = new QScatterSeries();
    observed->setName(QStringLiteral("実際の勝率 (95%区間)"));
    observed->setColor(QColor(0xc0, 0x39, 0x2b));
    observed->setMarkerSize(9);
    std::vector<QLineSeries*> intervals;
    for (const opinion::CalibrationBand& band : bands) {
        // A band with no runners has no observed share, so it is left out.
        if (band.runners == 0) {
            continue;
        }
        const double x = 100 * band.mean_chance;
        observed->append(x, 100 * band.won.share);
        // Each band's 95% interval is its own two-point vertical line at the band's x.
        auto* interval = series(QString(), QColor(0xc0, 0x39, 0x2b), Qt::SolidLine);
        interval->append(x, 100 * band.won.low);
        interval->append(x, 100 * band.won.high);
        intervals.push_back(interval);
        // top covers both the interval's high end and the band's x, so every point and every
        // interval stays inside the square chart.
        top = std::max({top, 100 * band.won.high, x});
    }
    // This rounds up to a multiple of ten. For example, 37.2 becomes 40, and the axes get 40/10 +
    // 1 = 5 ticks, at 0, 10, 20, 30 and 40.
    top = std::ceil(top / 10) * 10;
    auto* diagonal = series(QStringLiteral("予想どおり"), QColor(0x80, 0x80, 0x80), Qt::DashLine);
    diagonal->append(0, 0);
    diagonal->append(top, top);
    auto* x_axis = new QValueAxis();
    x_axis->setTitleText(QStringLiteral("予想勝率 (帯の平均)"));
    x_axis->setRange(0, top);
    x_axis->setTickCount(static_cast<int>(top / 10) + 1);
    x_axis->setLabelFormat(QStringLiteral("%d"));
    auto* y_axis = new QValueAxis();
    y_axis->setTitleText(QStringLiteral("実際の勝率"));
    y_axis->setRange(0, top);
    y_axis->setTickCount(static_cast<int>(top / 10) + 1);
    y_axis->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(x_axis, Qt::AlignBottom);
    chart->addAxis(y_axis, Qt::AlignLeft);
    std::vector<QXYSeries*> all{diagonal, observed};
    all.insert(all.end(), intervals.begin(), intervals.end());
    for (QXYSeries* line : all) {
        chart->addSeries(line);
        line->attachAxis(x_axis);
        line->attachAxis(y_axis);
    }
    for (QLineSeries* interval : intervals) {
        // The interval series have no names. Hiding their markers leaves only the diagonal and the
        // observed points in the legend.
        chart->legend()->markers(interval).front()->setVisible(false);
    }
    // setChart releases the previous chart without deleting it, so it is deleted here after the
    // swap.
    QChart* old = calibration_->chart();
    calibration_->setChart(chart);
    delete old;
}

void ScorecardWindow::show_scores() {
    // currentIndex is -1 when the box has no current item, and max keeps the kGroupings index
    // valid.
    const int index = std::max(0, grouping_->currentIndex());
    table_->setPlainText(QString::fromStdString(
        scorecard::scorecard_text(scorecard::scorecard(scores_, kGroupings[index].second),
                                  scorecard::TableLanguage::japanese)));

    auto* chart = new QChart();
    chart->setTitle(QStringLiteral("直近%1レースの的中率 (%)").arg(kWindow));
    auto* won = series(QStringLiteral("予想1位の勝率"), QColor(0x1f, 0x5f, 0xc8), Qt::SolidLine);
    auto* top3 =
        series(QStringLiteral("勝ち馬が予想3位内"), QColor(0xd6, 0x27, 0x28), Qt::SolidLine);
    auto* favourite_won =
        series(QStringLiteral("1番人気の勝率"), QColor(0x2c, 0xa0, 0x2c), Qt::DashLine);
    auto* favourite_top3 =
        series(QStringLiteral("勝ち馬が人気3位内"), QColor(0x8e, 0x44, 0xad), Qt::DashLine);
    const std::vector<scorecard::RollingPoint> points = scorecard::rolling_shares(scores_, kWindow);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // x is the 1-based position of the point in the order rolling_shares returns.
        const double x = static_cast<double>(i + 1);
        won->append(x, points[i].top_pick_won);
        top3->append(x, points[i].winner_in_top3);
        favourite_won->append(x, points[i].favourite_won);
        favourite_top3->append(x, points[i].favourite_in_top3);
    }
    auto* x_axis = new QValueAxis();
    x_axis->setTitleText(QStringLiteral("採点済みレース (日付順)"));
    x_axis->setLabelFormat(QStringLiteral("%d"));
    // The upper bound is at least 2, so the axis range is never empty: with zero or one point the
    // axis runs from 1 to 2.
    x_axis->setRange(1, std::max<double>(2, static_cast<double>(points.size())));
    auto* y_axis = new QValueAxis();
    // The y axis is fixed at 0 to 100 for all four series.
    y_axis->setRange(0, 100);
    y_axis->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(x_axis, Qt::AlignBottom);
    chart->addAxis(y_axis, Qt::AlignLeft);
    for (QLineSeries* line : {won, top3, favourite_won, favourite_top3}) {
        chart->addSeries(line);
        line->attachAxis(x_axis);
        line->attachAxis(y_axis);
    }
    if (!points.empty()) {
        // The tooltip spans the dates of the first and last held scores, and it is set only when
        // there is something plotted.
        chart->setToolTip(QStringLiteral("%1 〜 %2")
                              .arg(to_qstring(scores_.front().date))
                              .arg(to_qstring(scores_.back().date)));
    }
    // The view does not delete the chart it replaces, so this deletes it after the swap, as in
    // show_calibration.
    QChart* old = chart_->chart();
    chart_->setChart(chart);
    delete old;
}

}  // namespace turvane::gui
