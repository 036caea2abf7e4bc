// The scorecard window opened from the database management window: the scorecard of the scores
// in the data folder, per group when chosen, and the rolling chart of the program against the
// favourite.
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QScatterSeries>

#include "desktop_fixture.hpp"
#include "gui/scorecard_window.hpp"
#include "opinion/runner_features.hpp"
#include "scorecard/prediction_file.hpp"

namespace turvane::gui::test {
namespace {

using screen::WindowId;

// Builds one scored day: race courses alternate NI for odd races and FK for even ones. The
// program's first flag is set for races 1 to won, and the favourite's only for race 1. For
// example, day_scores(d, 12, 3) gives the program 3 wins and the favourite 1.
std::vector<scorecard::RaceScore> day_scores(const char32_t* date, int races, int won) {
    std::vector<scorecard::RaceScore> scores;
    for (int r = 1; r <= races; ++r) {
        scorecard::RaceScore s;
        s.date = date;
        s.course = r % 2 == 0 ? U"FK" : U"NI";
        s.race_no = r;
        s.surface = U"/";
        s.distance = U"17";
        s.race_class = U"OP";
        s.field_size = 12;
        s.program = {r <= won, true, 0.5};
        s.favourite = {r == 1, true, 0.6};
        scores.push_back(s);
    }
    return scores;
}

TEST_F(DesktopTest, TheScorecardWindowOpensFromTheManagementWindow) {
    open_on("basic");
    const base::DataFolder data(folder_.path());
    // Two days of 12 races with 3 and 9 program wins: 12 of 24 overall, which is the 50.0%
    // expected below.
    ASSERT_TRUE(scorecard::write_scores(data, U"091212", day_scores(U"20091212", 12, 3)));
    ASSERT_TRUE(scorecard::write_scores(data, U"091213", day_scores(U"20091213", 12, 9)));

    QTest::mouseClick(button(U"DB管理"), Qt::LeftButton);
    ManagementWindow& management = desktop_->management_window();
    ASSERT_NE(management.scorecard_button(), nullptr);
    QTest::mouseClick(management.scorecard_button(), Qt::LeftButton);
    ScorecardWindow* window = management.scorecard_window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(eventually([&] { return window->isVisible(); }));
    EXPECT_TRUE(management.isVisible());

    const QString table = window->table()->toPlainText();
    EXPECT_TRUE(table.startsWith(QStringLiteral("全体: 24レース"))) << table.toStdString();
    EXPECT_TRUE(table.contains(QStringLiteral("50.0% ["))) << table.toStdString();  // 12 of 24

    // Series 0 is the program's rolling win rate and ends at 12/24 = 50%. Series 2 ends at the
    // favourite's 2 wins of 24, one for each race 1, about 8.33%.
    const QList<QAbstractSeries*> series = window->chart()->chart()->series();
    ASSERT_EQ(series.size(), 4);
    auto* won = qobject_cast<QLineSeries*>(series[0]);
    ASSERT_NE(won, nullptr);
    ASSERT_EQ(won->count(), 24);
    EXPECT_DOUBLE_EQ(won->at(23).y(), 50.0);
    EXPECT_DOUBLE_EQ(qobject_cast<QLineSeries*>(series[2])->at(23).y(), 100.0 * 2 / 24);
    // Four lines, four hues far apart: no two blues or two reds to tell apart.
    for (int i = 0; i < series.size(); ++i) {
        for (int j = i + 1; j < series.size(); ++j) {
            const int a = qobject_cast<QLineSeries*>(series[i])->pen().color().hslHue();
            const int b = qobject_cast<QLineSeries*>(series[j])->pen().color().hslHue();
            // Hue distance is taken around the colour circle, so hues of 350 and 10 are 20 apart,
            // not 340.
            const int apart = std::abs(a - b);
            EXPECT_GE(std::min(apart, 360 - apart), 60) << i << " and " << j;
        }
    }

    // Grouped by course, FK holds the even races of both days: 6 + 6 = 12.
    window->grouping()->setCurrentIndex(1);  // by course
    EXPECT_TRUE(window->table()->toPlainText().contains(QStringLiteral("\nFK: 12レース")));

    // New scores are read when the button opens the window again.
    ASSERT_TRUE(scorecard::write_scores(data, U"091219", day_scores(U"20091219", 6, 6)));
    // A second click reuses the same window but rereads the folder: 24 + 6 = 30 points.
    QTest::mouseClick(management.scorecard_button(), Qt::LeftButton);
    EXPECT_EQ(management.scorecard_window(), window);
    EXPECT_EQ(qobject_cast<QLineSeries*>(window->chart()->chart()->series()[0])->count(), 30);
}

TEST_F(DesktopTest, TheCalibrationChartPutsTheRecordedChancesAgainstTheWinners) {
    open_on("basic");
    const base::DataFolder data(folder_.path());
    // Two races of four runners at 40, 25, 20 and 15 %: the favourite of the second opinion won
    // the first, the 15 % runner the second.
    std::vector<scorecard::RaceScore> scores = day_scores(U"20091212", 2, 1);
    // Each race gets a four-runner prediction with chances of 40, 25, 20 and 15 %. Runner 1 wins
    // race 1 and runner 4 wins race 2.
    for (int race = 1; race <= 2; ++race) {
        scorecard::RacePrediction p{U"0912.12", scores[static_cast<std::size_t>(race - 1)].course,
                                    race,       U"/",
                                    U"17",      U"OP",
                                    U"2",       U"2",
                                    U"2",       {}};
        const double chances[] = {0.40, 0.25, 0.20, 0.15};
        for (int n = 1; n <= 4; ++n) {
            // The feature vector only needs the expected length; its values do not enter the
            // chart.
            p.runners.push_back({n, n, U"ウマ", U" 1 44 1", true, n,
                                 chances[static_cast<std::size_t>(n - 1)],
                                 std::vector<double>(opinion::kFeatureCount, 0.0)});
        }
        ASSERT_TRUE(scorecard::record_prediction(data, p));
        scores[static_cast<std::size_t>(race - 1)].winners = {race == 1 ? 1 : 4};
    }
    ASSERT_TRUE(scorecard::write_scores(data, U"091212", scores));

    QTest::mouseClick(button(U"DB管理"), Qt::LeftButton);
    ManagementWindow& management = desktop_->management_window();
    QTest::mouseClick(management.scorecard_button(), Qt::LeftButton);
    ScorecardWindow* window = management.scorecard_window();
    ASSERT_NE(window, nullptr);
    QScatterSeries* observed = nullptr;
    // The first scatter series of the chart is taken as the observed win rates; the other series
    // are skipped.
    for (QAbstractSeries* series : window->calibration_chart()->chart()->series()) {
        observed = observed ? observed : qobject_cast<QScatterSeries*>(series);
    }
    ASSERT_NE(observed, nullptr);
    // The bands 15-20 %, 20-30 % and 30 % up hold runners: 1 of 2 won, 0 of 4, 1 of 2.
    ASSERT_EQ(observed->count(), 3);
    EXPECT_NEAR(observed->at(0).x(), 15.0, 1e-9);
    EXPECT_NEAR(observed->at(0).y(), 50.0, 1e-9);
    // Each point's x is the mean chance of its band's runners: (25 + 20 + 25 + 20) / 4 = 22.5.
    EXPECT_NEAR(observed->at(1).x(), 22.5, 1e-9);
    EXPECT_NEAR(observed->at(1).y(), 0.0, 1e-9);
    EXPECT_NEAR(observed->at(2).x(), 40.0, 1e-9);
}

}  // namespace
}  // namespace turvane::gui::test
