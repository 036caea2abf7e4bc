// The provider files of the import scenarios are the writer's output for the meeting days of
// scenario_meetings.cpp. A change to the writer or to a day shows here first; with
// TURVANE_UPDATE_EXPECTED=1 the files are written anew (then read the scenario files again).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/cp932.hpp"
#include "base/text_file.hpp"
#include "demo/provider_writer.hpp"
#include "import/scenario_meetings.hpp"
#include "support/case_text.hpp"
#include "support/test_paths.hpp"

namespace turvane::import::testing {
namespace {

namespace fs = std::filesystem;

bool updating() {
    const char* value = std::getenv("TURVANE_UPDATE_EXPECTED");
    return value != nullptr && std::string(value) == "1";
}

// The file in the scenario folder equals `bytes`, or is written with them when updating.
void check_fixture(const std::string& folder, const std::string& name, const std::string& bytes) {
    const fs::path path = test_support::test_data_folder() / "scenarios" / "data" / folder / name;
    if (updating()) {
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(base::write_bytes_atomic(path, bytes).ok());
        return;
    }
    const auto committed = base::read_bytes(path);
    ASSERT_TRUE(committed.has_value()) << path;
    EXPECT_TRUE(*committed == bytes) << path << " is not what the writer makes";
}

struct Fixture {
    const char* folder;
    ProviderKind kind;
};

void PrintTo(const Fixture& c, std::ostream* out) {
    test_support::describe(out, c.folder, c.kind == ProviderKind::qd3 ? "qd3" : "qd2");
}

class ScenarioMeetingTest : public ::testing::TestWithParam<Fixture> {};

TEST_P(ScenarioMeetingTest, CommittedFilesAreTheWritersOutput) {
    const Fixture f = GetParam();
    const auto day = meeting_day();
    check_fixture(f.folder, provider_file_name(ProviderFile::race_list, f.kind),
                  demo::race_list_file(day, f.kind));
    check_fixture(f.folder, provider_file_name(ProviderFile::runner_list, f.kind),
                  demo::runner_list_file(day, f.kind));
}

INSTANTIATE_TEST_SUITE_P(Meeting, ScenarioMeetingTest,
                         ::testing::Values(Fixture{"meeting_qd3", ProviderKind::qd3},
                                           Fixture{"meeting_qd2", ProviderKind::qd2}),
                         [](const auto& info) { return std::string(info.param.folder); });

// The first, merge and results scenarios' provider files, all of kind qd3.
TEST(ScenarioMeetingTest, HorseDataDays) {
    for (const auto& [folder, day] : {std::pair{"horses_first", first_horse_day()},
                                      std::pair{"horses_merge", merge_horse_day()}}) {
        check_fixture(folder, "qel_den1.qd3", demo::race_list_file(day, ProviderKind::qd3));
        check_fixture(folder, "qel_den2.qd3", demo::runner_list_file(day, ProviderKind::qd3));
        check_fixture(folder, "qel_uma.qd3", demo::horse_data_file(day));
    }
}

// The line cut to `chars` characters.
std::string cut_to_chars(const std::string& line, std::size_t chars) {
    return base::encode_cp932(base::decode_cp932(line).substr(0, chars));
}

// The results of the unnamed race are cut to 1000 characters, which still holds a race; those of
// Hanshin to 999, which does not.
TEST(ScenarioMeetingTest, ResultsDay) {
    const auto day = results_day();
    std::string races;
    for (const auto& race : day) {
        std::string line = demo::race_result_line(race, ProviderKind::qd3);
        if (race.race_no == 10) {
            line = cut_to_chars(line, 1000);
        } else if (race.race_no == 11) {
            line = cut_to_chars(line, 999);
        }
        races += line + "\r\n";
    }
    check_fixture("results", "qel_den1.qd3", demo::race_list_file(day, ProviderKind::qd3));
    check_fixture("results", "qel_sei1.qd3", races);
    check_fixture("results", "qel_sei2.qd3", demo::runner_results_file(day));
}

}  // namespace
}  // namespace turvane::import::testing
