// 元に戻す of the 履歴 window: the data folder back to before an entry of its history, and the
// program's tables read again so that what it shows matches the folder.
#pragma once

#include "app/program.hpp"
#include "base/result.hpp"

namespace turvane::shell {

// The caption the undo is kept under in the history, so that it can itself be undone.
inline constexpr char32_t kUndoOperation[] = U"元に戻す";

// Undoes entry `number` and every later one; the status says what was done or why not.
base::Outcome undo_history_entry(app::Program& program, int number);

}  // namespace turvane::shell
