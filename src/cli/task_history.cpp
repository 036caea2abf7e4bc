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

struct Arguments {
    std::optional<std::string> data;
    std::optional<std::string> entry;
};

std::optional<Arguments> parse(const char* command, int argc, char** argv, bool takes_entry,
                               std::ostream& err) {
    Arguments arguments;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data" && i + 1 < argc) {
            arguments.data = argv[++i];
        } else if (takes_entry && arg.rfind("--", 0) != 0 && !arguments.entry) {
            arguments.entry = arg;
        } else {
            err << "turvane-cli " << command << ": unexpected argument " << arg << '\n';
            err << "usage: turvane-cli\n" << kHistoryUsage;
            return std::nullopt;
        }
    }
    return arguments;
}

std::optional<int> entry_number(const std::string& text) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoi(text);
}

}  // namespace

int history_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    const auto arguments = parse("history", argc, argv, false, err);
    if (!arguments) {
        return 2;
    }
    const auto data = chosen_data_folder(arguments->data, err);
    if (!data) {
        return 2;
    }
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

int undo_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    const auto arguments = parse("undo", argc, argv, true, err);
    if (!arguments) {
        return 2;
    }
    std::optional<int> number;
    if (arguments->entry) {
        number = entry_number(*arguments->entry);
        if (!number) {
            err << "turvane-cli undo: 履歴の番号は数字で指定してください（" << *arguments->entry
                << "）。\n";
            return 2;
        }
    }
    const auto data = chosen_data_folder(arguments->data, err);
    if (!data) {
        return 2;
    }
    const auto lock = open_for_writing(*data, "turvane-cli undo", err);
    if (!lock) {
        return kFolderInUse;
    }
    const std::filesystem::path& folder = data->directory();
    if (!number) {
        const auto entries = base::read_history(folder);
        if (entries.empty()) {
            err << "turvane-cli undo: 履歴はありません。\n";
            return 1;
        }
        number = entries.front().number;
    }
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
