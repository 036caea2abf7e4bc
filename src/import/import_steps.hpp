// The steps the three imports of the main screen share: the provider kind of the day and the
// refusal when there is none, reading a provider file of that kind, the date of a provider line
// as the status line writes it, hiding the opening picture, and the messages common to all three.
#pragma once

#include <optional>
#include <string>

#include "app/program.hpp"
#include "import/provider_kind.hpp"

namespace turvane::import {

// The status line when start-up found no race list, so the kind of the provider files is
// unknown: it is decided at start-up, so the user is told to start the program again.
inline constexpr char32_t kNoProviderKind[] =
    U"QELの開催データ（qd3/qd2）が見つかっていません。\r\n"
    U"QELのden1,den2ファイルを \\TURVA にセットして、プログラムを起動し直してください。";

// The date error of the horse data and results imports.
inline constexpr char32_t kDateError[] = U"本日の日付を正しく入力してから、やり直してください。 ";

// The status line when no provider kind is known: the start-up's own refusal when it stopped at
// a missing database file before it looked for provider files, else kNoProviderKind.
base::Text no_provider_kind_status(const app::Program& program);

// The kind start-up found (provider_format 3 or 2); nothing for 0.
std::optional<ProviderKind> provider_kind(const app::Program& program);

// The bytes of a provider file of the kind in the data folder; nothing when it cannot be read.
std::optional<std::string> read_provider_file(const app::Program& program, ProviderFile file,
                                              ProviderKind kind);

// "09年12月20日" from a YYYYMMDD field (characters 3-4, 5-6 and 7-8).
base::Text date_in_words(base::TextView yyyymmdd);

// The opening picture gives way to the import's output.
void hide_opening_picture(app::Program& program);

// The date box holds a full "YYMM.DD".
bool date_box_complete(const app::Program& program);

}  // namespace turvane::import
