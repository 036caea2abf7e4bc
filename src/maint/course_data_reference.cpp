#include "maint/course_data_reference.hpp"

#include <optional>
#include <vector>

#include "app/prompting.hpp"
#include "course/course_data_period.hpp"
#include "maint/course_data_screens.hpp"
#include "screen/text_surface.hpp"

namespace turvane::maint {

using namespace course;

using app::Program;
using base::Text;
using base::TextView;
using screen::Tab;

namespace {

constexpr char32_t kNextTask[] = U"次の作業を選んでください。";
constexpr char32_t kBadPeriod[] =
    U"期間は YYMM,YYMM（例 0901,0903）または YYMM の形で入力してください。";
constexpr int kHeadLines = 7;     // empty lines above the extent of the file
constexpr int kListingLines = 9;  // empty lines above each page of the listing

// What the user chose for the listing.
struct ReferenceChoice {
    Period period;
    Text course;  // a course code, or "A" for all
    bool averaged = false;
    bool printing = false;
};

// The rows shown, and what the averaging gathered of them.
struct Listing {
    std::size_t shown = 0;
    std::size_t averaged_rows = 0;
    double turf_sum = 0;
    double dirt_sum = 0;
    std::vector<Text> averaged_dates;
};

bool answered(TextView answer, TextView choice) {
    return base::to_half_width(base::upper_case(base::trim(answer))) == choice;
}

// Nothing when the user ended at a prompt or typed a period that is not one; the latter is told on
// the status line.
std::optional<ReferenceChoice> ask_reference_choice(Program& program, bool& refused) {
    const Text period_answer = ask_course_screen(program, U"指定年月は  (****から,****まで)  ");
    if (period_answer.empty()) {
        return std::nullopt;
    }
    const std::optional<Period> period = read_period(period_answer);
    if (!period) {
        program.form4.status.set(kBadPeriod);
        refused = true;
        return std::nullopt;
    }
    ReferenceChoice choice{*period, Text(), period_is_averaged(*period), false};

    const Text course_answer = ask_course_screen(program, U"対象競馬場は (**  / すべて==> A)  ");
    if (course_answer.empty()) {
        return std::nullopt;
    }
    choice.course = base::upper_case(course_answer);
    if (choice.course == U"A") {
        choice.averaged = false;
    }

    const Text print_answer =
        ask_course_screen(program, U"印刷が必要　==>  P \r\n\r\n画面表示のみ　==> Enter");
    if (print_answer == U"P" || print_answer == U"p") {
        choice.printing = true;
        program.printer.printerFont(U"ＭＳ Ｐ明朝", 10);
        ask_course_screen(program, U"PRINTER のセットはOK ? (Y==> ENTER) ");
    }
    return choice;
}

// Date, course and the two standards, as both the screen and the printer list a row.
Text row_listing(const CourseDataRow& row) {
    return row.date() + U"  " + row.course() + U"  ｼﾊﾞ  " + row.turf_field() + U"  ﾀﾞｰﾄ  " +
           row.dirt_field();
}

// The row's position in the file, its number ending in column 5.
int number_column(std::size_t i) {
    return i <= 9 ? 4 : i <= 99 ? 3 : 2;
}

Listing list_rows(Program& program, const CourseDataTable& table, const ReferenceChoice& choice) {
    Listing listing;
    new_management_page(program, kListingLines);
    const std::size_t count = table.row_count();
    for (std::size_t i = 1; i <= count; ++i) {
        const CourseDataRow& row = table.row(i);
        if (!choice.period.holds(row) || (choice.course != U"A" && choice.course != row.course())) {
            continue;
        }
        const double turf = row.turf_standard();
        const double dirt = row.dirt_standard();
        if (choice.averaged && turf > 0 && dirt > 0) {
            listing.turf_sum += turf;
            listing.dirt_sum += dirt;
            ++listing.averaged_rows;
            listing.averaged_dates.push_back(row.date());
        }
        const Text number = base::signed_text_double(static_cast<double>(i));
        if (choice.printing) {
            program.printer.printerPrint({number + U"  " + row_listing(row)});
        }
        ++listing.shown;
        program.form4.surface.print({Tab{number_column(i)}, number + U"    " + row_listing(row)});
        if (listing.shown % kReferenceRowsPerPage == 0 && i != count) {
            app::next_page(program, kCourseDataPromptTitle, kCourseScreenPromptDx,
                           kCourseScreenPromptDy);
            new_management_page(program, kListingLines);
        }
    }
    return listing;
}

// The averages under the listing; nothing, and a note saying so, when no listed row had both
// standards to average.
std::optional<StandardAverages> show_averages(Program& program, const Listing& listing) {
    screen::TextSurface& surface = program.form4.surface;
    surface.print({});
    if (listing.averaged_rows == 0) {
        surface.print({U"    平均できるデータがないため、振幅調整はできません"});
        return std::nullopt;
    }
    const auto rows = static_cast<double>(listing.averaged_rows);
    const StandardAverages averages{listing.turf_sum / rows, listing.dirt_sum / rows};
    surface.print({U"          平均       ｼﾊﾞ  " +
                   base::left(base::signed_text_double(averages.turf), 6) + U"  ﾀﾞｰﾄ  " +
                   base::left(base::signed_text_double(averages.dirt), 6)});
    return averages;
}

// The amplitude adjustment and the recomputation after it, each declined by the answer 0 or by
// キャンセル (Enter is yes); false when registering or recomputing was refused.
bool offer_adjustment(Program& program, CourseDataTable& table, const Listing& listing,
                      const StandardAverages& averages, const Recomputation& NORYOKU) {
    const auto agreed = [&program](TextView question) {
        const Text answer = ask_course_screen(program, question, kCourseScreenLatePromptDy);
        return !app::cancelled(program) && !answered(answer, U"0");
    };
    if (!agreed(U"振幅調整しますか？ (Y==>ENTER　　N==> 0) ?")) {
        return true;
    }
    damp_towards_averages(table, listing.averaged_dates, averages);
    if (!register_course_data(program, table)) {
        return false;
    }
    if (!agreed(U"能力指数の再計算をしますか？ (Y==>ENTER　　N==> 0) ?")) {
        return true;
    }
    return recompute_after_adjustment(program, NORYOKU);
}

// Everything after the load; false when the status line holds a refusal that must stay.
bool reference(Program& program, CourseDataTable& table, const Recomputation& NORYOKU) {
    new_management_page(program, kHeadLines);
    show_course_data_extent(program, table, U"   登録データの総数は");
    bool refused = false;
    const std::optional<ReferenceChoice> choice = ask_reference_choice(program, refused);
    if (!choice) {
        return !refused;
    }
    const Listing listing = list_rows(program, table, *choice);
    if (listing.shown == 0) {
        program.form4.surface.print({U"    その開催場の記録はありません"});
        return true;
    }
    if (choice->printing) {
        program.printer.printerEnd();
    }
    if (!choice->averaged) {
        return true;
    }
    const std::optional<StandardAverages> averages = show_averages(program, listing);
    if (!averages) {
        return true;
    }
    return offer_adjustment(program, table, listing, *averages, NORYOKU);
}

}  // namespace

void CD参照_click(Program& program, const Recomputation& NORYOKU) {
    program.form4.status.set(U"指定の期間のデータを参照します。");
    auto table = CDLOAD(program.data());
    if (!table) {
        program.form4.status.set(table.message());
        return;
    }
    if (reference(program, *table, NORYOKU)) {
        program.form4.status.set(kNextTask);
    }
}

void CD削除_click(Program& program) {
    program.form4.status.set(U"不要なコースデータを削除します。");
    auto table = CDLOAD(program.data());
    if (!table) {
        program.form4.status.set(table.message());
        return;
    }
    new_management_page(program, kHeadLines);
    show_course_data_extent(program, *table, U"   コースデータの数は");
    const Text answer =
        ask_course_screen(program, U"削除する期間(年月)の始期と終期は？ (YYMM,YYMM) ");
    if (answer.empty()) {
        program.form4.surface.clear();
        return;
    }
    const std::optional<Period> period = read_period(answer);
    if (!period) {
        program.form4.status.set(kBadPeriod);
        return;
    }
    delete_period_rows(*table, *period);
    if (!register_course_data(program, *table)) {
        return;
    }
    program.form4.surface.clear();
    program.form4.status.set(U"不要なコースデータを削除しました。   ");
    program.form4.surface.clear();
}

}  // namespace turvane::maint
