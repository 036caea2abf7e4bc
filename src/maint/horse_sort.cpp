/*
 * Runs the 整列 dialogue. It shows the clock's two-digit year and asks for confirmation. On Y or y
 * it reloads the horse table, orders the records by latest run using that year, and rewrites the
 * horse file. The program's horse table is emptied before the write, so after a sort it no longer
 * holds the records, even if the write fails.
 */
#include "maint/horse_sort.hpp"

#include <string>

#include "horsedb/latest_run_order.hpp"
#include "maint/horse_data_screens.hpp"

namespace turvane::maint {

using app::Program;
using base::Text;

namespace {

constexpr char32_t kConfirm[] =
    U"並べ替えを実行しますか\r\n\r\n    \u3000YES  ==> Y\r\n\r\n      中止\u3000==> Enter ";

// The last two digits of the year, as the window's date order reads them.
Text current_yy(const Program& program) {
    const int year = program.services.clock->today().year;
    // For example, 2005 gives "5", which is padded to "05".
    return base::pad_left(base::from_utf8(std::to_string(year % 100)), 2, U'0');
}

void sort_and_save(Program& program, const Text& yy) {
    app::Form4& form = program.form4;
    if (!load_horse_table(program)) {
        return;
    }
    form.status.set(U"現在の馬データ数は" + horse_count_text(program) +
                    U"馬データを古い順に並べ替えます。");
    std::vector<horsedb::HorseRecord> ordered = horsedb::ordered_by_latest_run(
        std::move(program.horses.records()), static_cast<int>(base::numeric_value(yy)));
    program.horses = horsedb::HorseTable();
    const std::size_t written = ordered.size();
    form.status.set(form.status.text() + U"馬データを保存しています。");
    if (const base::Outcome saved = rewrite_horse_file(program, std::move(ordered)); !saved) {
        form.status.set(saved.message());
        return;
    }
    form.status.set(base::signed_text_double(static_cast<double>(written)) +
                    U"個の馬データを古い順に保存しました。");
}

}  // namespace

void 整列_click(Program& program) {
    program.form4.surface.clear();
    const Text yy = current_yy(program);
    program.form4.status.set(U"現在は" + yy + U"年です\r\n年数が正しければ実行してください");
    const Text answer = ask_horse_data(program, kConfirm);
    if (answer == U"Y" || answer == U"y") {
        sort_and_save(program, yy);
    }
    end_horse_data_screen(program);
}

}  // namespace turvane::maint
