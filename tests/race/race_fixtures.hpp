// Small hand-built race fixtures: run slots, horse records with computed headers, race list and
// race card lines, and a data folder holding them.
#pragma once

#include <string>
#include <vector>

#include "base/cp932.hpp"
#include "base/text_file.hpp"
#include "base/text_number.hpp"
#include "horsedb/horse_record.hpp"

namespace turvane::race_fixtures {

using base::Text;
using base::TextView;

// Writes n in decimal and pads it on the left to width, so digits(5, 2) gives "05" and digits(995,
// 4, U' ') gives " 995".
inline Text digits(int n, std::size_t width, char32_t fill = U'0') {
    const std::string s = std::to_string(n);
    return base::pad_left(Text(s.begin(), s.end()), width, fill);
}

// One run, every field at its place in the 80-character slot.
struct RaceRun {
    Text course = U"TO";
    Text date = U"0911.15";
    Text surface = U"*";
    // Two digits in the slot; the reference view prints 16 as 1600M.
    int distance = 16;
    Text time = U"1345";
    Text weight = U"560";
    Text early = U"05";
    Text finish = U"03";
    int field = 16;
    int number = 5;
    Text last3f = U"345";
    Text going = U"0";
    Text body = U"480";
    Text rival = U"ライバルホース";
    // Four characters, the last a blank.
    Text margin = U"005 ";
    Text index = U"1000";
    Text jockey = U"武豊　";
    Text race_class = U"A";
    Text pace = U"M";
    Text short_name = U"＊＊＊＊";
    Text late = U"05";
    Text path = U"2";
    Text popularity = U"03";

    Text slot() const {
        // Starts as 80 '$' so any position no setter writes stays visible as '$'.
        horsedb::RunSlot s{Text(80, U'$')};
        s.set_course(course);
        s.set_race_date(date);
        s.set_surface(surface);
        s.set_distance(digits(distance, 2));
        s.set_race_time(time);
        s.set_weight_carried(weight);
        s.set_early_position(early);
        s.set_finish_position(finish);
        s.set_field_size(digits(field, 2));
        s.set_horse_number(digits(number, 2));
        s.set_last3f(last3f);
        s.set_going_code(going);
        s.set_body_weight(body);
        // The rival name takes ten characters, so shorter names are padded with blanks.
        s.set_rival_name(base::pad_right(rival, 10));
        s.set_margin(margin);
        s.set_run_index(index);
        s.set_jockey_short(jockey);
        s.set_race_class(race_class);
        s.set_pace(pace);
        // Fixed at "000"; no field of the struct feeds it.
        s.set_extra_code3(U"000");
        s.set_race_short_name(short_name);
        s.set_late_position(late);
        s.set_path_code(path);
        s.set_popularity(popularity);
        return s.text;
    }
};

// A horse with a computed header and up to ten runs (the rest empty slots).
struct Horse {
    Text name = U"テストホース";
    Text overall = U"1000";
    Text turf = U"1000";
    Text dirt = U"1000";
    Text turf_short = U" 990";
    Text turf_long = U" 990";
    Text turf_heavy = U" 980";
    Text dirt_heavy = U" 970";
    Text left_turn = U"1005";
    Text summer = U"   0";
    Text winter = U"   0";
    std::vector<RaceRun> runs;

    // Builds the header, then the ten 80-character slots, and wraps the whole text in a
    // HorseRecord.
    horsedb::HorseRecord record() const {
        int turf_runs = 0;
        int dirt_runs = 0;
        // A surface of "*" counts as turf; any other surface counts as dirt.
        for (const RaceRun& r : runs) {
            (r.surface == U"*" ? turf_runs : dirt_runs) += 1;
        }
        // Total, "*", turf count, "/", dirt count, each two wide and blank-padded, so four turf
        // runs give " 4* 4/ 0"; the counts include runs past the tenth.
        Text text = digits(turf_runs + dirt_runs, 2, U' ') + U"*" + digits(turf_runs, 2, U' ') +
                    U"/" + digits(dirt_runs, 2, U' ');
        text += base::pad_right(name, 12);
        // Seven four-character indices follow one another with no separator.
        text += turf_short + turf_long + turf_heavy + dirt_heavy + left_turn + summer + winter;
        text += Text(14, U'*');
        // Overall, turf and dirt are separated by single blanks and end with the fixed " Y05".
        text += overall + U" " + turf + U" " + dirt + U" Y05";
        // Exactly ten slots: runs past the tenth are dropped and unused slots are 80 '?'.
        for (std::size_t i = 0; i < 10; ++i) {
            text += i < runs.size() ? runs[i].slot() : Text(80, U'?');
        }
        return horsedb::HorseRecord(text);
    }
};

// A line of RACENAME.BAS.
inline Text race_line(TextView course, TextView yymmdd, TextView race_no, TextView name,
                      TextView class_text, TextView surface, int distance, int runners,
                      TextView loop = U"外", TextView rail = U"A ") {
    return Text(course) + Text(yymmdd) + Text(race_no) + base::pad_right(name, 8, U'　') +
           Text(class_text) + U"別定 " + Text(surface) + digits(distance, 2) + digits(runners, 2) +
           Text(loop) + Text(rail);
}

// A record of DENMA.BAS.
inline Text card_line(
    TextView course, TextView race_no, int horse_number, TextView name, TextView weight = U"560",
    TextView jockey = U"武豊　",
    TextView training = U"#坂路で軽め　馬なり調整3%ウッドで一杯に追う4$併せ馬で先着　動き上々2") {
    return Text(course) + Text(race_no) + digits(horse_number, 2) + base::pad_right(name, 12) +
           U"牡04" + Text(weight) + Text(jockey) + U"国枝　" + Text(training);
}

// Writes the lines as a CP932 file with CR LF line ends.
inline void write_file(const std::filesystem::path& path, const std::vector<Text>& lines) {
    (void)base::write_lines(path, lines);
}

}  // namespace turvane::race_fixtures

