/*
 * Implements the history and undo commands. history lists each entry of the folder's history with
 * its number, time and operation, any damage note, and one line per file change. undo parses
 * ENTRY, takes the folder's write lock and picks the given entry, or else the first one
 * read_history returns. It then plans the undo, runs undo_history inside a history operation named
 * for it, and prints the planned changes.
 */
#include "cli/task_history.hpp"

#include <optional>
#include <ostream>
#include <string>

#include "base/cp932.hpp"
#include "base/folder_history.hpp"
#include "cli/data_option.hpp"
#include "cli/folder_access.hpp"

namespace turvane::cli {

namespace {

// Accepts only one to six decimal digits, so stoi can neither overflow nor throw. "007" gives 7,
// while "1234567" or "-1" gives no number.
std::optional<int> entry_number(const std::string& text) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoi(text);
}

}  // namespace

int history_command(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const auto data = chosen_data_folder(arguments.value("--data"), err);
    if (!data) {
        return 2;
    }
    // history only reads, so it opens the folder without the write lock that undo takes.
    open_for_reading(*data, err);
    const auto entries = base::read_history(data->directory());
    if (entries.empty()) {
        out << "履歴はありません。\n";
        return 0;
    }
    for (const base::HistoryEntry& entry : entries) {
        out << entry.number << "  " << entry.when << "  " << base::to_utf8(entry.operation);
        if (!entry.damage.empty()) {
            out << "  （壊れています：" << base::to_utf8(entry.damage) << "）";
        }
        out << '\n';
        for (const base::HistoryFile& file : entry.files) {
            out << "    " << base::to_utf8(base::change_text(file.name, file.before, file.after))
                << '\n';
        }
    }
    return 0;
}

int undo_command(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    std::optional<int> number;
    // The number is parsed before the folder is chosen or locked, so a bad ENTRY exits 2 without
    // touching the folder.
    if (const auto entry = arguments.value("ENTRY")) {
        number = entry_number(*entry);
        if (!number) {
            err << "turvane-cli undo: 履歴の番号は数字で指定してください（" << *entry << "）。\n";
            return 2;
        }
    }
    const auto data = chosen_data_folder(arguments.value("--data"), err);
    if (!data) {
        return 2;
    }
    const auto lock = open_for_writing(*data, "turvane-cli undo", err);
    if (!lock) {
        return kFolderInUse;
    }
    const std::filesystem::path& folder = data->directory();
    // Without ENTRY, the first entry read_history returns is undone, and an empty history gives 1.
    if (!number) {
        const auto entries = base::read_history(folder);
        if (entries.empty()) {
            err << "turvane-cli undo: 履歴はありません。\n";
            return 1;
        }
        number = entries.front().number;
    }
    // The plan is taken before the undo, so the printed changes describe the files as they stood.
    // A plan failure gives 1 before anything is written.
    const auto plan = base::plan_undo(folder, *number);
    if (!plan) {
        err << "turvane-cli undo: " << base::to_utf8(plan.message()) << '\n';
        return 1;
    }
    {
        const base::HistoryOperation operation(
            folder, U"turvane-cli undo " + base::from_utf8(std::to_string(*number)));
        if (auto undone = base::undo_history(folder, *number); !undone) {
            err << "turvane-cli undo: " << base::to_utf8(undone.message()) << '\n';
            return 1;
        }
    }
    out << "履歴 " << *number << " から後の変更を元に戻しました。\n";
    for (const base::UndoChange& change : *plan) {
        out << "    "
            << base::to_utf8(base::change_text(change.name, change.lines_now, change.lines_back))
            << '\n';
    }
    return 0;
}

}  // namespace turvane::cli
