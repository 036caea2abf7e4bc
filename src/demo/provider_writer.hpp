// Writes a meeting day as the provider's five files, byte for byte in the provider's fixed-width
// layouts: Shift-JIS, full-width text fields padded with half-width blanks, CR LF line ends. The
// fixture factory of the import tests and the base of the demo data.
//
// A text longer than its field keeps as many leading characters as the field holds (the
// capacities below); numbers fill their fields with leading zeros, except the runner list's horse
// number, which the provider pads with a blank (" 5").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/data_folder.hpp"
#include "base/result.hpp"
#include "demo/provider_model.hpp"
#include "import/provider_kind.hpp"

namespace turvane::demo {

using import::ProviderKind;

// How many characters each file keeps of a text.
namespace capacity {
inline constexpr int horse_name = 12;  // every file
inline constexpr int pedigree_name = 12;
inline constexpr int race_list_name_qd3 = 15;
inline constexpr int race_list_name_qd2 = 14;
inline constexpr int race_list_short_name_qd3 = 7;
inline constexpr int race_list_short_name_qd2 = 6;
inline constexpr int runner_list_jockey = 8;
inline constexpr int runner_list_trainer = 3;
inline constexpr int training_report = 80;
inline constexpr int horse_data_trainer = 10;
inline constexpr int run_race_name = 15;
inline constexpr int run_short_name = 7;
inline constexpr int run_conditions = 9;
inline constexpr int run_weather = 9;
inline constexpr int run_owner = 19;
inline constexpr int run_trainer = 9;
inline constexpr int run_breeder = 15;
inline constexpr int run_jockey = 4;
inline constexpr int run_jockey_mark = 3;
inline constexpr int run_gear = 2;
inline constexpr int run_comment_double_bytes = 16;
inline constexpr int run_rival_name = 12;
inline constexpr int results_race_name = 14;
inline constexpr int results_short_name = 7;
inline constexpr int results_owner = 20;
inline constexpr int results_jockey = 15;
inline constexpr int results_trainer = 20;

constexpr int race_list_name(ProviderKind kind) {
    return kind == ProviderKind::qd3 ? race_list_name_qd3 : race_list_name_qd2;
}
constexpr int race_list_short_name(ProviderKind kind) {
    return kind == ProviderKind::qd3 ? race_list_short_name_qd3 : race_list_short_name_qd2;
}
}  // namespace capacity

// One line of each file, without its line end.
std::string race_list_line(const ProviderRace& race, ProviderKind kind);
std::string runner_list_line(const ProviderRace& race, const ProviderRunner& runner,
                             ProviderKind kind);
// The horse's recent runs in blocks 1 onwards; the blocks after them are blank.
std::string horse_data_line(const ProviderRunner& runner);
// Each block as given: an empty one is written blank, whatever follows it.
std::string horse_data_line(const ProviderHorse& horse,
                            const std::vector<std::optional<HorseRun>>& blocks);
std::string race_result_line(const ProviderRace& race, ProviderKind kind);
// Only for a runner with a result.
std::string runner_result_line(const ProviderRace& race, const ProviderRunner& runner);

// Whole files, each line ended by CR LF. The results files hold the races that have an outcome
// and the runners that have a result.
std::string race_list_file(const std::vector<ProviderRace>& races, ProviderKind kind);
std::string runner_list_file(const std::vector<ProviderRace>& races, ProviderKind kind);
std::string horse_data_file(const std::vector<ProviderRace>& races);
std::string race_results_file(const std::vector<ProviderRace>& races, ProviderKind kind);
std::string runner_results_file(const std::vector<ProviderRace>& races);

// Writes the five files of the kind into the data folder, replacing them. The results files are
// written only when some race has an outcome.
base::Outcome write_provider_files(const base::DataFolder& folder,
                                   const std::vector<ProviderRace>& races, ProviderKind kind);

}  // namespace turvane::demo
