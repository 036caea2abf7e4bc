/*
 * Runs the 削除 dialogue. It loads the horse table, asks for a thinning rule and its limit, and
 * counts how many records that rule would remove. The horse file is rewritten with the kept
 * records only after a Y or y answer. An empty answer to any question ends the dialogue without
 * writing. Every path that gets past the load ends with end_horse_data_screen.
 */
#include "maint/horse_deletion.hpp"

#include <optional>

#include "horsedb/horse_thinning.hpp"
#include "maint/horse_data_screens.hpp"
#include "screen/window_clean.hpp"

namespace turvane::maint {

using app::Program;
using base::Text;
using horsedb::ThinningRule;

namespace {

struct Thinning {
    ThinningRule rule;
    double limit;
};

// Asks until the answer is empty (nothing) or has an accepted length.
std::optional<Text> ask_limit(Program& program, base::TextView message, std::size_t min_length,
                              std::size_t max_length) {
    while (true) {
        Text answer = ask_horse_data(program, message);
        if (answer.empty()) {
            return std::nullopt;
        }
        // An answer of the wrong length gets no message; the same question is asked again. The
        // date must be exactly seven characters long and the level one to four.
        if (answer.size() >= min_length && answer.size() <= max_length) {
            return answer;
        }
    }
}

// The mode and its limit; nothing when the user ends at any question. Only "1" and "2" choose a
// mode: anything else asks for the mode again.
std::optional<Thinning> ask_thinning(Program& program) {
    while (true) {
        const Text mode = ask_horse_data(program, U"１  期間指定削除        ２  能力指定削除 ");
        if (mode.empty()) {
            return std::nullopt;
        }
        std::optional<Text> limit;
        ThinningRule rule;
        if (mode == U"1") {
            rule = ThinningRule::by_date;
            limit = ask_limit(program, U"削除する期間は(YYMM.DD 以前)", 7, 7);
        } else if (mode == U"2") {
            rule = ThinningRule::by_level;
            limit = ask_limit(program, U"削除するクラスは(**** 以下)", 1, 4);
        } else {
            continue;
        }
        if (!limit) {
            return std::nullopt;
        }
        return Thinning{rule, base::numeric_value(*limit)};
    }
}

void thin_out(Program& program, const Thinning& thinning) {
    screen::CLEAN(program.form4.surface);
    std::vector<horsedb::HorseRecord> kept =
        horsedb::records_kept(program.horses.records(), thinning.rule, thinning.limit);
    program.form4.surface.print(
        {U" 削除するレコード数は", program.horses.horse_count() - kept.size()});
    const Text answer = ask_horse_data(program, U"ファイルを更新 ==> Y      NO ==> ENTER ");
    if (answer != U"Y" && answer != U"y") {
        return;
    }
    // If the write fails, its message replaces the status line. The records handed over were the
    // kept copy, so the in-memory table is not changed here.
    if (const base::Outcome written = rewrite_horse_file(program, std::move(kept)); !written) {
        program.form4.status.set(written.message());
        return;
    }
    program.form4.status.set(U"馬データベースを更新しました !!");
}

}  // namespace

void 削除_click(Program& program) {
    app::Form4& form = program.form4;
    form.status.set(U"不要な馬データの削除を行います。");
    if (!load_horse_table(program)) {
        return;
    }
    form.status.set(form.status.text() + U"\r\n馬データを読み込みました。  データ数は" +
                    horse_count_text(program));
    screen::CLEAN(form.surface);
    if (const std::optional<Thinning> thinning = ask_thinning(program)) {
        thin_out(program, *thinning);
    }
    end_horse_data_screen(program);
}

}  // namespace turvane::maint
