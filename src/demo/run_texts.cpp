/*
 * Builds the provider's free texts from random picks. workout writes a training centre, track,
 * going and split times; previous_training and latest_training append an effort word, and
 * latest_training also a remark and evaluation digit graded from form. run_comment picks a phrase
 * by finishing position and early position. Numbers go through full_width_digits so they match the
 * full-width text around them.
 */
#include "demo/run_texts.hpp"

#include <cstdio>
#include <vector>

namespace turvane::demo {

namespace {

using Table = std::vector<Text>;

// Each byte becomes the code point of its unsigned value.
Text ascii_text(const char* s) {
    Text out;
    while (*s != 0) {
        out.push_back(static_cast<char32_t>(static_cast<unsigned char>(*s++)));
    }
    return out;
}

Text seconds_text(double seconds) {
    char buffer[16];
    // Prints one decimal place, so 68.04 becomes 68.0 before it is widened.
    std::snprintf(buffer, sizeof buffer, "%.1f", seconds);
    return full_width_digits(ascii_text(buffer));
}

Text workout(RandomSource& random, bool east) {
    static const Table east_tracks = {U"南Ｗ", U"坂", U"南Ｐ", U"北Ｃ"};
    static const Table west_tracks = {U"ＣＷ", U"坂", U"ＤＰ", U"芝"};
    static const Table goings = {U"良", U"良", U"良", U"稍", U"重"};
    const Text track = random.pick(east ? east_tracks : west_tracks);
    Text text = Text(east ? U"美" : U"栗") + track + random.pick(goings) + U"　";
    const bool slope = track == U"坂";
    // Slope workouts give four figures starting near 53.5 s; the others give five starting near 68
    // s.
    double furlongs = slope ? 4 : 5;
    double total = slope ? random.normal(53.5, 1.5) : random.normal(68.0, 2.0);
    Text splits;
    double remaining = total;
    while (furlongs >= 1) {
        if (!splits.empty()) {
            splits += U"－";
        }
        splits += seconds_text(remaining);
        // Each step takes an even share of what remains plus about 0.3 s: from 68.0 over five, the
        // next figure is about 68.0 - 13.6 - 0.3 = 54.1.
        remaining -= remaining / furlongs + random.normal(0.3, 0.2);
        furlongs -= 1;
    }
    return text + splits;
}

}  // namespace

Text full_width_digits(const Text& ascii) {
    Text out;
    for (const char32_t c : ascii) {
        if (c >= U'0' && c <= U'9') {
            // The full-width digits follow '０' in order, so adding the offset maps each ASCII
            // digit.
            out.push_back(U'０' + (c - U'0'));
        } else if (c == U'.') {
            out.push_back(U'．');
        } else if (c == U'-') {
            out.push_back(U'－');
        } else if (c == U'/') {
            out.push_back(U'／');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

Text previous_training(RandomSource& random, bool east) {
    static const Table efforts = {U"馬なり", U"強め", U"一杯", U"末強め"};
    return workout(random, east) + U"　" + random.pick(efforts);
}

Text interim_training(RandomSource& random, bool east) {
    static const Table notes = {U"乗り込み豊富", U"入念に乗り込む", U"時計平凡",
                                U"併せ馬で先着", U"軽めの調整",     U"帰厩後順調"};
    return Text(east ? U"美浦で" : U"栗東で") + random.pick(notes);
}

Text latest_training(RandomSource& random, bool east, double form) {
    static const Table efforts = {U"馬なり", U"強め", U"一杯", U"末強め"};
    static const Table remarks = {U"気配上々", U"仕上がり良好", U"順調", U"平行線", U"やや重め"};
    // Evaluation digits from best to worst as the analysis marks them: ☆ ○ ＄ ▽ ▼.
    static const char32_t digits[] = {U'1', U'4', U'2', U'5', U'3'};
    const double seen = form + random.normal(0, 3.0);
    // Noisy form falls into five bands: above 5 is 0, above 1.5 is 1, above -1.5 is 2, above -5 is
    // 3, else 4. The band index picks both the remark and the digit.
    const int grade = seen > 5 ? 0 : seen > 1.5 ? 1 : seen > -1.5 ? 2 : seen > -5 ? 3 : 4;
    return workout(random, east) + U"　" + random.pick(efforts) + U"　" +
           remarks[static_cast<std::size_t>(grade)] + digits[grade];
}

Text run_comment(RandomSource& random, int position, int field, bool finished, int early_position) {
    if (!finished) {
        return U"競走中止";
    }
    const bool led = early_position > 0 && early_position <= 2;
    // Two thirds of the field uses integer division: with 16 runners, ranks above 10 count as
    // back. A 0 early position (no early corner) is neither leading nor back.
    const bool back = early_position > field * 2 / 3;
    if (position == 1) {
        return led    ? U"逃げ切る"
               : back ? U"直線一気"
                      : random.pick(Table{U"好位から抜け出す", U"差し切る"});
    }
    if (position <= 3) {
        return random.pick(Table{U"よく伸びる", U"しぶとく粘る", U"惜しい競馬"});
    }
    if (position > field * 2 / 3) {
        return random.pick(Table{U"見せ場なし", U"直線失速", U"後方まま", U"出遅れ響く"});
    }
    return random.pick(Table{U"伸び欠く", U"直線伸びず", U"中団まま", U"流れに乗れず"});
}

}  // namespace turvane::demo
