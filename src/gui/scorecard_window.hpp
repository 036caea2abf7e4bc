// The scorecard window, opened from the database management window: the scorecard of the scored
// races (all of them, or per group as chosen) and a chart of the rolling 100-race shares of the
// top pick's wins and of winners in the top three, the program's order against the favourite's;
// beside it the second opinion's calibration chart, its recorded win chances in bands against how
// often their runners won; and the button that fits the second opinion on the folder's races.
// It reads DATA/predictions/ when it opens and on 更新.
#pragma once

#include <QWidget>

#include "base/data_folder.hpp"
#include "scorecard/scorecard.hpp"

class QChartView;
class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace turvane::gui {

class ScorecardWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit ScorecardWindow(base::DataFolder data, QWidget* parent = nullptr);

    // Reads the scores again and shows them.
    void reload();

    QPlainTextEdit* table() const { return table_; }
    QChartView* chart() const { return chart_; }
    QChartView* calibration_chart() const { return calibration_; }
    // Fits the second opinion on the folder's races and shows the outcome.
    void fit_second_opinion();
    QComboBox* grouping() const { return grouping_; }

  private:
    void show_scores();
    void show_calibration();

    base::DataFolder data_;
    std::vector<scorecard::RaceScore> scores_;
    QComboBox* grouping_ = nullptr;
    QLabel* status_ = nullptr;
    QPlainTextEdit* table_ = nullptr;
    QChartView* chart_ = nullptr;
    QChartView* calibration_ = nullptr;
};

}  // namespace turvane::gui
