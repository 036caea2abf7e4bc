/*
 * Runs the export command. It checks the kind and, for a prediction, the race options, then
 * chooses the clock and data folder and opens the folder for reading. It refuses an --out path
 * that would land on the data folder's files. It then builds one CsvTable and writes its bytes to
 * the --out file atomically, or to standard output. The horses, runs, course-data and notebook
 * kinds come from their module's CSV builder. The prediction drives a Program through start-up and
 * the main screen's text boxes, with a prompt source that answers nothing.
 */
#include "cli/task_export.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "base/clock.hpp"
#include "base/csv_table.hpp"
#include "base/folder_lock.hpp"
#include "base/path_text.hpp"
#include "base/text_file.hpp"
#include "cli/data_option.hpp"
#include "cli/folder_access.hpp"
#include "cli/terminal_text.hpp"
#include "course/course_data_csv.hpp"
#include "horsedb/horse_csv.hpp"
#include "notebook/notebook_csv.hpp"
#include "notebook/notebook_file.hpp"
#include "race/keibaplay.hpp"
#include "race/prediction_csv.hpp"
#include "race/second_opinion_view.hpp"
#include "shell/events.hpp"

namespace turvane::cli {

namespace {

using base::CsvTable;
using base::Result;
using base::Text;

// These are the accepted KIND values, and the refusal message lists the same five.
const std::vector<std::string> kKinds = {"horses", "runs", "course-data", "notebook", "prediction"};

// The kind and the race options it needs, checked; the exit code 2 after the message when they
// do not fit.
std::optional<int> refused(const Arguments& arguments, const std::string& kind, std::ostream& err) {
    // An unknown kind is refused with refuse's exit code, including the empty kind used when KIND
    // is absent.
    if (std::find(kKinds.begin(), kKinds.end(), kind) == kKinds.end()) {
        return arguments.refuse(err, "出力の種類が違います（" + kind +
                                         "）。horses, runs, course-data, notebook, prediction "
                                         "のどれかを指定してください。");
    }
    if (kind == "prediction") {
        // All three race options are required. Only the first missing one is named, since the loop
        // returns at it.
        for (const char* required : {"--date", "--course", "--race"}) {
            if (!arguments.value(required)) {
                return arguments.refuse(err, std::string("prediction needs ") + required);
            }
        }
    }
    return std::nullopt;
}

// The lookup reads, the analysis asks nothing: a prompt would mean it went further.
class NoPrompts final : public screen::PromptSource {
  public:
    // Answers every question with an empty text.
    screen::PromptAnswer ask(const screen::PromptRequest&) override { return Text(); }
};

// The race analysed as the main screen's boxes and R would, stopping before the prediction is
// recorded and the follow-up menu asks.
Result<CsvTable> prediction_table(const base::DataFolder& data, const Arguments& arguments,
                                  const base::Clock& clock, std::ostream& err) {
    // The program is wired to a null event log and a recording printer, so nothing from the screen
    // reaches the output streams.
    NoPrompts prompts;
    screen::NullEventLog log;
    screen::RecordingPrinterSink printer;
    app::Program program(app::Services{
        .data = data, .clock = &clock, .prompts = &prompts, .printer = &printer, .log = &log});
    // Feeds a box's text through the shell's change event on Form1, in the order of the calls
    // below.
    const auto set = [&](const char32_t* box, const std::string& text) {
        shell::change_text(program, screen::WindowId::Form1, box, base::from_utf8(text));
    };
    shell::start(program);
    set(U"Text1", *arguments.value("--date"));
    set(U"Text2", *arguments.value("--course"));
    // The card line count comes from the folder's race card records and is set before the going,
    // style and race boxes.
    program.settings.card_line_count = static_cast<float>(race::race_card_record_count(data));
    set(U"Text3", arguments.value("--going").value_or("2"));
    if (const auto front = arguments.value("--front")) {
        set(U"Text5", *front);
    }
    if (const auto closer = arguments.value("--closer")) {
        set(U"Text6", *closer);
    }
    set(U"Text4", *arguments.value("--race"));
    auto analysis = race::prepare_analysis(program);
    if (!analysis) {
        // A refusal with an empty message is reported as a wrong race number.
        return base::Failure{analysis.message().empty() ? Text(U"レース番号が違います。")
                                                        : analysis.message()};
    }
    // A surface symbol of "/" marks a dirt race, and the flag chooses the dirt form of the rows
    // and columns.
    const bool dirt = program.settings.surface_symbol == U"/";
    const auto rows = race::prediction_rows(program, *analysis, dirt);
    CsvTable csv = race::prediction_csv(program.settings, dirt, rows);
    // The second opinion's columns are appended to the table already built from the same rows.
    race::add_opinion_columns(csv, *analysis, rows);
    // A notebook refused on the way leaves the marks out: the user is told why.
    for (const Text& refusal : program.refused_files) {
        err << terminal_text(refusal) << '\n';
    }
    return csv;
}

// Dispatches on a kind that refused() has already checked, so anything other than the first four
// kinds is the prediction.
Result<CsvTable> folder_table(const base::DataFolder& data, const std::string& kind,
                              const Arguments& arguments, const base::Clock& clock,
                              std::ostream& err) {
    if (kind == "horses") {
        return horsedb::horses_csv(data);
    }
    if (kind == "runs") {
        return horsedb::runs_csv(data);
    }
    if (kind == "course-data") {
        return course::course_data_csv(data);
    }
    if (kind == "notebook") {
        auto lines = notebook::read_notebook(data);
        // A notebook that cannot be read passes its message on as the failure.
        if (!lines) {
            return base::Failure{lines.message()};
        }
        return notebook::notebook_csv(*lines);
    }
    return prediction_table(data, arguments, clock, err);
}

// Why `out` must not be written: a file of the data folder or of a folder below it (the history,
// the prediction log), reached by name or through a link, or a file of another data folder. The
// export is a CSV file for a spreadsheet and never replaces the database's own files.
std::optional<std::string> out_refusal(const std::filesystem::path& out,
                                       const std::filesystem::path& data) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Both paths are made absolute and resolved through the links that exist. A relative path, or
    // one through a link into the folder, is then compared by its real location. The errors of
    // every call land in the shared ec.
    const fs::path file = fs::weakly_canonical(fs::absolute(out, ec), ec);
    const fs::path folder = fs::weakly_canonical(fs::absolute(data, ec), ec);
    // mismatch walks the path elements. If the whole folder is a prefix of the file (folder /d,
    // file /d/hist/x.csv), left reaches folder.end() and the file lies inside it.
    const auto [left, right] =
        std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    if (left == folder.end()) {
        return "is in the data folder " + base::utf8_of(folder);
    }
    // A file outside the folder by name may still be the same file as one inside (a hard link).
    // Each entry at the folder's top level is compared with equivalent.
    if (fs::exists(file, ec)) {
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            std::error_code same_error;
            if (fs::equivalent(entry.path(), file, same_error)) {
                return "is the data folder's " + base::utf8_of(entry.path().filename());
            }
        }
    }
    // A lock file beside the target marks the target's folder as a data folder of its own.
    if (fs::exists(file.parent_path() / base::kLockFileName, ec)) {
        return "is in another data folder";
    }
    return std::nullopt;
}

}  // namespace

