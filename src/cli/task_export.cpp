#include "cli/task_export.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "base/clock.hpp"
#include "base/csv_table.hpp"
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
#include "shell/events.hpp"

namespace turvane::cli {

namespace {

using base::CsvTable;
using base::Result;
using base::Text;

const std::vector<std::string> kKinds = {"horses", "runs", "course-data", "notebook", "prediction"};
const std::vector<std::string> kValueOptions = {
    "--data", "--out", "--date", "--course", "--race", "--going", "--front", "--closer", "--today"};

struct Arguments {
    std::string kind;
    std::map<std::string, std::string> values;

    std::optional<std::string> option(const std::string& name) const {
        const auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
};

std::optional<Arguments> parse(int argc, char** argv, std::ostream& err) {
    Arguments arguments;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool known =
            std::find(kValueOptions.begin(), kValueOptions.end(), arg) != kValueOptions.end();
        if (known && i + 1 < argc) {
            arguments.values[arg] = argv[++i];
        } else if (arg.rfind("--", 0) != 0 && arguments.kind.empty()) {
            arguments.kind = arg;
        } else {
            err << "turvane-cli export: unexpected argument " << arg << '\n';
            return std::nullopt;
        }
    }
    if (std::find(kKinds.begin(), kKinds.end(), arguments.kind) == kKinds.end()) {
        err << "turvane-cli export: 出力の種類が違います（" << arguments.kind
            << "）。horses, runs, course-data, notebook, prediction のどれかを指定してください。\n";
        return std::nullopt;
    }
    if (arguments.kind == "prediction") {
        for (const char* required : {"--date", "--course", "--race"}) {
            if (!arguments.option(required)) {
                err << "turvane-cli export prediction: " << required << " is required\n";
                return std::nullopt;
            }
        }
    }
    return arguments;
}

// The lookup reads, the analysis asks nothing: a prompt would mean it went further.
class NoPrompts final : public screen::PromptSource {
  public:
    screen::PromptAnswer ask(const screen::PromptRequest&) override { return Text(); }
};

// The race analysed as the main screen's boxes and R would, stopping before the prediction is
// recorded and the follow-up menu asks.
Result<CsvTable> prediction_table(const base::DataFolder& data, const Arguments& arguments,
                                  const base::Clock& clock) {
    NoPrompts prompts;
    screen::NullEventLog log;
    screen::RecordingPrinterSink printer;
    app::Program program(app::Services{
        .data = data, .clock = &clock, .prompts = &prompts, .printer = &printer, .log = &log});
    const auto set = [&](const char32_t* box, const std::string& text) {
        shell::change_text(program, screen::WindowId::Form1, box, base::from_utf8(text));
    };
    shell::start(program);
    set(U"Text1", *arguments.option("--date"));
    set(U"Text2", *arguments.option("--course"));
    program.settings.card_line_count = static_cast<float>(race::race_card_record_count(data));
    set(U"Text3", arguments.option("--going").value_or("2"));
    if (const auto front = arguments.option("--front")) {
        set(U"Text5", *front);
    }
    if (const auto closer = arguments.option("--closer")) {
        set(U"Text6", *closer);
    }
    set(U"Text4", *arguments.option("--race"));
    auto analysis = race::prepare_analysis(program);
    if (!analysis) {
        return base::Failure{analysis.message().empty() ? Text(U"レース番号が違います。")
                                                        : analysis.message()};
    }
    const bool dirt = program.settings.surface_symbol == U"/";
    return race::prediction_csv(program.settings, dirt,
                                race::prediction_rows(program, *analysis, dirt));
}

Result<CsvTable> folder_table(const base::DataFolder& data, const Arguments& arguments,
                              const base::Clock& clock) {
    const std::string& kind = arguments.kind;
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
        if (!lines) {
            return base::Failure{lines.message()};
        }
        return notebook::notebook_csv(*lines);
    }
    return prediction_table(data, arguments, clock);
}

}  // namespace

int export_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    const auto arguments = parse(argc, argv, err);
    if (!arguments) {
        err << "usage: turvane-cli\n" << kExportUsage;
        return 2;
    }
    std::unique_ptr<base::Clock> clock = std::make_unique<base::SystemClock>();
    if (const auto today = arguments->option("--today")) {
        const auto date = base::parse_iso_date(*today);
        if (!date) {
            err << "turvane-cli export: --today takes a date as YYYY-MM-DD\n";
            return 2;
        }
        clock = std::make_unique<base::FixedClock>(*date);
    }
    const auto folder = chosen_data_folder(arguments->option("--data"), err);
    if (!folder) {
        return 2;
    }
    open_for_reading(*folder);
    const auto table = folder_table(*folder, *arguments, *clock);
    if (!table) {
        err << terminal_text(table.message()) << '\n';
        return 1;
    }
    const std::string bytes = base::csv_bytes(*table);
    if (const auto path = arguments->option("--out")) {
        if (const base::Outcome written = base::write_bytes_atomic(*path, bytes); !written) {
            err << terminal_text(written.message()) << '\n';
            return 1;
        }
        return 0;
    }
    out << bytes;
    return 0;
}

}  // namespace turvane::cli
