// What the horse data screens of the database management window share: their prompt (title and
// place) and the rewrite of the horse file.
#pragma once

#include <vector>

#include "app/program.hpp"
#include "base/result.hpp"

namespace turvane::maint {

inline constexpr char32_t kHorseDataPromptTitle[] = U"馬データ管理";
inline constexpr int kHorseDataPromptDx = 1400;
inline constexpr int kHorseDataPromptDy = 500;

// Asks with the screens' title at their place; Cancel gives the empty text.
base::Text ask_horse_data(app::Program& program, base::TextView message,
                          base::TextView title = kHorseDataPromptTitle);

// Loads UDATA.BAS into the program's horse table; false, with the message on the status line,
// when it cannot be loaded.
bool load_horse_table(app::Program& program);
// The plain text of the horse count, as the status lines show it.
base::Text horse_count_text(const app::Program& program);

// Loads UDATA.BAS and UID.BAS into the program's tables; false, with the message on the status
// line, when either cannot be loaded.
bool load_horse_and_id_tables(app::Program& program);

// Replaces UDATA.BAS with the records, one a line, in one atomic write.
base::Outcome rewrite_horse_file(app::Program& program, std::vector<horsedb::HorseRecord> records);

// The management window's end of a screen: clears it and adds the closing line to the status.
void end_horse_data_screen(app::Program& program);

}  // namespace turvane::maint
