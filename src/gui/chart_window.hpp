// The charts of Turvane's own: a horse's run indices by date (turf and dirt apart, the overall
// index as a line, the race as each point's tooltip) and a course's standards over time (both
// surfaces, the days the time-series adjustment corrected with their value before it). Each
// shows in a window with a button that saves it as PNG; `turvane --chart` draws the same chart
// straight to a file.
#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>

#include "base/data_folder.hpp"
#include "base/result.hpp"
#include "course/standard_chart_data.hpp"
#include "horsedb/index_chart_data.hpp"

class QChart;
class QChartView;
class QPushButton;

namespace turvane::gui {

// The ticks of a date axis from low to high (milliseconds since the epoch): their number and
// format, chosen so that no two ticks show the same label.
struct DateTicks {
    int count = 2;
    QString format;
    QStringList labels(qint64 low_ms, qint64 high_ms) const;
};
DateTicks date_ticks(qint64 low_ms, qint64 high_ms);

QChart* index_chart(const horsedb::IndexChartData& data);
QChart* standard_chart(const course::StandardChartData& data);

// The chart of the first horse of UDATA.BAS whose name begins with `name` (hiragana taken as
// katakana), or the message why there is none.
base::Result<horsedb::IndexChartData> horse_chart_data(const base::DataFolder& data,
                                                       base::TextView name);
// The chart of the course `course` ("TO") from CD01.BAS and the adjustment's copy.
base::Result<course::StandardChartData> course_chart_data(const base::DataFolder& data,
                                                          base::TextView course);

class ChartWindow final : public QWidget {
    Q_OBJECT

  public:
    // `save_folder`: where the save dialog opens (the data folder).
    ChartWindow(const QString& title, QChart* chart, std::filesystem::path save_folder,
                QWidget* parent = nullptr);

    QChartView* view() const { return view_; }
    QPushButton* save_button() const { return save_button_; }
    // Saves the chart as drawn at its window's size; false when the file cannot be written.
    bool save_png(const QString& path);
    // The tooltip of the point near a place of the chart view (a run's race); empty when none
    // is within a few pixels.
    QString tip_at(QPoint viewport_position) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ask_and_save();

    std::filesystem::path save_folder_;
    QChartView* view_ = nullptr;
    QPushButton* save_button_ = nullptr;
};

// `turvane --chart horse NAME --out FILE.png` and `--chart course CC --out FILE.png`: draws the
// chart without showing a window. Returns the exit code (0, or 1 with the reason on stderr).
int draw_chart_file(const base::DataFolder& data, const QString& kind, const QString& subject,
                    const QString& out);

}  // namespace turvane::gui
