// The scorecard window, opened from the database management window: the scorecard of the scored
// races (all of them, or per group as chosen) and a chart of the rolling 100-race shares of the
// top pick's wins and of winners in the top three, the program's order against the favourite's.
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
    QComboBox* grouping() const { return grouping_; }

  private:
    void show_scores();

    base::DataFolder data_;
    std::vector<scorecard::RaceScore> scores_;
    QComboBox* grouping_ = nullptr;
    QLabel* status_ = nullptr;
    QPlainTextEdit* table_ = nullptr;
    QChartView* chart_ = nullptr;
};

}  // namespace turvane::gui
