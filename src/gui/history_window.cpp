/*
 * Lists the data folder's history entries in a tree and lets the user undo back to one of them.
 * Each row keeps its entry number in its user data, so undo_chosen reads that number, asks
 * base::plan_undo what would change, shows the changes in a yes/no box whose default is いいえ, and
 * only then calls the undo callback given at construction. reload rebuilds the list from disk; it
 * runs at construction, on each show the program asks for, from the 更新 button and after every
 * undo.
 */
#include "gui/history_window.hpp"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/folder_history.hpp"
#include "gui/qt_text.hpp"
#include "gui/stand_in_fonts.hpp"

namespace turvane::gui {

namespace {

// Row data role in column 0 that carries the entry number, so undo does not depend on parsing the
// shown text.
constexpr int kNumberRole = Qt::UserRole;

QString utf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

HistoryWindow::HistoryWindow(base::DataFolder data, std::function<base::Outcome(int)> undo,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), data_(std::move(data)), undo_(std::move(undo)) {
    setWindowTitle(QStringLiteral("履歴"));
    auto* rows = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    undo_button_ = new QPushButton(QStringLiteral("元に戻す"), this);
    auto* reload_button = new QPushButton(QStringLiteral("更新"), this);
    status_ = new QLabel(this);
    for (QWidget* widget : {static_cast<QWidget*>(undo_button_),
                            static_cast<QWidget*>(reload_button), static_cast<QWidget*>(status_)}) {
        widget->setFont(control_font());
    }
    top->addWidget(undo_button_);
    top->addWidget(reload_button);
    top->addWidget(status_, 1);
    rows->addLayout(top);

    entries_ = new QTreeWidget(this);
    entries_->setColumnCount(4);
    entries_->setHeaderLabels({QStringLiteral("番号"), QStringLiteral("日時"),
                               QStringLiteral("操作"), QStringLiteral("ファイル（件数 前 → 後）")});
    entries_->setFont(monospaced_font(10.0));
    entries_->setRootIsDecorated(false);
    entries_->setAlternatingRowColors(true);
    entries_->setSelectionMode(QAbstractItemView::SingleSelection);
    rows->addWidget(entries_, 1);

    connect(undo_button_, &QPushButton::clicked, this, [this] { undo_chosen(); });
    connect(reload_button, &QPushButton::clicked, this, [this] { reload(); });
    resize(900, 520);
    reload();
}

void HistoryWindow::reload() {
    // Clearing first means each reload shows exactly what read_history returns now, with no rows
    // left from an earlier read.
    entries_->clear();
    const std::vector<base::HistoryEntry> history = base::read_history(data_.directory());
    for (const base::HistoryEntry& entry : history) {
        QStringList files;
        for (const base::HistoryFile& file : entry.files) {
            files << to_qstring(base::change_text(file.name, file.before, file.after));
        }
        // A damaged entry is still listed, with its damage text as one more line in the files
        // column.
        if (!entry.damage.empty()) {
            files << QStringLiteral("（壊れています：%1）").arg(to_qstring(entry.damage));
        }
        auto* item = new QTreeWidgetItem(
            entries_, {QString::number(entry.number), utf8(entry.when), to_qstring(entry.operation),
                       files.join(QLatin1Char('\n'))});
        item->setData(0, kNumberRole, entry.number);
    }
    // The files column is not fitted to its contents, since its multi-line text would make it as
    // wide as its longest line.
    for (int column = 0; column < 3; ++column) {
        entries_->resizeColumnToContents(column);
    }
    // Selects the first row so 元に戻す has a target straight away; with no current item undo_chosen
    // returns without asking anything.
    if (entries_->topLevelItemCount() > 0) {
        entries_->setCurrentItem(entries_->topLevelItem(0));
    }
    undo_button_->setEnabled(!history.empty());
    status_->setText(history.empty() ? QStringLiteral("履歴はありません。") : QString());
}

void HistoryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; only
    // shows the program asks for reload, and with it reset the status line.
    if (!event->spontaneous()) {
        reload();
    }
}

void HistoryWindow::undo_chosen() {
    const QTreeWidgetItem* chosen = entries_->currentItem();
    if (chosen == nullptr) {
        return;
    }
    const int number = chosen->data(0, kNumberRole).toInt();
    const auto plan = base::plan_undo(data_.directory(), number);
    // A plan that cannot be made is reported in the status line; nothing is asked and nothing is
    // undone.
    if (!plan) {
        status_->setText(to_qstring(plan.message()));
        return;
    }
    QStringList changes;
    for (const base::UndoChange& change : *plan) {
        changes << to_qstring(base::change_text(change.name, change.lines_now, change.lines_back));
    }
    const QString question =
        QStringLiteral("履歴 %1（%2）とそれより後の変更を元に戻します。\n\n%3\n\nよろしいですか？")
            .arg(number)
            .arg(chosen->text(2), changes.join(QLatin1Char('\n')));
    QMessageBox confirmation(QMessageBox::Question, QStringLiteral("元に戻す"), question,
                             QMessageBox::Yes | QMessageBox::No, this);
    confirmation.button(QMessageBox::Yes)->setText(QStringLiteral("はい"));
    confirmation.button(QMessageBox::No)->setText(QStringLiteral("いいえ"));
    // いいえ is the default button, so pressing Enter in the box does not undo.
    confirmation.setDefaultButton(QMessageBox::No);
    if (confirmation.exec() != QMessageBox::Yes) {
        return;
    }
    const base::Outcome undone = undo_(number);
    // The list is read again before the status is set, because reload itself resets the status
    // text and would wipe the result message.
    reload();
    status_->setText(undone ? QStringLiteral("履歴 %1 から後の変更を元に戻しました。").arg(number)
                            : to_qstring(undone.message()));
}

}  // namespace turvane::gui
