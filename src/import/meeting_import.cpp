#include "import/meeting_import.hpp"

#include <string>
#include <vector>

#include "app/main_screen.hpp"
#include "base/text_file.hpp"
#include "horsedb/code_tables.hpp"
#include "import/import_steps.hpp"
#include "import/race_card_files.hpp"
#include "screen/window_clean.hpp"

namespace turvane::import {

namespace {

using base::Text;
using base::TextView;
using screen::Tab;

constexpr char32_t kCheckRaceList[] = U"QELのden1ファイルを確かめて、やり直してください。";
constexpr char32_t kCheckRunnerList[] = U"QELのden2ファイルを確かめて、やり直してください。";

Text decimal(std::size_t n) {
    return base::from_utf8(std::to_string(n));
}

// The races of the chosen course, in file order, with the course's name.
struct CourseRaces {
    std::vector<RaceListLine> races;
    Text course_name;
};

// The races of the course, or the status line of a race list the import cannot take.
base::Result<CourseRaces> course_races(std::string_view file, ProviderKind kind,
                                       TextView course_code) {
    CourseRaces found;
    for (RaceListLine& race : read_race_list(file, kind)) {
        const horsedb::CourseMapping course = horsedb::JOCODE(race.course);
        if (course.code != course_code) {
            continue;
        }
        if (found.races.size() == kMaxCourseRaces) {
            return base::Failure{screen::two_line_status(
                U"その競馬場のレース数が" + decimal(kMaxCourseRaces) + U"を超えています。",
                kCheckRaceList)};
        }
        // Every race of the card is turf, dirt or a jump race; any other surface would leave the
        // analysis a race it cannot rate.
        if (race.jump_flag != U"1" && race.surface != U"0" && race.surface != U"1") {
            return base::Failure{screen::two_line_status(U"第" + race.race_no +
                                                             U"Ｒの芝・ダートの区分（" +
                                                             race.surface + U"）が読み取れません。",
                                                         kCheckRaceList)};
        }
        if (course.name) {
            found.course_name = *course.name;
        }
        found.races.push_back(std::move(race));
    }
    return found;
}

// The DENMA.BAS records of the course, or the status line of a runner list the import cannot
// take. `line_count` is every line of the file, all courses together.
struct CourseRunners {
    std::vector<Text> records;
    std::size_t line_count = 0;
};

base::Result<CourseRunners> course_runners(std::string_view file, ProviderKind kind,
                                           TextView course_code) {
    CourseRunners found;
    found.line_count = base::split_lines(file).size();
    if (found.line_count > kMaxRunnerListLines) {
        return base::Failure{screen::two_line_status(
            U"出走馬ファイルの行数が" + decimal(kMaxRunnerListLines) + U"を超えています。",
            kCheckRunnerList)};
    }
    for (const RunnerListLine& runner : read_runner_list(file, kind)) {
        if (horsedb::JOCODE(runner.course).code != course_code) {
            continue;
        }
        found.records.push_back(race_card_record(runner, course_code));
    }
    return found;
}

// "第01Ｒ  ..." : the race's line of the listing.
void print_race(screen::TextSurface& surface, const RaceListLine& race, ProviderKind kind) {
    surface.print({Tab{20},
                   U"第",
                   race.race_no,
                   U"Ｒ",
                   Tab{30},
                   race.race_name,
                   Tab{50},
                   horsedb::race_card_class(race.grade, race.class_field),
                   Tab{60},
                   horsedb::weight_terms_text(race.weight_terms),
                   Tab{70},
                   horsedb::surface_symbol(race.jump_flag, race.surface),
                   U" ",
                   race.distance,
                   U"00M",
                   U" ",
                   horsedb::course_loop_text(race.course_loop),
                   horsedb::rail_setting_text(race.rail),
                   Tab{86},
                   race.runners,
                   kind == ProviderKind::qd2 ? U"出走頭数" : U"頭"});
}

base::Outcome write_file(const app::Program& program, std::string_view name,
                         const std::string& bytes) {
    return base::write_bytes_atomic(program.data().path_of(name), bytes);
}

constexpr char32_t kSetTheFiles[] =
    U"QELのden1,den2ファイルを \\TURVA にセットして、やり直してください。";

// What `read` makes of a provider file of the day for the chosen course (its races, its
// runners), or the status line of a file missing or refused.
template <class Read>
auto read_course_file(const app::Program& program, ProviderFile file, ProviderKind kind,
                      const char32_t* missing, Read read) -> decltype(read("", kind, U"")) {
    const auto bytes = read_provider_file(program, file, kind);
    if (!bytes) {
        return base::Failure{
            screen::two_line_status(missing, program.data().in_message(kSetTheFiles))};
    }
    return read(*bytes, kind, program.settings.course_code);
}

// No race of the day is run at the chosen course: the race list of the day is emptied and the
// user asked for another course.
void no_races_at_the_course(app::Program& program, ProviderKind kind) {
    app::Form1& form = program.form1;
    screen::CLEAN(form.surface);
    form.surface.print({});
    form.surface.print({});
    if (auto done = write_file(program, kRaceNameFileName, ""); !done) {
        form.status.set(done.message());
        return;
    }
    form.status.set(kind == ProviderKind::qd2
                        ? U"その競馬場のデータはありません。正しい場名を入力してください"
                        : U"その競馬場のデータはありません。正しい場名を入力してください。");
    app::set_focus(program, U"Text2");
}

// The day's races listed on the surface under the date and the course, the date box set to the
// meeting's date.
void show_course_races(app::Program& program, const CourseRaces& races,
                       const CourseRunners& runners, ProviderKind kind) {
    app::Form1& form = program.form1;
    screen::CLEAN(form.surface);
    form.surface.print({});
    form.surface.print({});
    bool first = true;
    for (const RaceListLine& race : races.races) {
        const TextView date = race.race_date;
        app::set_box_text(program, U"Text1", base::mid(date, 3, 4) + U"." + base::mid(date, 7, 2));
        if (first) {
            form.surface.print(
                {Tab{10}, date_in_words(date), U"   ", races.course_name, U"競馬場"});
            form.surface.print({});
            first = false;
        }
        print_race(form.surface, race, kind);
    }
    form.surface.print({});
    if (kind == ProviderKind::qd3) {
        for (std::size_t i = 0; i < runners.records.size(); ++i) {
            form.surface.print({});
        }
    }
}

// RACENAME.BAS and DENMA.BAS of the course, replaced together so that the race list and the
// runners always come from one meeting.
base::Outcome write_race_card_files(const app::Program& program, const CourseRaces& races,
                                    const CourseRunners& runners) {
    std::vector<Text> race_lines;
    for (const RaceListLine& race : races.races) {
        race_lines.push_back(race_name_line(race, program.settings.course_code));
    }
    base::FolderCommit commit(program.data().directory());
    // commit() gives the first failure of the stages.
    static_cast<void>(
        commit.stage(program.data().path_of(kRaceNameFileName), race_name_file_bytes(race_lines)));
    static_cast<void>(commit.stage(program.data().path_of(kRaceCardFileName),
                                   race_card_file_bytes(runners.records)));
    return commit.commit();
}

// The day's settings for the analysis, and the focus on the race number box.
void tell_meeting_loaded(app::Program& program, const CourseRunners& runners) {
    program.settings.card_line_count = static_cast<float>(runners.line_count);
    program.form1.status.set(U"本日の開催データを読み込みました。 ");
    app::set_box_text(program, U"Text3", U"2");
    app::set_box_text(program, U"Text5", U"2");
    app::set_box_text(program, U"Text6", U"2");
    app::set_focus(program, U"Text4");
}

}  // namespace

void DEN_LOAD_click(app::Program& program) {
    app::Form1& form = program.form1;
    hide_opening_picture(program);
    if (form.controls.at(U"Text2").text.empty()) {
        form.status.set(U"競馬場名を入力して、やり直してください。");
        app::set_focus(program, U"Text2");
        return;
    }
    const auto kind = provider_kind(program);
    if (!kind) {
        form.status.set(no_provider_kind_status(program));
        return;
    }
    const auto races = read_course_file(program, ProviderFile::race_list, *kind,
                                        U"出走馬ファイルが見つかりません。", course_races);
    if (!races) {
        form.status.set(races.message());
        return;
    }
    if (races->races.empty()) {
        no_races_at_the_course(program, *kind);
        return;
    }
    const auto runners =
        read_course_file(program, ProviderFile::runner_list, *kind,
                         U"出走馬ファイル（den2）が見つかりません。", course_runners);
    if (!runners) {
        form.status.set(runners.message());
        return;
    }
    show_course_races(program, *races, *runners, *kind);
    if (auto done = write_race_card_files(program, *races, *runners); !done) {
        form.status.set(done.message());
        return;
    }
    tell_meeting_loaded(program, *runners);
}

}  // namespace turvane::import
