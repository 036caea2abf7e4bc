// The charts on a demo folder: the horse's index chart from the main screen's 成績グラフ and a
// course's standards chart from the management window, each series holding a point for every
// rated run or course day of the files, and the days a time-series adjustment changed shown
// with their value before it.
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QSet>
#include <QToolTip>

#include "base/text_file.hpp"
#include "course/course_data_file.hpp"
#include "demo/demo_folder.hpp"
#include "desktop_fixture.hpp"
#include "gui/chart_window.hpp"
#include "horsedb/horse_file.hpp"
#include "support/test_paths.hpp"

namespace turvane::gui::test {
namespace {

class ChartTest : public DesktopTest {
  protected:
    void SetUp() override {
        demo::DemoOptions options;
        options.seed = 5;
        options.horses = 1000;
        options.months = 2;
        options.seeded_weeks = 1;
        ASSERT_TRUE(demo::make_demo_folder(folder_.path(), options));
        open();
    }

    // The series of the chart by name, with their point counts.
    static std::map<QString, qsizetype> point_counts(ChartWindow& window) {
        std::map<QString, qsizetype> counts;
        for (QAbstractSeries* s : window.view()->chart()->series()) {
            counts[s->name()] = static_cast<QXYSeries*>(s)->count();
        }
        return counts;
    }

