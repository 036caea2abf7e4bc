/*
 * Looks horses up by the start of their name. horse_lookup_click loads the horse table with UDLOAD
 * into program.horses; a load failure leaves its message on the status line and asks nothing. It
 * then asks repeatedly, converts hiragana to katakana and shows the first record that
 * find_horse_by_prefix matches.
 */
#include "race/horse_lookup.hpp"

#include "app/prompting.hpp"
#include "race/result_table.hpp"
#include "screen/window_clean.hpp"

namespace turvane::race {

using base::Text;
using base::TextView;

std::size_t find_horse_by_prefix(const horsedb::HorseTable& horses, TextView typed) {
    // Records are numbered from 1 to horse_count, which lets 0 mean no match; only as many
    // characters as were typed are compared, from position 9, so typing two characters matches any
    // name that begins with them.
    for (std::size_t i = 1; i <= horses.horse_count(); ++i) {
        if (horses.record(i).field({9, typed.size()}) == typed) {
            return i;
        }
    }
    return 0;
}

void horse_lookup_click(app::Program& program) {
    app::Form1& form = program.form1;
    form.status.set(U"馬データの内容を表示します。");
    auto loaded = horsedb::UDLOAD(program.data());
    if (!loaded) {
        form.status.set(loaded.message());
        return;
    }
    program.horses = std::move(*loaded);
    form.status.set(form.status.text() + U"馬データを読み込みました。\r\nデータ数は " +
                    base::from_utf8(std::to_string(program.horses.horse_count())));
    while (true) {
        const Text answer = app::ask(program, U"馬名（の一部）をカナ(かな）で入力してください   ",
                                     U"成績参照", 800, 200);
        if (answer.empty()) {
            break;
        }
        const Text typed = base::hiragana_to_katakana(answer);
        const std::size_t found = find_horse_by_prefix(program.horses, typed);
        // A miss prints its message in colour 4 on a cleaned surface and sets colour 0 back so
        // later output is not coloured, then asks again.
        if (found == 0) {
            screen::CLEAN(form.surface);
            form.surface.setForeColor(4);
            form.surface.print({U"その記録は有りません"});
            form.surface.setForeColor(0);
            continue;
        }
        show_horse(program, program.horses.record(found));
    }
    form.status.set(U"馬データ参照を終了しました。次の作業を選んでください。");
    form.surface.clear();
}

}  // namespace turvane::race
