// The 履歴 window, opened from the database management window: the entries of the data folder's
// history, newest first, each with when, which operation and its files' records before and after;
// 元に戻す takes the folder back to before the chosen entry, after a confirmation that says which
// files go back to how many records.
#pragma once

#include <QWidget>
#include <functional>

#include "base/data_folder.hpp"
#include "base/result.hpp"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace turvane::gui {

class HistoryWindow final : public QWidget {
    Q_OBJECT

  public:
    // `undo` does the undo of an entry through the program, which reads its tables again.
    HistoryWindow(base::DataFolder data, std::function<base::Outcome(int)> undo,
                  QWidget* parent = nullptr);

    // Reads the history again and lists it.
    void reload();

    QTreeWidget* entries() const { return entries_; }
    QPushButton* undo_button() const { return undo_button_; }
    QLabel* status() const { return status_; }

  protected:
    // Opened again, the window shows the history as it is now, without the last message.
    void showEvent(QShowEvent* event) override;

  private:
    void undo_chosen();

    base::DataFolder data_;
    std::function<base::Outcome(int)> undo_;
    QTreeWidget* entries_ = nullptr;
    QPushButton* undo_button_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace turvane::gui
