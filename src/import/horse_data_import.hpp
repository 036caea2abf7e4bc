// K_UMALOAD (馬データ↑), the horse data import: every runner of the provider's horse data file
// brings the horse database up to date. A horse seen for the first time gets a new HorseRecord
// and IdRecord at the end of UDATA.BAS and UID.BAS; a known horse has its record rebuilt from the
// delivered runs followed by its older ones. Before that the capacity of the horse file is
// guarded and the ID file is reduced when it nears its own; after it the course data computation
// and, when it brings new course data, the recomputation run.
//
// A horse is known when a registered record's whole name (trailing blanks aside) is the delivered
// name: a horse whose name only begins another's (アレ, アレナリア) is a different horse. Only the
// horses registered before the import are searched, so a horse delivered twice in one file is
// added twice; its IdRecord is found again and replaced.
//
// Nothing is written when the import is refused part-way (a table full); the ID file reduction,
// made before the horses are read, is written at once.
#pragma once

#include <cstddef>

#include "app/program.hpp"

namespace turvane::import {

// Above this many horses the import is refused: room is kept for a meeting's new horses.
inline constexpr std::size_t kHorseImportLimit = 11500;
// Above this many IdRecords the ID file is reduced first.
inline constexpr std::size_t kIdReductionLimit = 19000;

void K_UMALOAD_click(app::Program& program);

}  // namespace turvane::import
