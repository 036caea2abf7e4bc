/*
 * Builds the same meeting day on every call. A fresh Maker with a fixed seed draws every name,
 * number and run in the order the loops visit them, so moving any draw changes every later value.
 * full_meeting_day walks three courses of twelve races with fourteen runners each, and run() fills
 * each runner's five recent runs from the same generator.
 */
#include "support/provider_day.hpp"

#include <random>

namespace turvane::bench {

namespace {

const demo::Text kKatakana =
    U"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン"
    U"ガギグゲゴザジズゼゾダデドバビブベボパピプペポッャュョー";
const demo::Text kKanji = U"東京中山阪神都新潟福島小倉札幌函館賞杯記念特別優駿桜花皐月菊天皇秋春";

class Maker {
  public:
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    // Draws the length first, then each character by a uniform index; a low of 0, as in kanji(0,
    // 8), can give an empty text.
    demo::Text pick(const demo::Text& from, int low, int high) {
        demo::Text out;
        for (int k = number(low, high); k > 0; --k) {
            out.push_back(
                from[static_cast<std::size_t>(number(0, static_cast<int>(from.size()) - 1))]);
        }
        return out;
    }
    demo::Text name() { return pick(kKatakana, 4, 9); }
    demo::Text kanji(int low, int high) { return pick(kKanji, low, high); }

  private:
    std::mt19937 rng_{2009};
};

demo::HorseRun run(Maker& m) {
    demo::HorseRun r;
    r.course = U"0" + demo::Text(1, static_cast<char32_t>(U'0' + m.number(0, 9)));
    r.date = {2009, m.number(1, 11), m.number(1, 28)};
    r.race_kind = static_cast<char>('0' + m.number(0, 3));
    // One race in three has no name, and substr(0, 4) of an empty name stays empty.
    r.race_name = m.number(0, 2) == 0 ? demo::Text() : m.kanji(3, 10);
    r.short_name = r.race_name.substr(0, 4);
    r.conditions = U"サラ系３歳以上";
    r.surface = static_cast<char>('0' + m.number(0, 1));
    r.distance = m.number(12, 25);
    r.field_size = 16;
    r.weather = U"晴";
    r.horse_number = m.number(1, 16);
    r.owner = m.kanji(3, 6);
    r.trainer = m.kanji(2, 4);
    r.weight_carried = m.number(520, 580);
    r.body_weight = m.number(420, 520);
    r.breeder = m.kanji(3, 8);
    r.jockey = m.kanji(2, 4);
    r.popularity = m.number(1, 16);
    r.finish_position = m.number(1, 16);
    r.race_time = m.number(700, 1600);
    r.margin = m.number(0, 30);
    r.last3f = m.number(330, 380);
    r.early_position = m.number(1, 16);
    r.late_position = m.number(1, 16);
    r.comment = m.kanji(0, 8);
    r.rival_name = m.name();
    return r;
}

}  // namespace

std::vector<demo::ProviderRace> full_meeting_day() {
    Maker m;
    std::vector<demo::ProviderRace> races;
    const demo::Text courses[] = {U"05", U"01", U"03"};
    for (const demo::Text& course : courses) {
        for (int no = 1; no <= 12; ++no) {
            demo::ProviderRace race;
            race.course = course;
            race.race_no = no;
            // Only races 9 to 12 get a name; the others keep an empty name and short name.
            race.name = no >= 9 ? m.kanji(3, 10) : demo::Text();
            race.short_name = race.name.substr(0, 3);
            race.distance = m.number(12, 25);
            for (int h = 1; h <= 14; ++h) {
                demo::ProviderRunner runner;
                runner.horse_number = h;
                // Two horse numbers share each frame: 1 and 2 are frame 1, and 13 and 14 are frame
                // 7.
                runner.frame_number = (h + 1) / 2;
                runner.horse.name = m.name();
                runner.horse.sire = m.name();
                runner.horse.dam = m.name();
                runner.horse.dam_sire = m.name();
                runner.horse.trainer = m.kanji(2, 4);
                runner.horse.owner = m.kanji(3, 6);
                runner.jockey = m.kanji(2, 4);
                runner.training_prev =
                    U"美Ｗ良　５Ｆ６８．０－５３．２－３９．０－１２．８　馬なり余力";
                runner.training_mid =
                    m.number(0, 1) ? U"坂路　５２．０－３８．２－２５．０－１２．５" : U"";
                runner.training_now =
                    U"栗坂良　４Ｆ５２．１－３８．０－２４．８－１２．３　一杯に追う　４";
                for (int k = 0; k < 5; ++k) {
                    runner.recent_runs.push_back(run(m));
                }
                race.runners.push_back(std::move(runner));
            }
            races.push_back(std::move(race));
        }
    }
    return races;
}

}  // namespace turvane::bench
