// The virtual race's pieces: the weight by ability index, the race card line and the runner row
// texts, and the saved runner sets.
#include <gtest/gtest.h>

#include "base/cp932.hpp"
#include "support/temp_folder.hpp"
#include "vrace/runner_set_file.hpp"
#include "vrace/virtual_card.hpp"

namespace turvane::vrace {
namespace {

// Each step covers a half-open range (lower, upper]. An index of 1005 gives 600, like 1000.1,
// while 1000 drops to 590. Between 960.5 and 970, 520 follows 540 directly. Any index at or below
// 950, even 0 or a negative one, gives 480.
TEST(WeightForIndex, EachStepIncludesItsUpperBound) {
    const std::pair<double, int> cases[] = {
        {1005.5, 610}, {1005, 600},  {1000.1, 600}, {1000, 590},  {995, 580}, {990, 570},
        {985, 560},    {980, 550},   {975, 540},    {970.5, 540}, {970, 520}, {960.5, 520},
        {960, 500},    {950.1, 500}, {950, 480},    {0, 480},     {-20, 480},
    };
    for (const auto& [index, weight] : cases) {
        EXPECT_EQ(weight_for_index(index), weight) << index;
    }
}

TEST(VirtualCard, LineAndRowsKeepTheirPositions) {
    const VirtualRunner runner{U"エコーバレー      ", U"550"};
    const Text line = virtual_card_line(U"TO", 3, runner);
    EXPECT_EQ(line, U"TO11 3エコーバレー      $##550ＪＪＪＫＫＫ");
    // Positions are 1-based. "TO11 3" fills 1–6, the twelve-character name fills 7–18 and "$##"
    // fills 19–21, so the weight starts at 22.
    EXPECT_EQ(base::mid(line, 7, 12), runner.name);
    EXPECT_EQ(base::mid(line, 22, 3), U"550");
    // A two-digit number takes both of positions 5–6, where 3 was written as " 3".
    EXPECT_EQ(base::mid(virtual_card_line(U"TO", 12, runner), 5, 2), U"12");
    EXPECT_EQ(runner_row_name(3, runner.name), U" 3  エコーバレー      ");
    EXPECT_EQ(runner_row_weight(U"550"), U"55.0kg");
    EXPECT_EQ(virtual_race_title(U"TO", U"*", U"24"), U"    仮想特別レース   TO  *2400M ");
}

// Both the blank line and the line starting with a space are skipped. Names are padded or cut to
// twelve characters. After two names, HORSE0 to HORSE15 make eighteen, so HORSE16 onward is
// dropped.
TEST(RunnerSetFile, SkipsBlankLinesPadsAndCutsNamesAndTakesEighteen) {
    test_support::TempFolder folder;
    std::string bytes = base::encode_cp932(
        U"エコーバレー\r\n\r\n 空白で始まる行\r\nアルファスターライトニング\r\n");
    for (int i = 0; i < 20; ++i) {
        bytes += "HORSE" + std::to_string(i) + "\r\n";
    }
    folder.write("REG1.BAS", bytes);
    const std::vector<Text> names = read_runner_set(folder / "REG1.BAS").value();
    ASSERT_EQ(names.size(), 18u);
    EXPECT_EQ(names[0], U"エコーバレー      ");
    EXPECT_EQ(names[1], U"アルファスターライトニン");
    EXPECT_EQ(names[17], U"HORSE15     ");
    // A file that does not exist reads as an empty set, not as an error.
    EXPECT_TRUE(read_runner_set(folder / "REG2.BAS").value().empty());

    // Names are written as given, padding kept, each followed by CRLF and encoded as CP932.
    ASSERT_TRUE(write_runner_set(folder / "REG2.BAS", {names[0], names[1]}).ok());
    EXPECT_EQ(folder.read("REG2.BAS"),
              base::encode_cp932(U"エコーバレー      \r\nアルファスターライトニン\r\n"));
}

}  // namespace
}  // namespace turvane::vrace
