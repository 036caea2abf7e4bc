#include "shell/history_undo.hpp"

#include <string>

#include "base/cp932.hpp"
#include "base/folder_history.hpp"
#include "horsedb/horse_file.hpp"

namespace turvane::shell {

using base::Text;

namespace {

// The tables an import leaves in memory, read from the folder as it now is. A horse file the
// undo removed or that cannot be read leaves the table empty, as before start-up loaded it; the
// refusal of one that cannot be read is returned, for the status line to say.
Text reload_tables(app::Program& program) {
    Text refusals;
    const auto note = [&refusals](const Text& refusal) {
        refusals += (refusals.empty() ? U"" : U"\r\n") + refusal;
    };
    auto horses = horsedb::UDLOAD(program.data());
    program.horses = horses ? std::move(*horses) : horsedb::HorseTable();
    if (!horses && program.data().exists("UDATA.BAS")) {
        note(horses.message());
    }
    auto ids = horsedb::IDLOAD(program.data());
    program.ids = ids ? std::move(*ids) : horsedb::IdTable();
    if (!ids && program.data().exists("UID.BAS")) {
        note(ids.message());
    }
    return refusals;
}

}  // namespace

base::Outcome undo_history_entry(app::Program& program, int number) {
    const std::filesystem::path& folder = program.data().directory();
    {
        const base::HistoryOperation operation(folder, kUndoOperation);
        if (auto undone = base::undo_history(folder, number); !undone) {
            program.form4.status.set(undone.message());
            return undone;
        }
    }
    const Text refusals = reload_tables(program);
    program.form4.status.set(U"履歴 " + base::from_utf8(std::to_string(number)) +
                             U" から後の変更を元に戻しました。" +
                             (refusals.empty() ? Text() : U"\r\n" + refusals));
    return base::success();
}

}  // namespace turvane::shell