int export_command(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const std::string kind = arguments.value("KIND").value_or("");
    if (const auto code = refused(arguments, kind, err)) {
        return *code;
    }
    const auto chosen = chosen_clock_and_folder(arguments, err);
    if (!chosen) {
        return 2;
    }
    const base::DataFolder* folder = &chosen->folder;
    open_for_reading(*folder, err);
    if (const auto path = arguments.value("--out")) {
        // The path is checked before the table is built, so a refused path costs no lookup or
        // analysis.
        if (const auto refusal = out_refusal(base::path_from_utf8(*path), folder->directory())) {
            err << "turvane-cli export: --out " << *path << ' ' << *refusal
                << ": the export never writes over the database's files; name a file outside "
                   "the data folder\n";
            return kExitUsage;
        }
    }
    const auto table = folder_table(*folder, kind, arguments, *chosen->clock, err);
    if (!table) {
        err << terminal_text(table.message()) << '\n';
        return 1;
    }
    // The bytes are made once and serve either destination.
    const std::string bytes = base::csv_bytes(*table);
    if (const auto path = arguments.value("--out")) {
        // The file is written atomically, and a failed write prints its message and gives 1.
        if (const base::Outcome written =
                base::write_bytes_atomic(base::path_from_utf8(*path), bytes);
            !written) {
            err << terminal_text(written.message()) << '\n';
            return 1;
        }
        return 0;
    }
    out << bytes;
    return 0;
}

}  // namespace turvane::cli