namespace turvane::race_fixtures {

// A horse with four runs before 0912.12 on NA and TO, its indices around `level`.
inline Horse horse_at(TextView name, int level, TextView surface = U"*") {
    Horse horse;
    horse.name = Text(name);
    // The level as four blank-padded characters, e.g. 995 gives " 995".
    const Text index = digits(level, 4, U' ');
    horse.overall = index;
    // Only the index of the horse's own surface carries the level; the other is "   0", and a
    // surface other than "*" or "/" leaves both at "   0".
    horse.turf = surface == U"*" ? index : Text(U"   0");
    horse.dirt = surface == U"/" ? index : Text(U"   0");
    // Newest first; for level 1012 the run indices come out 1018, 1008, 1022 and 1004.
    const std::vector<std::pair<Text, int>> dates = {
        {U"0911.22", 6}, {U"0910.25", -4}, {U"0907.18", 10}, {U"0904.12", -8}};
    int n = 0;
    for (const auto& [date, offset] : dates) {
        RaceRun run;
        run.date = date;
        run.surface = Text(surface);
        // Courses alternate NA, TO, NA, TO.
        run.course = n % 2 == 0 ? U"NA" : U"TO";
        run.index = digits(level + offset, 4, U' ');
        // For 1012, 1012 % 7 is 4, so the early positions are 06, 07, 08, 09; 1012 % 5 is 2, so
        // the late positions are 04 to 07.
        run.early = digits(2 + (level % 7) + n, 2);
        run.late = digits(2 + (level % 5) + n, 2);
        run.finish = digits(1 + n, 2);
        // Only the newest run (0911.22) is named ＮＨＫマ, so every horse made here shares that race
        // on that date.
        run.short_name = n == 0 ? Text(U"ＮＨＫマ") : Text(U"＊＊＊＊");
        horse.runs.push_back(run);
        ++n;
    }
    return horse;
}

// A meeting at NA on 0912.12: race 5, a turf mile of six runners (the sixth not in the horse
// file), race 2 a jump race, race 3 a newcomers' race, race 7 a dirt sprint of four runners.
struct Meeting {
    // The first five are turf horses; the last two run on dirt.
    std::vector<Horse> horses = {
        horse_at(U"アルファスター", 1012),      horse_at(U"ブラボーラン", 995),
        horse_at(U"チャーリーボーイ", 1030),    horse_at(U"デルタフォース", 978),
        horse_at(U"エコーバレー", 1001),        horse_at(U"ダートキング", 1008, U"/"),
        horse_at(U"サンドクイーン", 990, U"/"),
    };
    std::vector<Text> race_list = {
        race_line(U"NA", U"091212", U"02", U"障害未勝", U"未勝", U"\\", 30, 10),
        race_line(U"NA", U"091212", U"03", U"２歳新馬", U"新馬", U"*", 16, 12),
        race_line(U"NA", U"091212", U"05", U"ターコイ", U"OP", U"*", 16, 6, U"外", U"B "),
        race_line(U"NA", U"091212", U"07", U"３歳上", U"10", U"/", 12, 4, U"内", U"  "),
    };
    std::vector<Text> race_card() const {
        // Race 05 gets six runners, the five turf horses and ミトウロク, which has no record; race 07
        // gets four: the two dirt horses, アルファスター and ミトウロク.
        const std::vector<std::pair<Text, Text>> runners = {
            {U"05", U"アルファスター"},   {U"05", U"ブラボーラン"},   {U"07", U"ダートキング"},
            {U"05", U"チャーリーボーイ"}, {U"05", U"デルタフォース"}, {U"07", U"サンドクイーン"},
            {U"05", U"エコーバレー"},     {U"05", U"ミトウロク"},     {U"07", U"アルファスター"},
            {U"07", U"ミトウロク"},
        };
        std::vector<Text> lines;
        int number = 0;
        for (const auto& [race, name] : runners) {
            // Horse numbers run 1 to 10 across the whole card and do not restart for each race.
            lines.push_back(card_line(U"NA", race, ++number, name));
            lines.push_back(Text());  // every record is followed by an empty line
        }
        return lines;
    }
    std::vector<Text> ids() const {
        std::vector<Text> lines;
        for (const Horse& h : horses) {
            // Sire, dam, dam's sire and the fields after them are the same for every horse; only
            // the name differs.
            lines.push_back(base::pad_right(h.name, 12) + base::pad_right(U"サイアー", 12) +
                            base::pad_right(U"ダム", 12) + base::pad_right(U"ダムサイアー", 12) +
                            U"0.0305国枝　0" + Text(22, U'*'));
        }
        return lines;
    }

    void write(const std::filesystem::path& folder) const {
        std::vector<Text> records;
        for (const Horse& h : horses) {
            records.push_back(h.record().text());
        }
        write_file(folder / "UDATA.BAS", records);
        write_file(folder / "UID.BAS", ids());
        write_file(folder / "RACENAME.BAS", race_list);
        write_file(folder / "DENMA.BAS", race_card());
        // The single notebook line is for ブラボーラン on 0911.22, the date of the newest run that
        // horse_at gives.
        write_file(folder / "DHDATA.BAS",
                   {U"ブラボーラン      0911.22 3*16NA 直線で不利　次走狙い"});
    }
};

}  // namespace turvane::race_fixtures
