/*
 * A menu loop whose three views each return whether to show the menu again or end the dialogue.
 * The open-class view builds four ranked lists, shows one of them 50 places a page in two columns
 * of 25, and can show the result table of a record by its number. The class view draws a star bar
 * per ability class for the chosen index. The distance view asks a year and month and prints the
 * run counts and averages per distance row. The entry point loads the horse and ID tables first,
 * then clears the surface when the menu ends.
 */
#include "maint/ability_ranking_screen.hpp"

#include <array>
#include <optional>

#include "horsedb/ability_ranking.hpp"
#include "maint/horse_data_screens.hpp"
#include "screen/window_clean.hpp"

namespace turvane::maint {

using app::Program;
using base::Text;
using base::TextView;
using horsedb::RankedHorse;
using screen::Tab;

namespace {

constexpr char32_t kTitle[] = U"UD管理";
constexpr std::size_t kPageLength = 50;
constexpr std::size_t kColumnLength = 25;

Text ask(Program& program, TextView message) {
    // Upper-casing lets a lower-case "s3" or "wt" match the list codes.
    return base::upper_case(ask_horse_data(program, message, kTitle));
}

screen::TextSurface& surface(Program& program) {
    return program.form4.surface;
}

// The end of one view: back to the menu or out of the dialogue.
enum class Next { menu, end };

// ---- Open-class lists ----

struct ShownList {
    const std::vector<RankedHorse>* list;
    const char32_t* title;  // nothing for an answer that names no list
};

ShownList chosen_list(const horsedb::OpenClassLists& lists, TextView answer) {
    if (answer == U"S") {
        return {&lists.turf, U"\u3000\u3000\u3000芝能力指数上位の馬("};
    }
    if (answer == U"S3") {
        return {&lists.turf, U"\u3000\u3000\u3000３歳で芝能力指数上位の馬("};
    }
    if (answer == U"D") {
        return {&lists.dirt, U"\u3000\u3000\u3000ダート能力指数上位の馬("};
    }
    if (answer == U"SM") {
        return {&lists.summer, U"\u3000\u3000\u3000夏場能力指数上位の馬("};
    }
    if (answer == U"WT") {
        return {&lists.winter, U"\u3000\u3000\u3000冬場能力指数上位の馬("};
    }
    // Any other answer still pages through the turf list, with an empty line where the title would
    // be.
    return {&lists.turf, nullptr};
}

void print_page(Program& program, const ShownList& shown, std::size_t page) {
    screen::TextSurface& s = surface(program);
    if (shown.title != nullptr) {
        s.print({shown.title + base::signed_text_double(static_cast<double>(page)) + U")"});
    } else {
        s.print({});
    }
    const std::vector<RankedHorse>& list = *shown.list;
    // Page numbers start at 1. Page 2 gives first = 50: the left column holds places 50 to 74 and
    // the right one 75 to 99.
    const std::size_t first = kPageLength * (page - 1);
    auto entry = [&](std::size_t place) {
        // A place past the list's end prints a default-constructed entry.
        return place < list.size() ? list[place] : RankedHorse{};
    };
    for (std::size_t r = 0; r < kColumnLength; ++r) {
        const RankedHorse left = entry(first + r);
        const RankedHorse right = entry(first + kColumnLength + r);
        s.print({Tab{10}, left.value, Tab{16}, base::mid(left.label, 7), Tab{40},
                 base::left(left.label, 6), Tab{60}, right.value, Tab{66},
                 base::mid(right.label, 7), Tab{90}, base::left(right.label, 6)});
    }
}

// The result table of record n; nothing for a number beyond the table.
void show_result_table(Program& program, long long n, const ResultTable& SEISEKIHYO) {
    screen::CLEAN(surface(program));
    // Record numbers are 1-based. The surface is cleared before the check, so an out-of-range
    // number leaves it blank.
    if (n < 1 || static_cast<std::size_t>(n) > program.horses.horse_count()) {
        return;
    }
    // run_slots must be cut from current_record before SEISEKIHYO runs.
    program.current_record = program.horses.record(static_cast<std::size_t>(n));
    program.run_slots = horsedb::UMASPLIT(program.current_record);
    SEISEKIHYO(program);
}

// Whether a page starting at place `first` lies beyond the end of any of the four lists: the
// listing stops there, even when the list shown has more entries.
bool beyond_a_list(const horsedb::OpenClassLists& lists, std::size_t first) {
    for (const auto* list : {&lists.turf, &lists.dirt, &lists.summer, &lists.winter}) {
        // A page starting exactly at a list's size still prints, all blank. With 120 turf and 30
        // dirt entries, page 2 starts at 50, which is past 30, so the turf listing stops there.
        if (first > list->size()) {
            return true;
        }
    }
    return false;
}

// Pages of the chosen list until the user ends, or a page would start beyond a list's end.
Next page_through(Program& program, const horsedb::OpenClassLists& lists, const ShownList& shown,
                  const ResultTable& SEISEKIHYO) {
    // The inner loop redraws the same page after a result table. Only a plain Enter breaks out to
    // the next page.
    for (std::size_t page = 1;; ++page) {
        while (true) {
            screen::CLEAN(surface(program));
            surface(program).setFontSize(11);
            if (beyond_a_list(lists, kPageLength * (page - 1))) {
                surface(program).clear();
                return Next::menu;
            }
            print_page(program, shown, page);
            const Text answer =
                ask(program, U"成績表示 ＝＞番号\r\n\r\n続きを見る ==> Enter\r\n\r\n終わる ==> 0");
            if (answer.empty()) {
                surface(program).clear();
                break;
            }
            if (answer == U"0") {
                surface(program).clear();
                return Next::end;
            }
            const double n = base::numeric_value(answer);
            if (n > 0) {
                // A number beyond the table shows no record, however large it is.
                const long long count = static_cast<long long>(program.horses.horse_count());
                // When the rounding yields no value, 0 is passed, and show_result_table only
                // clears the surface.
                show_result_table(program, base::rounded_in_range(n, 1, count).value_or(0),
                                  SEISEKIHYO);
            }
            // Anything but "0" returns to the same page, not the next one.
            if (ask(program, U"もとのリストに戻る ==> Enter\r\n\r\n終了する ==> 0") == U"0") {
                return Next::end;
            }
            surface(program).clear();
        }
    }
}

Next open_class_view(Program& program, const ResultTable& SEISEKIHYO) {
    const bool three_year_olds =
        ask(program, U"すべての登録馬から ==> Enter  \r\n\r\n３歳馬だけに限定 ==> 3S ") == U"3S";
    program.form4.status.set(U"オープンクラス（能力指数が990以上）の馬を抽出します。");
    // The first two characters of analysis_date are read as a year and passed to the list builder.
    const double analysis_yy = base::numeric_value(base::left(program.settings.analysis_date, 2));
    const horsedb::OpenClassLists lists =
        horsedb::open_class_lists(program.horses.records(), three_year_olds, analysis_yy);
    screen::CLEAN(surface(program));
    surface(program).print({Tab{10}, U"オープンクラスの基準値を超える馬の数は   芝=",
                            lists.turf.size(), U"  ダート=", lists.dirt.size(), U"    夏場=",
                            lists.summer.size(), U"  冬場=", lists.winter.size()});
    const Text answer = ask(program,
                            U"\u3000\u3000芝\u3000==>  S\u3000\u3000\u3000 ダート ==>  D\r\n\r\n"
                            U"\u3000\u3000夏場 ==> SM     冬場 ==> WT\r\n\r\n終わり ==> Enter");
    // Only Enter ends the view here. An unknown code falls through to the untitled turf listing.
    if (answer.empty()) {
        return Next::end;
    }
    return page_through(program, lists, chosen_list(lists, answer), SEISEKIHYO);
}

// ---- Class histogram ----

struct ChosenIndex {
    horsedb::Field field;
    const char32_t* name;
    bool overall;
};

// Asks until T, S or D (half-width); nothing when the user ends.
std::optional<ChosenIndex> ask_index(Program& program) {
    // Any other answer, including the full-width letters the prompt displays, asks again.
    while (true) {
        const Text answer =
            ask(program, U"総合 ==> Ｔ    芝 ==> Ｓ    ダート==> Ｄ  \r\n\r\n終わり ==> Enter");
        if (answer.empty()) {
            return std::nullopt;
        }
        if (answer == U"T") {
            return ChosenIndex{horsedb::header_field::overall_index, U"総合", true};
        }
        if (answer == U"S") {
            return ChosenIndex{horsedb::header_field::turf_index, U"芝", false};
        }
        if (answer == U"D") {
            return ChosenIndex{horsedb::header_field::dirt_index, U"ダート", false};
        }
    }
}

// One star more than the count in twenties (the overall index, with more horses, in thirties).
std::size_t stars(std::size_t count, bool overall) {
    // For 65 horses: twenties = 3, so a turf or dirt bar has 4 stars. The overall bar has 1 +
    // whole part of 3 / 1.5 = 3 stars. A count of 0 still draws 1 star.
    const long long twenties = base::whole_part(static_cast<double>(count) / 20);
    return 1 + static_cast<std::size_t>(overall ? base::whole_part(twenties / 1.5) : twenties);
}

Next class_view(Program& program) {
    surface(program).setForeColor(1);
    program.form4.status.set(U"能力指数クラス別の馬データ登録数を表示します。 ");
    // Repeats until ask_index gives nothing, so this view always ends the dialogue rather than
    // returning to the menu.
    while (const std::optional<ChosenIndex> index = ask_index(program)) {
        const auto counts = horsedb::class_counts(program.horses.records(), index->field);
        screen::CLEAN(surface(program));
        surface(program).print(
            {Tab{10}, Text(U"(") + index->name +
                          (index->overall ? U") 能力指数クラス別登録馬数 (*=30)"
                                          : U") 能力指数クラス別登録馬数 (*=20)")});
        surface(program).print({});
        for (int k = 1; k <= horsedb::kAbilityClasses; ++k) {
            // Classes are numbered from 1; counts are indexed from 0.
            const std::size_t count = counts[static_cast<std::size_t>(k - 1)];
            surface(program).print(
                {Tab{5}, U"クラス" + base::right(base::signed_text(static_cast<float>(k)), 2),
                 Tab{15}, Text(stars(count, index->overall), U'*')});
        }
    }
    return Next::end;
}

// ---- Distance table ----

constexpr std::array<const char32_t*, horsedb::kTurfDistanceRows> kTurfLabels = {
    U"1000M", U"1200M", U"1400M", U"1600M", U"1800M", U"2000M", U"2200M", U"2400M", U"3000M～"};
constexpr std::array<const char32_t*, horsedb::kDirtDistanceRows> kDirtLabels = {
    U"1000M", U"1200M", U"1400M", U"1700M", U"1800M", U"2000M～"};

void print_distance_table(Program& program, TextView answer, const horsedb::DistanceTable& t) {
    screen::TextSurface& s = surface(program);
    screen::CLEAN(s);
    // The answer is read as YYMM: the first two characters are the year, the third and fourth the
    // month.
    s.print({Tab{19}, base::left(answer, 2) + U"年" + base::mid(answer, 3, 2) +
                          U"月以前の過去2年間の実績値は次のとおりです"});
    s.print({});
    s.print({Tab{18}, U"芝データ数\u3000平均値\u3000      ", Tab{55},
             U"ダートデータ数\u3000平均値\u3000  "});
    s.print({});
    // Runs over the longer turf rows; the dirt columns are filled only while a dirt row exists, 6
    // of the 9 here.
    for (std::size_t i = 0; i < kTurfLabels.size(); ++i) {
        if (i < kDirtLabels.size()) {
            s.print({Tab{10}, kTurfLabels[i], Tab{20}, t.turf[i].runs, Tab{30}, t.turf[i].average(),
                     Tab{50}, kDirtLabels[i], Tab{60}, t.dirt[i].runs, Tab{70},
                     t.dirt[i].average()});
        } else {
            s.print(
                {Tab{10}, kTurfLabels[i], Tab{20}, t.turf[i].runs, Tab{30}, t.turf[i].average()});
        }
    }
    s.print({});
    // The totals line has no dirt label; its dirt figures stand under the dirt columns at tabs 60
    // and 70.
    s.print({Tab{10}, U"ALL", Tab{20}, t.turf_total.runs, Tab{30}, t.turf_total.average(), Tab{60},
             t.dirt_total.runs, Tab{70}, t.dirt_total.average()});
}

Next distance_view(Program& program) {
    surface(program).clear();
    if (!load_horse_table(program)) {
        return Next::end;
    }
    program.form4.status.set(U"距離別能力分布の検証を行います。");
    const Text answer = ask_horse_data(program, U"現在の年月は  (YYMM) ", U"コースデータ管理");
    if (answer.empty()) {
        return Next::end;
    }
    // For an answer of "2405", yy is 24 and distance_table receives 23.
    const double yy = base::numeric_value(base::left(answer, 2));
    program.form4.status.set(program.form4.status.text() + U"\r\n能力950以上の馬のデータを検索中…");
    print_distance_table(program, answer,
                         horsedb::distance_table(program.horses.records(), yy - 1));
    return Next::menu;
}

// ---- The dialogue ----

void menu(Program& program, const ResultTable& SEISEKIHYO) {
    while (true) {
        const Text answer = ask(program,
                                U"能力指数の高い馬の表示 ==> A  \r\n\r\n"
                                U"能力クラス別登録馬数の表示 ==> C \r\n\r\n"
                                U"距離別能力指数分布の表示 ==> K\r\n\r\n終了 ==> Enter");
        // Enter or any unknown answer leaves next at end and closes the menu.
        Next next = Next::end;
        if (answer == U"A") {
            next = open_class_view(program, SEISEKIHYO);
        } else if (answer == U"C") {
            next = class_view(program);
        } else if (answer == U"K") {
            next = distance_view(program);
        }
        if (next == Next::end) {
            return;
        }
    }
}

}  // namespace

// Returns early when the tables fail to load, leaving the loader's status in place. The surface is
// cleared again after the menu so no view's output remains.
void 分布_click(Program& program, const ResultTable& SEISEKIHYO) {
    app::Form4& form = program.form4;
    form.surface.clear();
    form.status.set(U"登録馬を能力クラス別に表示します。");
    if (!load_horse_and_id_tables(program)) {
        return;
    }
    form.status.set(form.status.text() + U"\r\n馬データを読み込みました。\r\n現在の馬データ数は" +
                    horse_count_text(program));
    form.surface.setFontSize(11);
    menu(program, SEISEKIHYO);
    form.surface.clear();
    form.status.set(U"次の作業を選んでください。");
}

}  // namespace turvane::maint
