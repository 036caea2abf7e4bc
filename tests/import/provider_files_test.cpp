// Provider lines written out by hand from the byte layout, each checked against fields read off
// by hand: the readers and the writer cannot share a misreading of the layout here. Then the
// lines that matter at the edges, and lines of the wrong shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "base/cp932.hpp"
#include "demo/provider_writer.hpp"
#include "import/horse_data_file.hpp"
#include "import/race_list_file.hpp"
#include "import/random_meeting.hpp"
#include "import/results_files.hpp"
#include "import/runner_list_file.hpp"
#include "support/temp_folder.hpp"

namespace turvane::import {
namespace {

// Encodes UTF-8 as CP932 bytes, as the provider lines are stored. Each full-width character takes
// two bytes, which is why byte positions and character positions part once one appears.
std::string sjis(std::string_view utf8) {
    return base::encode_cp932(base::from_utf8(utf8));
}
// Turns an expected UTF-8 literal into Text for comparing with what the readers return.
Text u(std::string_view utf8) {
    return base::from_utf8(utf8);
}

// A provider line set down field by field; each field states the byte it starts at, so a slip in
// the hand layout fails at once.
class HandLine {
  public:
    // pos is 1-based and must be the byte right after the last one written, so fields go in order
    // with no gaps: at(1, "05") fills bytes 1-2 and the next call must be at(3, ...). With a
    // width, a shorter field is padded with spaces, and a longer one fails the check and is then
    // cut to the width.
    HandLine& at(std::size_t pos, std::string_view utf8, std::size_t width = 0) {
        EXPECT_EQ(pos, bytes_.size() + 1) << "field " << utf8 << " misplaced";
        std::string field = sjis(utf8);
        if (width > 0) {
            EXPECT_LE(field.size(), width) << utf8;
            field.resize(width, ' ');
        }
        bytes_ += field;
        return *this;
    }
    // Writes width copies of c, '0' by default: fill(21, 4) sets bytes 21-24 to "0000".
    HandLine& fill(std::size_t pos, std::size_t width, char c = '0') {
        return at(pos, std::string(width, c));
    }
    HandLine& blanks(std::size_t pos, std::size_t width) { return fill(pos, width, ' '); }
    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

// Race list, qd3: a named G1 whose name and short name are full-width.
std::string arima_race_list_qd3() {
    // Qd3 race list: grade at 73, one byte at 74, weight terms at 75-76 and class field at 101.
    // The four-character name takes 8 of its 30 bytes and the short name 10 of its 14.
    return HandLine()
        .at(1, "05")
        .at(3, "01110508")
        .at(11, "10")
        .at(13, "20091227")
        .fill(21, 4)
        .at(25, "0")
        .fill(26, 3)
        .at(29, "有馬記念", 30)
        .at(59, "グランプリ", 14)
        .at(73, "0")
        .at(74, "0")
        .at(75, "03")
        .fill(77, 24)
        .at(101, "00004")
        .at(106, "1")
        .at(107, "0")
        .at(108, "1")
        .at(109, "2")
        .at(110, "25")
        .fill(112, 103)
        .at(215, "15:25")
        .at(220, "16")
        .fill(222, 9)
        .bytes();
}

// The name comes back as eight characters padded with full-width blanks, while the short name
// comes back without its padding.
TEST(RaceListHandLine, Qd3NamedRace) {
    const RaceListLine r = read_race_list_line(arima_race_list_qd3(), ProviderKind::qd3);
    EXPECT_EQ(r.course, U"05");
    EXPECT_EQ(r.race_no, U"10");
    EXPECT_EQ(r.race_date, U"20091227");
    EXPECT_EQ(r.jump_flag, U"0");
    EXPECT_EQ(r.race_name, u("有馬記念　　　　"));
    EXPECT_EQ(r.short_name, u("グランプリ"));
    EXPECT_EQ(r.grade, U"0");
    EXPECT_EQ(r.weight_terms, U"03");
    EXPECT_EQ(r.class_field, U"00004");
    EXPECT_EQ(r.surface, U"1");
    EXPECT_EQ(r.course_loop, U"1");
    EXPECT_EQ(r.rail, U"2");
    EXPECT_EQ(r.distance, U"25");
    EXPECT_EQ(r.runners, U"16");
}

// Race list, qd2 (no byte after the grade): an unnamed race of another course.
std::string unnamed_race_list_qd2() {
    // The same layout one byte shorter from the grade on: terms at 74 and class field at 100, with
    // both name windows left blank.
    return HandLine()
        .at(1, "01")
        .at(3, "01050301")
        .at(11, "03")
        .at(13, "20091227")
        .fill(21, 4)
        .at(25, "0")
        .fill(26, 3)
        .blanks(29, 30)
        .blanks(59, 14)
        .at(73, " ")
        .at(74, "01")
        .fill(76, 24)
        .at(100, "00003")
        .at(105, "0")
        .at(106, "0")
        .at(107, "0")
        .at(108, "0")
        .at(109, "18")
        .fill(111, 99)
        .at(210, "10:30")
        .at(215, "14")
        .fill(217, 13)
        .bytes();
}

// In qd2 a blank 30-byte name window reads as eight full-width blanks, and a blank short name
// reads as empty text.
TEST(RaceListHandLine, Qd2BlankNameIsEightFullWidthBlanks) {
    const RaceListLine r = read_race_list_line(unnamed_race_list_qd2(), ProviderKind::qd2);
    EXPECT_EQ(r.course, U"01");
    EXPECT_EQ(r.race_no, U"03");
    EXPECT_EQ(r.race_name, u("　　　　　　　　"));
    EXPECT_EQ(r.short_name, U"");
    EXPECT_EQ(r.grade, U" ");
    EXPECT_EQ(r.weight_terms, U"01");
    EXPECT_EQ(r.class_field, U"00003");
    EXPECT_EQ(r.surface, U"0");
    EXPECT_EQ(r.course_loop, U"0");
    EXPECT_EQ(r.rail, U"0");
    EXPECT_EQ(r.distance, U"18");
    EXPECT_EQ(r.runners, U"14");
}

// Race list, qd3: no race name but a short name, which still moves the grade and the terms.
std::string unnamed_with_short_name_qd3() {
    // A three-character short name with no race name. The rail here is 3, at byte 109.
    return HandLine()
        .at(1, "01")
        .at(3, "01050301")
        .at(11, "05")
        .at(13, "20091227")
        .fill(21, 4)
        .at(25, "0")
        .fill(26, 3)
        .blanks(29, 30)
        .at(59, "３未勝", 14)
        .at(73, " ")
        .at(74, "0")
        .at(75, "01")
        .fill(77, 24)
        .at(101, "00003")
        .at(106, "0")
        .at(107, "0")
        .at(108, "0")
        .at(109, "3")
        .at(110, "12")
        .fill(112, 108)
        .at(220, "09:50")
        .at(225, "16")
        .bytes();
}

// In qd3 the same blank name window reads as eight half-width spaces instead.
TEST(RaceListHandLine, Qd3BlankNameIsEightHalfWidthBlanksAndShortNameStillCounts) {
    const RaceListLine r = read_race_list_line(unnamed_with_short_name_qd3(), ProviderKind::qd3);
    EXPECT_EQ(r.race_name, U"        ");
    EXPECT_EQ(r.short_name, u("３未勝"));
    EXPECT_EQ(r.grade, U" ");
    EXPECT_EQ(r.weight_terms, U"01");
    EXPECT_EQ(r.class_field, U"00003");
    EXPECT_EQ(r.rail, U"3");
    EXPECT_EQ(r.distance, U"12");
    EXPECT_EQ(r.runners, U"16");
}

// The file repeats its first line, and the reader keeps each line as its own record in file order;
// the trailing CRLF adds none.
TEST(RaceListFile, TwoCoursesComeBackInFileOrderEachWithItsOwnCourse) {
    const std::string file = arima_race_list_qd3() + "\r\n" + unnamed_with_short_name_qd3() +
                             "\r\n" + arima_race_list_qd3() + "\r\n";
    const auto races = read_race_list(file, ProviderKind::qd3);
    ASSERT_EQ(races.size(), 3u);
    EXPECT_EQ(races[0].course, U"05");
    EXPECT_EQ(races[1].course, U"01");
    EXPECT_EQ(races[1].race_no, U"05");
    EXPECT_EQ(races[2].course, U"05");
}

// Runner list, qd3: the "1" mark before the weight, a full latest training, none in between.
std::string scarlet_runner_qd3() {
    // Qd3 runner list. At byte 70 is a five-byte code whose third byte is the sex and whose last
    // two are the age: "03104" gives "1" and "04". The "1" mark at 119 comes before the weight,
    // and the latest training at 558 follows its own mark at 557.
    return HandLine()
        .at(1, "05")
        .at(3, "01110508")
        .at(11, "11")
        .at(13, "20091227")
        .fill(21, 3)
        .at(24, " 5")
        .fill(26, 7)
        .at(33, "ダイワスカーレット", 24)
        .blanks(57, 13)
        .at(70, "03104" + std::string(44, '7'))
        .at(119, "1")
        .at(120, "550")
        .fill(123, 16)
        .blanks(139, 2)
        .at(141, "安藤勝己", 16)
        .fill(157, 27)
        .blanks(184, 4)
        .at(188, "松田国")
        .blanks(194, 2)
        .at(196, "0")
        .at(197, "美Ｗ良　５Ｆ６８．０－５３．２－３９．０－１２．８　馬なり余力", 180)
        .blanks(377, 180)
        .at(557, "1")
        .at(558, "栗坂良　４Ｆ５２．１－３８．０－２４．８－１２．３　一杯４", 180)
        .bytes();
}

// Names come back as twelve characters, here nine full-width ones and three spaces. Jockey and
// trainer shorts are the first three characters, and the blank middle training window reads as
// empty.
TEST(RunnerListHandLine, Qd3RunnerWithPreviousAndLatestTraining) {
    const RunnerListLine r = read_runner_list_line(scarlet_runner_qd3(), ProviderKind::qd3);
    EXPECT_EQ(r.course, U"05");
    EXPECT_EQ(r.race_no, U"11");
    EXPECT_EQ(r.horse_number, U" 5");
    EXPECT_EQ(r.horse_name, u("ダイワスカーレット   "));
    EXPECT_EQ(r.sex, U"1");
    EXPECT_EQ(r.age, U"04");
    EXPECT_EQ(r.weight_carried, U"550");
    EXPECT_EQ(r.jockey_short, u("安藤勝"));
    EXPECT_EQ(r.trainer_short, u("松田国"));
    EXPECT_EQ(r.training_prev, u("美Ｗ良　５Ｆ６８．０－５３．２－３９．０－１２．８　馬なり余力"));
    EXPECT_EQ(r.training_mid, U"");
    EXPECT_EQ(r.training_now, u("栗坂良　４Ｆ５２．１－３８．０－２４．８－１２．３　一杯４"));
}

// Runner list, qd2: the jockey at a fixed place, a code before the training mark, and a latest
// training only when `latest` holds one.
std::string runner_qd2(std::string_view number, std::string_view name, std::string_view latest) {
    // Qd2 runner list: the code at 70 gives sex "0" and age "04". The jockey sits at 128 and the
    // trainer at 195. The mark at 566 is a space when latest is empty, which leaves the window at
    // 567 all blanks.
    return HandLine()
        .at(1, "05")
        .at(3, "01110508")
        .at(11, "11")
        .at(13, "20091227")
        .fill(21, 3)
        .at(24, number)
        .fill(26, 7)
        .at(33, name, 24)
        .blanks(57, 13)
        .at(70, "06004" + std::string(44, '2'))
        .at(119, " ")
        .at(120, "570")
        .fill(123, 5)
        .at(128, "四位洋文", 16)
        .fill(144, 49)
        .blanks(193, 2)
        .at(195, "角居勝")
        .blanks(201, 1)
        .at(202, "21 0")
        .at(206, "坂路良　５２．０－３８．２－２５．０－１２．５　強め", 180)
        .at(386, "ＣＷ良　６Ｆ８２．５－６６．０－５１．２－３７．８", 180)
        .at(566, latest.empty() ? " " : "1")
        .at(567, latest, 180)
        .bytes();
}

// The second line has no latest training yet keeps its middle one, so nothing from the first line
// carries into the second.
TEST(RunnerListHandLine, Qd2RunnerWithoutLatestTrainingAfterOneWithIt) {
    const std::string file =
        runner_qd2("12", "ウオッカ",
                   "美坂良　４Ｆ５０．８－３７．０－２４．２－１２．０　馬なり５") +
        "\r\n" + runner_qd2("13", "アストンマーチャン", "") + "\r\n";
    const auto runners = read_runner_list(file, ProviderKind::qd2);
    ASSERT_EQ(runners.size(), 2u);
    const RunnerListLine& first = runners[0];
    EXPECT_EQ(first.horse_number, U"12");
    EXPECT_EQ(first.horse_name, u("ウオッカ        "));
    EXPECT_EQ(first.sex, U"0");
    EXPECT_EQ(first.age, U"04");
    EXPECT_EQ(first.weight_carried, U"570");
    EXPECT_EQ(first.jockey_short, u("四位洋"));
    EXPECT_EQ(first.trainer_short, u("角居勝"));
    EXPECT_EQ(first.training_prev, u("坂路良　５２．０－３８．２－２５．０－１２．５　強め"));
    EXPECT_EQ(first.training_mid, u("ＣＷ良　６Ｆ８２．５－６６．０－５１．２－３７．８"));
    EXPECT_EQ(first.training_now,
              u("美坂良　４Ｆ５０．８－３７．０－２４．２－１２．０　馬なり５"));
    const RunnerListLine& second = runners[1];
    EXPECT_EQ(second.horse_name, u("アストンマーチャン   "));
    EXPECT_EQ(second.training_mid, u("ＣＷ良　６Ｆ８２．５－６６．０－５１．２－３７．８"));
    EXPECT_EQ(second.training_now, U"");
}

TEST(RunnerListHandLine, PreviousTrainingOfFewerThanFiveCharactersIsAHash) {
    std::string line = scarlet_runner_qd3();
    // Offset 196 is byte 197, where the previous training starts. Three full-width characters (six
    // bytes) plus 174 spaces refill its 180 bytes.
    line.replace(196, 180, sjis("美Ｗ良") + std::string(174, ' '));  // bytes 197-376
    EXPECT_EQ(read_runner_list_line(line, ProviderKind::qd3).training_prev, U"#");
}

// One past run of a horse, each field as the text hand_block places at its byte; an empty string
// leaves a blank window.
struct HandRun {
    const char* course;
    const char* date;
    const char* kind;
    const char* race_name;
    const char* short_name;
    const char* grade;
    const char* conditions;
    const char* surface;
    const char* distance;
    const char* field_size;
    const char* pace;
    const char* going;
    const char* weather;
    const char* horse_number;
    const char* weight;
    const char* body_weight;
    const char* jockey;
    const char* mark;
    const char* gear;
    const char* popularity;
    const char* finish;
    const char* abnormality;
    const char* alt_finish;
    const char* time;
    const char* last3f;
    const char* early;
    const char* alt_early;
    const char* late;
    const char* path;
    const char* comment;
    const char* rival;
};

// Builds a run block of 552 bytes, the last field ending at byte 552; fixed names and codes fill
// the fields the tests do not read.
std::string hand_block(const HandRun& r) {
    return HandLine()
        .at(1, r.course)
        .fill(3, 10)
        .at(13, r.date)
        .fill(21, 4)
        .at(25, r.kind)
        .at(26, "0")
        .fill(27, 3)
        .at(30, r.race_name, 30)
        .at(60, r.short_name, 14)
        .at(74, r.grade)
        .blanks(75, 1)
        .fill(76, 1)
        .at(77, r.conditions, 18)
        .fill(95, 21)
        .at(116, r.surface)
        .fill(117, 3)
        .at(120, r.distance)
        .fill(122, 2)
        .at(124, r.field_size)
        .fill(126, 2)
        .at(128, r.pace)
        .fill(129, 1)
        .at(130, r.going)
        .fill(131, 1)
        .at(132, r.weather, 20)
        .blanks(152, 1)
        .at(153, r.horse_number)
        .fill(155, 7)
        .at(162, "谷水雄三", 40)
        .at(202, "角居勝彦", 20)
        .fill(222, 21)
        .at(243, r.weight)
        .at(246, r.body_weight)
        .fill(249, 11)
        .at(260, "カントリー牧場", 32)
        .at(292, r.jockey, 8)
        .fill(300, 15)
        .at(315, r.mark, 8)
        .blanks(323, 1)
        .fill(324, 23)
        .at(347, r.gear, 5)
        .fill(352, 8)
        .at(360, r.popularity)
        .fill(362, 5)
        .at(367, r.finish)
        .at(369, r.abnormality)
        .at(371, r.alt_finish)
        .fill(373, 2)
        .at(375, r.time)
        .fill(379, 3)
        .at(382, "005")
        .at(385, "017")
        .at(388, r.last3f)
        .fill(391, 2)
        .at(393, r.early)
        .at(395, r.alt_early)
        .at(397, r.late)
        .at(399, r.path)
        .fill(400, 1)
        .at(401, r.comment, 100)
        .fill(501, 16)
        .at(517, r.rival, 30)
        .blanks(547, 6)
        .bytes();
}

// A placed run in a named race; its short name is three full-width characters.
const HandRun kYasuda = {"04",
                         "20090607",
                         "3",
                         "安田記念",
                         "安田記",
                         "0",
                         "サラ系３歳以上",
                         "1",
                         "16",
                         "18",
                         "1",
                         "0",
                         "晴",
                         "14",
                         "580",
                         "494",
                         "武豊",
                         "",
                         "",
                         "01",
                         "01",
                         "00",
                         "00",
                         "1335",
                         "333",
                         "12",
                         "00",
                         "09",
                         "3",
                         "直線一気 3F33.3",
                         "ディープスカイ"};
// A run with blank race names, full-width characters in the mark and gear windows, a finish of
// "00" with abnormality "41", and a zero time.
const HandRun kUnplaced = {
    "01", "20090411", "0",   "",    "",    " ",        "",  "0",  "14",          "16", "2",
    "3",  "雨",       "03",  "550", "488", "四位洋文", "▲", "Ｂ", "05",          "00", "41",
    "16", "0000",     "000", "00",  "45",  "52",       "0", "",   "ブエナビスタ"};

// Horse data: two runs, a blank third block, and a fourth that must not be read.
std::string vodka_horse_data() {
    // Horse header: name at 8, birth date at 80, coat code at 88 and sex at 97. Sire, dam and dam
    // sire are each followed by a seven-digit code, and the trainer is at 524.
    std::string line = HandLine()
                           .at(1, "2005101")
                           .at(8, "ウオッカ", 24)
                           .fill(32, 28)
                           .blanks(60, 20)
                           .at(80, "20040404")
                           .at(88, "03")
                           .fill(90, 7)
                           .at(97, "1")
                           .fill(98, 9)
                           .at(107, "タニノギムレット", 24)
                           .blanks(131, 6)
                           .at(137, "1234567")
                           .at(144, "タニノシスター", 24)
                           .blanks(168, 10)
                           .at(178, "7654321")
                           .at(185, "ルション", 24)
                           .fill(209, 281)
                           .blanks(490, 34)
                           .at(524, "角居勝彦", 20)
                           .fill(544, 521)
                           .bytes();
    // The header must be exactly 1064 bytes so the first run block starts at byte 1065.
    EXPECT_EQ(line.size(), 1064u);
    // The reader stops at the block of 552 spaces, so the kYasuda block after it must not show up
    // as a third run.
    return line + hand_block(kYasuda) + hand_block(kUnplaced) + std::string(552, ' ') +
           hand_block(kYasuda);
}

TEST(HorseDataHandLine, HorseAndTwoRunsBeforeABlankBlock) {
    const HorseDataLine h = read_horse_data_line(vodka_horse_data());
    // name_window is twelve characters, like the runner list names, while horse_name drops the
    // padding; sire, dam and dam sire are twelve characters too.
    EXPECT_EQ(h.name_window, u("ウオッカ        "));
    EXPECT_EQ(h.horse_name, u("ウオッカ"));
    EXPECT_EQ(h.birth_date, U"20040404");
    EXPECT_EQ(h.birth_yy, U"04");
    EXPECT_EQ(h.coat_code, U"03");
    EXPECT_EQ(h.sex, U"1");
    EXPECT_EQ(h.sire, u("タニノギムレット    "));
    EXPECT_EQ(h.dam, u("タニノシスター     "));
    EXPECT_EQ(h.dam_sire, u("ルション        "));
    EXPECT_EQ(h.trainer_short, u("角居勝"));
    ASSERT_EQ(h.runs.size(), 2u);

    const HorseDataRun& won = h.runs[0];
    EXPECT_EQ(won.course, U"04");
    EXPECT_EQ(won.race_date, U"20090607");
    EXPECT_EQ(won.race_kind, U"3");
    EXPECT_EQ(won.jump_flag, U"0");
    // Short race names come back as four characters, jockey shorts as three and rival names as
    // ten; a blank short name reads as four full-width asterisks.
    EXPECT_EQ(won.race_short_name, u("安田記 "));
    EXPECT_EQ(won.grade, U"0");
    EXPECT_EQ(won.surface, U"1");
    EXPECT_EQ(won.distance, U"16");
    EXPECT_EQ(won.field_size, U"18");
    EXPECT_EQ(won.pace, U"1");
    EXPECT_EQ(won.going, U"0");
    EXPECT_EQ(won.horse_number, U"14");
    EXPECT_EQ(won.weight_carried, U"580");
    EXPECT_EQ(won.body_weight, U"494");
    EXPECT_EQ(won.jockey_short, u("武豊 "));
    EXPECT_EQ(won.popularity, U"01");
    EXPECT_EQ(won.finish_position, U"01");
    EXPECT_EQ(won.abnormality, U"00");
    EXPECT_EQ(won.alt_finish_position, U"00");
    EXPECT_EQ(won.race_time, U"1335");
    EXPECT_EQ(won.margin, U"005");
    EXPECT_EQ(won.extra_code3, U"017");
    EXPECT_EQ(won.last3f, U"333");
    EXPECT_EQ(won.early_position, U"12");
    EXPECT_EQ(won.alt_early_position, U"00");
    EXPECT_EQ(won.late_position, U"09");
    EXPECT_EQ(won.path_code, U"3");
    EXPECT_EQ(won.rival_name, u("ディープスカイ   "));

    const HorseDataRun& unplaced = h.runs[1];
    EXPECT_EQ(unplaced.course, U"01");
    EXPECT_EQ(unplaced.race_date, U"20090411");
    EXPECT_EQ(unplaced.race_short_name, u("＊＊＊＊"));
    EXPECT_EQ(unplaced.grade, U" ");
    EXPECT_EQ(unplaced.surface, U"0");
    EXPECT_EQ(unplaced.going, U"3");
    EXPECT_EQ(unplaced.horse_number, U"03");
    EXPECT_EQ(unplaced.jockey_short, u("四位洋"));
    EXPECT_EQ(unplaced.popularity, U"05");
    EXPECT_EQ(unplaced.finish_position, U"00");
    EXPECT_EQ(unplaced.abnormality, U"41");
    EXPECT_EQ(unplaced.alt_finish_position, U"16");
    EXPECT_EQ(unplaced.race_time, U"0000");
    EXPECT_EQ(unplaced.early_position, U"00");
    EXPECT_EQ(unplaced.alt_early_position, U"45");
    EXPECT_EQ(unplaced.late_position, U"52");
    EXPECT_EQ(unplaced.path_code, U"0");
    EXPECT_EQ(unplaced.rival_name, u("ブエナビスタ    "));
}

// Race results: `chars` characters in all, of which 9 are full-width.
std::string arima_result_qd3(std::size_t chars) {
    // Only the two names are full-width, nine characters in all, so every other character costs
    // one byte. Resizing to chars + 9 bytes therefore gives a line of exactly chars characters.
    std::string line = HandLine()
                           .at(1, "05")
                           .at(3, "01110508")
                           .at(11, "11")
                           .at(13, "20091227")
                           .fill(21, 9)
                           .at(30, "有馬記念", 30)
                           .at(60, "グランプリ", 14)
                           .at(74, "0")
                           .fill(75, 42)
                           .at(117, "1")
                           .fill(118, 3)
                           .at(121, "25")
                           .fill(123, 188)
                           .at(311, "15:25")
                           .at(316, "16")
                           .fill(318, 10)
                           .at(328, "2")
                           .fill(329, 1)
                           .at(330, "1")
                           .bytes();
    line.resize(chars + 9, '0');
    return line;
}

TEST(RaceResultHandLine, Qd3NamedRace) {
    const auto r = read_race_result_line(arima_result_qd3(1000), ProviderKind::qd3);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->course, U"05");
    EXPECT_EQ(r->race_no, U"11");
    EXPECT_TRUE(r->named);
    EXPECT_EQ(r->race_short_name, u("グランプ"));
    EXPECT_EQ(r->grade, U"0");
    EXPECT_EQ(r->surface, U"1");
    EXPECT_EQ(r->distance, U"25");
    EXPECT_EQ(r->field_size, U"16");
    EXPECT_EQ(r->pace, U"2");
    EXPECT_EQ(r->going, U"1");
}

TEST(RaceResultHandLine, LinesOfFewerThanAThousandCharactersHoldNoRace) {
    EXPECT_TRUE(read_race_result_line(arima_result_qd3(1000), ProviderKind::qd3).has_value());
    // 999 characters are 1008 bytes: counted in characters, not bytes.
    EXPECT_FALSE(read_race_result_line(arima_result_qd3(999), ProviderKind::qd3).has_value());
    // In a file the short line is skipped, and only the 1000-character line yields a race.
    const std::string file = arima_result_qd3(999) + "\r\n" + arima_result_qd3(1000) + "\r\n";
    EXPECT_EQ(read_race_results(file, ProviderKind::qd3).size(), 1u);
}

// Race results, qd2: a short name that fills its window, so the grade stands seven places back.
TEST(RaceResultHandLine, Qd2ShortNameFillingItsWindow) {
    // The 11-character name and the 7-character short name make 18 full-width characters, so 1000
    // + 18 bytes give exactly 1000 characters. Fields after the grade sit one byte earlier than in
    // qd3.
    std::string line = HandLine()
                           .at(1, "05")
                           .at(3, "01110508")
                           .at(11, "10")
                           .at(13, "20091129")
                           .fill(21, 9)
                           .at(30, "第２９回ジャパンカップ", 30)
                           .at(60, "ジャパンカップ", 14)
                           .at(74, "0")
                           .fill(75, 41)
                           .at(116, "1")
                           .fill(117, 3)
                           .at(120, "24")
                           .fill(122, 188)
                           .at(310, "15:20")
                           .at(315, "18")
                           .fill(317, 10)
                           .at(327, "1")
                           .fill(328, 1)
                           .at(329, "0")
                           .bytes();
    line.resize(1000 + 18, '0');
    const auto r = read_race_result_line(line, ProviderKind::qd2);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->named);
    EXPECT_EQ(r->race_short_name, u("ジャパン"));
    EXPECT_EQ(r->grade, U"0");
    EXPECT_EQ(r->surface, U"1");
    EXPECT_EQ(r->distance, U"24");
    EXPECT_EQ(r->field_size, U"18");
    EXPECT_EQ(r->pace, U"1");
    EXPECT_EQ(r->going, U"0");
}

// Runner results: a name of five full-width characters and nothing else full-width, so every
// later field stands five characters left of its byte.
std::string special_runner_result() {
    // The horse name is at 35 in 24 bytes, and the owner and jockey names after it are ASCII; the
    // reader gives jockey_short as the first three characters, "TAK".
    return HandLine()
        .at(1, "05")
        .at(3, "01110508")
        .at(11, "11")
        .at(13, "20091227")
        .fill(21, 3)
        .at(24, "07")
        .fill(26, 9)
        .at(35, "スペシャル", 24)
        .fill(59, 11)
        .at(70, "SHADAI FARM", 60)
        .fill(130, 21)
        .at(151, "570")
        .at(154, "502")
        .fill(157, 11)
        .at(168, "TAKE YUTAKA", 40)
        .fill(208, 15)
        .blanks(223, 40)
        .fill(263, 5)
        .at(268, "03")
        .fill(270, 9)
        .at(279, "02")
        .fill(281, 2)
        .at(283, "2253")
        .fill(287, 3)
        .at(290, "003")
        .at(293, "000")
        .at(296, "341")
        .fill(299, 2)
        .at(301, "00")
        .at(303, "12")
        .at(305, "10")
        .at(307, "4")
        .fill(308, 13)
        .bytes();
}

TEST(RunnerResultHandLine, FiveFullWidthCharactersShiftEveryLaterField) {
    const std::string bytes = special_runner_result();
    const RunnerResultLine r = read_runner_result_line(bytes);
    EXPECT_EQ(r.course, U"05");
    EXPECT_EQ(r.race_no, U"11");
    EXPECT_EQ(r.race_date, U"20091227");
    EXPECT_EQ(r.horse_number, U"07");
    EXPECT_EQ(r.horse_name, u("スペシャル       "));
    EXPECT_EQ(r.rival_name, u("スペシャル     "));
    EXPECT_EQ(r.weight_carried, U"570");
    EXPECT_EQ(r.body_weight, U"502");
    EXPECT_EQ(r.jockey_short, U"TAK");
    EXPECT_EQ(r.popularity, U"03");
    EXPECT_EQ(r.finish_position, U"02");
    EXPECT_EQ(r.race_time, U"2253");
    EXPECT_EQ(r.margin, U"003");
    EXPECT_EQ(r.extra_code3, U"000");
    EXPECT_EQ(r.last3f, U"341");
    EXPECT_EQ(r.early_position, U"00");
    EXPECT_EQ(r.alt_early_position, U"12");
    EXPECT_EQ(r.late_position, U"10");
    EXPECT_EQ(r.path_code, U"4");
    // Read at its byte position the finishing position would be wrong: the decoded line holds
    // it five characters earlier.
    const Text decoded = base::decode_cp932(bytes);
    // Byte 279 is index 278 from zero, and the five-character shift puts the value at decoded
    // index 273.
    EXPECT_EQ(decoded.substr(279 - 5 - 1, 2), U"02");
}

// Lines of the wrong shape: cut short anywhere, or random bytes. Each reader yields what stands
// at its positions and never fails.
TEST(ProviderLinesOfTheWrongShape, LinesCutShortAnywhereYieldTheFieldsThatRemain) {
    // Seeded, so the same race comes back on each run.
    testing::RandomMeeting random(99);
    demo::ProviderRace race = random.race(U"05", 1, 1);
    race.runners[0] = random.runner(1, 5);
    // The race gets a default outcome and its one runner a default result before the results lines
    // are written from them.
    race.outcome = demo::RaceOutcome{};
    race.runners[0].result = demo::RunnerResult{};
    for (ProviderKind kind : {ProviderKind::qd3, ProviderKind::qd2}) {
        // Every prefix of each line, from empty to whole, goes to every reader, not just the
        // reader of its kind. Only the horse data reader's run count is checked; the other readers
        // need only return.
        const std::string lines[] = {
            demo::race_list_line(race, kind), demo::runner_list_line(race, race.runners[0], kind),
            demo::horse_data_line(race.runners[0]), demo::race_result_line(race, kind),
            demo::runner_result_line(race, race.runners[0])};
        for (const std::string& full : lines) {
            for (std::size_t n = 0; n <= full.size(); ++n) {
                const std::string_view cut(full.data(), n);
                read_race_list_line(cut, kind);
                read_runner_list_line(cut, kind);
                const HorseDataLine h = read_horse_data_line(cut);
                EXPECT_LE(h.runs.size(), 5u);
                read_race_result_line(cut, kind);
                read_runner_result_line(cut);
            }
        }
    }
    // A race list line cut after the date keeps what stands before the cut.
    const std::string head = demo::race_list_line(race, ProviderKind::qd3).substr(0, 20);
    const RaceListLine r = read_race_list_line(head, ProviderKind::qd3);
    EXPECT_EQ(r.course, U"05");
    EXPECT_EQ(r.race_date.size(), 8u);
    EXPECT_EQ(r.jump_flag, U"");
    EXPECT_EQ(r.class_field, U"");
    EXPECT_EQ(r.runners, U"");
}

TEST(ProviderLinesOfTheWrongShape, RandomBytesAndFullWidthOnlyLinesReadWithoutFailing) {
    // Fixed seeds keep the 300 lines the same on each run.
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 4000);
    for (int trial = 0; trial < 300; ++trial) {
        std::string line;
        const int n = length(rng);
        for (int k = 0; k < n; ++k) {
            // Every third line is random bytes. The rest alternate 0x88 and 0x9F, pairs that each
            // decode as one full-width character, and an odd length leaves a lone first byte at
            // the end.
            line.push_back(static_cast<char>(trial % 3 == 0 ? byte(rng) : (k % 2 ? 0x9F : 0x88)));
        }
        for (ProviderKind kind : {ProviderKind::qd3, ProviderKind::qd2}) {
            read_race_list_line(line, kind);
            read_runner_list_line(line, kind);
            read_race_result_line(line, kind);
        }
        const HorseDataLine h = read_horse_data_line(line);
        // No input gives the horse data reader more than five runs.
        EXPECT_LE(h.runs.size(), 5u);
        read_runner_result_line(line);
    }
}