    // Where point i of the named series is drawn, in the view's coordinates.
    static QPoint point_on_view(ChartWindow& window, const QString& name, qsizetype i) {
        for (QAbstractSeries* s : window.view()->chart()->series()) {
            if (s->name() == name) {
                const QPointF at =
                    window.view()->chart()->mapToPosition(static_cast<QXYSeries*>(s)->at(i), s);
                return window.view()->mapFromScene(at);
            }
        }
        return {};
    }
};

TEST_F(ChartTest, TheHorseChartHasAPointForEveryRatedTurfAndDirtRun) {
    const auto horses = horsedb::UDLOAD(base::DataFolder(folder_.path()));
    ASSERT_TRUE(horses);
    // A horse with rated runs on both surfaces, counted from its slots.
    for (const horsedb::HorseRecord& record : horses->records()) {
        std::size_t turf = 0;
        std::size_t dirt = 0;
        for (int i = 1; i <= horsedb::kSlotCount; ++i) {
            const horsedb::RunSlot slot = record.slot(i);
            if (slot.dated() && base::numeric_value(slot.run_index()) > 0) {
                turf += slot.surface() == U"*" ? 1 : 0;
                dirt += slot.surface() == U"/" ? 1 : 0;
            }
        }
        if (turf == 0 || dirt == 0 || record.provisional()) {
            continue;
        }
        // The chart is of the horse on screen, not of the record a same-course view walked to.
        program().shown_horse = record;
        program().current_record = horses->record(1);
        MainWindow& main = desktop_->main_window();
        QTest::mouseClick(main.chart_button(), Qt::LeftButton);
        auto* window = main.findChild<ChartWindow*>();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(eventually([&] { return window->isVisible(); }));
        EXPECT_TRUE(window->windowTitle().contains(to_qstring(base::trim(record.horse_name()))));
        const auto counts = point_counts(*window);
        EXPECT_EQ(counts.at(QStringLiteral("芝")), static_cast<qsizetype>(turf));
        EXPECT_EQ(counts.at(QStringLiteral("ダ")), static_cast<qsizetype>(dirt));
        EXPECT_EQ(counts.at(QStringLiteral("総合指数")), 2);
        // The pointer on a run's point shows its race; away from every point, nothing.
        const QString tip = window->tip_at(point_on_view(*window, QStringLiteral("芝"), 0));
        EXPECT_TRUE(tip.contains(QStringLiteral("着  指数 "))) << tip.toStdString();
        EXPECT_TRUE(window->tip_at(QPoint(2, 2)).isEmpty());
        // The pointer coming onto the point shows the tip (QTest moves no pointer offscreen).
        QWidget* viewport = window->view()->viewport();
        const QPoint on_point = point_on_view(*window, QStringLiteral("芝"), 0);
        QMouseEvent move(QEvent::MouseMove, QPointF(on_point),
                         QPointF(viewport->mapToGlobal(on_point)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        EXPECT_TRUE(eventually([] { return QToolTip::isVisible(); }));
        EXPECT_EQ(QToolTip::text(), tip);
        EXPECT_TRUE(window->save_png(QString::fromStdString(
            (test_support::test_output_folder() / "chart_horse.png").string())));
        return;
    }
    FAIL() << "the demo folder has no horse rated on both surfaces";
}

TEST_F(ChartTest, TheCourseChartHasEveryDayOfTheCourseAndTheAdjustedOnesBefore) {
    const base::DataFolder data(folder_.path());
    auto table = course::CDLOAD(data);
    ASSERT_TRUE(table);
    std::size_t turf = 0;
    std::size_t dirt = 0;
    course::CourseDataTable before;
    for (const course::CourseDataRow& row : table->rows()) {
        if (row.course() != U"TO") {
            continue;
        }
        turf += row.turf_standard() != 0 ? 1 : 0;
        dirt += row.dirt_standard() != 0 ? 1 : 0;
        // As if the adjustment had raised the first turf standard of the course.
        course::CourseDataRow old = row;
        if (before.row_count() == 0 && row.turf_standard() != 0) {
            old.set_turf_field(course::value_field_double(row.turf_standard() - 0.5));
        }
        ASSERT_TRUE(before.append(old));
    }
    ASSERT_GT(turf + dirt, 0u);

    QTest::mouseClick(button(U"DB管理"), Qt::LeftButton);
    ManagementWindow& management = desktop_->management_window();
    ASSERT_NE(management.chart_button(), nullptr);
    ChartWindow* window = management.open_course_chart(QStringLiteral("TO"));
    ASSERT_NE(window, nullptr);
    auto counts = point_counts(*window);
    EXPECT_EQ(counts.size(), 2u);  // no adjustment yet: nothing before it
    EXPECT_EQ(counts.at(QStringLiteral("芝")), static_cast<qsizetype>(turf));
    EXPECT_EQ(counts.at(QStringLiteral("ダ")), static_cast<qsizetype>(dirt));

    std::filesystem::create_directories(course::before_adjustment_path(data).parent_path());
    ASSERT_TRUE(course::write_course_data(course::before_adjustment_path(data), before));
    window = management.open_course_chart(QStringLiteral("TO"));
    ASSERT_NE(window, nullptr);
    counts = point_counts(*window);
    EXPECT_EQ(counts.at(QStringLiteral("芝")), static_cast<qsizetype>(turf));
    EXPECT_EQ(counts.at(QStringLiteral("芝 (時系調整前)")), 1);
    EXPECT_EQ(counts.count(QStringLiteral("ダ (時系調整前)")), 0u);
    EXPECT_TRUE(window->save_png(QString::fromStdString(
        (test_support::test_output_folder() / "chart_course.png").string())));
}

// However long the span of a chart, no two ticks of its date axis show the same label.
TEST(DateAxis, NoTwoTicksShowTheSameLabel) {
    constexpr qint64 kDay = 24LL * 3600 * 1000;
    const qint64 start = QDateTime(QDate(2025, 1, 31), QTime(12, 0)).toMSecsSinceEpoch();
    for (const qint64 days : {1, 3, 30, 40, 61, 62, 70, 95, 150, 400, 3000}) {
        const qint64 end = start + days * kDay;
        const QStringList labels = date_ticks(start, end).labels(start, end);
        EXPECT_GE(labels.size(), 2) << days;
        EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size())
            << days << " days: " << labels.join(QLatin1Char(' ')).toStdString();
    }
}

// A horse without a rated run gets a message, not an empty chart, and `--chart` fails.
TEST(HorseChartFile, AHorseWithoutRunsIsSaidSoAndDrawsNothing) {
    const test_support::TempFolder temp;
    const std::string record =
        "--------TESTHORSE   SIRE        DAM         DAMSIRE     "
        "0.0307***************Y07" +
        std::string(800, '?') + "\r\n";
    temp.write("UDATA.BAS", record);
    const base::DataFolder data(temp.path());
    const auto chart = horse_chart_data(data, U"TESTHORSE");
    ASSERT_FALSE(chart);
    EXPECT_EQ(chart.message(), U"TESTHORSE には指数のある成績がありません。");
    const QString out = QString::fromStdString((temp.path() / "chart.png").string());
    EXPECT_EQ(draw_chart_file(data, QStringLiteral("horse"), QStringLiteral("TESTHORSE"), out), 1);
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "chart.png"));
}

}  // namespace
}  // namespace turvane::gui::test