TEST(ProviderFiles, BlankLinesCarryNoRecord) {
    // A leading empty line and a line of spaces give no record, and empty input gives none.
    const std::string file = "\r\n" + arima_race_list_qd3() + "\r\n    \r\n";
    EXPECT_EQ(read_race_list(file, ProviderKind::qd3).size(), 1u);
    EXPECT_EQ(read_horse_data("\r\n   \r\n").size(), 0u);
    EXPECT_EQ(read_runner_results("").size(), 0u);
}

TEST(ProviderFiles, WrittenIntoTheDataFolderUnderTheNamesOfTheirKind) {
    test_support::TempFolder folder;
    testing::RandomMeeting random(3);
    // With the outcomes removed, the first write stands for a day before any race is run.
    std::vector<demo::ProviderRace> races = random.day(1, 2, 3);
    for (auto& race : races) {
        race.outcome.reset();
    }
    ASSERT_TRUE(
        demo::write_provider_files(base::DataFolder(folder.path()), races, ProviderKind::qd2));
    // Each file equals the writer's own text for it, under a name that ends in the kind, .qd2
    // here.
    EXPECT_EQ(folder.read("qel_den1.qd2"), demo::race_list_file(races, ProviderKind::qd2));
    EXPECT_EQ(folder.read("qel_den2.qd2"), demo::runner_list_file(races, ProviderKind::qd2));
    EXPECT_EQ(folder.read("qel_uma.qd2"), demo::horse_data_file(races));
    // Before the races are run there are no results files.
    EXPECT_FALSE(std::filesystem::exists(folder / "qel_sei1.qd2"));

    // Only races[1] gets an outcome, and this write is qd3, so the results file ends in .qd3 and
    // holds one CRLF-ended line.
    races[1].outcome = demo::RaceOutcome{'0', '2'};
    ASSERT_TRUE(
        demo::write_provider_files(base::DataFolder(folder.path()), races, ProviderKind::qd3));
    const std::string results = folder.read("qel_sei1.qd3");
    EXPECT_EQ(results, demo::race_results_file(races, ProviderKind::qd3));
    EXPECT_EQ(std::count(results.begin(), results.end(), '\n'), 1);
    EXPECT_EQ(results.substr(results.size() - 2), "\r\n");
    EXPECT_EQ(folder.read("qel_sei2.qd3"), demo::runner_results_file(races));
}

}  // namespace
}  // namespace turvane::import
