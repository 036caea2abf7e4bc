/*
 * Builds fixed provider-model days for the import tests, each with exact, known values.
 * meeting_day gives six races over two course codes with training reports of many shapes.
 * first_horse_day gives two races whose runners carry past runs, results_day gives three races
 * with per-runner results, and merge_horse_day gives one race whose horses carry runs on days the
 * other scenarios also use. Helpers in anonymous namespaces fill only the fields a scenario needs
 * and leave the rest at their defaults. The shared ProviderHorse constants are built once by
 * immediately invoked lambdas.
 */
#include "import/scenario_meetings.hpp"

namespace turvane::import::testing {

namespace {

using demo::ProviderRace;
using demo::ProviderRunner;
using demo::Text;

// Frame numbers follow the same pairing as the random data: 5 gives frame 3 and 12 gives frame 6.
// Every horse field not passed in stays default.
ProviderRunner runner(int number, Text name, char sex, int age, int weight, Text jockey,
                      Text trainer) {
    ProviderRunner r;
    r.horse_number = number;
    r.frame_number = (number + 1) / 2;
    r.horse.name = std::move(name);
    r.horse.sex = sex;
    r.horse.trainer = std::move(trainer);
    r.age = age;
    r.weight_carried = weight;
    r.jockey = std::move(jockey);
    return r;
}

// Takes the runner by value and returns it with all three reports replaced, so calls nest around
// runner(). An empty Text leaves that report empty.
ProviderRunner training(ProviderRunner r, Text prev, Text mid, Text now) {
    r.training_prev = std::move(prev);
    r.training_mid = std::move(mid);
    r.training_now = std::move(now);
    return r;
}

ProviderRace race(Text course, int no, Text name, Text short_name, char grade, Text terms,
                  Text class_field, char surface, char loop, char rail, int distance) {
    ProviderRace r;
    r.course = std::move(course);
    r.race_no = no;
    // Every race built here falls on one fixed day, set here rather than passed in.
    r.date = demo::CalendarDate{2009, 12, 20};
    r.name = std::move(name);
    r.short_name = std::move(short_name);
    r.grade = grade;
    r.weight_terms = std::move(terms);
    r.class_field = std::move(class_field);
    r.surface = surface;
    r.course_loop = loop;
    r.rail = rail;
    r.distance = distance;
    return r;
}

}  // namespace

std::vector<ProviderRace> meeting_day() {
    std::vector<ProviderRace> day;

    // Races are pushed in mixed course order (05, 01, 05, 05, 01, 05), with race numbers counting
    // per course. This race has no name, no short name and a blank grade. Its first runner has a
    // previous and a current report but no middle one, and the second has only a middle report
    // with no digits.
    ProviderRace na1 = race(U"05", 1, U"", U"", ' ', U"01", U"00001", '0', '0', '0', 18);
    na1.runners.push_back(
        training(runner(5, U"ホクトベガ", '1', 2, 540, U"ヨコヤマノリヒロ", U"サカイ"),
                 U"美坂路５３．２－３８．５－１２．７馬なり余力", U"",
                 U"美南Ｗ６７．０－５２．１－３８．９－１２．８一杯４"));
    na1.runners.push_back(
        training(runner(12, U"アイネスフウジン", '0', 2, 550, U"ナカノエイジ", U"カモシ"), U"",
                 U"坂路中心の調整", U""));
    day.push_back(na1);

    ProviderRace ha1 =
        race(U"01", 1, U"ラジオＮＩＫＫＥＩ杯", U"ラジオ", '2', U"01", U"00004", '1', '0', '1', 20);
    ha1.runners.push_back(
        training(runner(1, U"ロジユニヴァース", '0', 2, 550, U"ヨコヤマノリヒロ", U"ハギワラ"),
                 U"美Ｗ６８．０－５３．０－３９．０", U"", U"美坂路５２．０－３８．０一杯３"));
    day.push_back(ha1);

    ProviderRace na2 =
        race(U"05", 2, U"ホープフルステークス", U"ホープ", '1', U"00", U"00004", '1', '1', '4', 20);
    // The only runner with all three reports and the weight mark set. The next runner has only a
    // previous report.
    ProviderRunner oguri =
        training(runner(1, U"オグリキャップ", '2', 5, 570, U"タケユタカ", U"セガワ"),
                 U"栗ＣＷ８２．１－６６．３－５１．８－３８．２－１２．０強め", U"間隔詰まり軽め",
                 U"栗坂路５２．８－３８．０－２４．５－１２．２馬なり５");
    oguri.weight_mark = true;
    na2.runners.push_back(oguri);
    na2.runners.push_back(
        training(runner(2, U"トウカイテイオー", '0', 4, 560, U"アンドウ", U"マツモト"),
                 U"栗坂路５４．０－３９．０－２５．０－１２．５馬なり", U"", U""));
    day.push_back(na2);

    ProviderRace na3 =
        race(U"05", 3, U"有馬記念", U"有馬", '0', U"03", U"00004", '1', '1', '2', 25);
    na3.runners.push_back(
        training(runner(7, U"ドリームジャーニー", '0', 5, 570, U"イケゾエ", U"イケエ"), U"ゴク",
                 U"", U"栗坂路５１．５－３７．２－２４．４－１２．３一杯５"));
    day.push_back(na3);

    ProviderRace ha2 =
        race(U"01", 2, U"元町ステークス", U"元町", ' ', U"02", U"16000", '0', '0', '0', 14);
    // A runner with no training reports at all.
    ha2.runners.push_back(runner(4, U"スマートファルコン", '0', 4, 570, U"タケユタカ", U"オグラ"));
    day.push_back(ha2);

    // A jump race with no short name. Its distance 41 lies above the 10..36 the random races draw,
    // and rail 9 above their 0..7.
    ProviderRace na4 = race(U"05", 4, U"中山大障害", U"", ' ', U"02", U"10000", '1', '2', '9', 41);
    na4.jump = true;
    na4.runners.push_back(runner(3, U"メジロパーマー", '0', 8, 600, U"タナベ", U"オオクボ"));
    day.push_back(na4);

    return day;
}

namespace {

using demo::HorseRun;
using demo::ProviderHorse;

// Sets only number, frame, horse, a fixed jockey and the past runs. The horse parameter is by
// value, so each runner gets its own copy of a shared constant.
ProviderRunner entry(int number, ProviderHorse horse, std::vector<HorseRun> runs) {
    ProviderRunner r;
    r.horse_number = number;
    r.frame_number = (number + 1) / 2;
    r.horse = std::move(horse);
    r.jockey = U"ヨコヤマノリヒロ";
    r.recent_runs = std::move(runs);
    return r;
}

ProviderRace horse_race(Text course, int no, demo::CalendarDate date,
                        std::vector<ProviderRunner> runners) {
    ProviderRace r;
    r.course = std::move(course);
    r.race_no = no;
    r.date = date;
    // Every race gets the same placeholder name; results_day replaces it where a case needs
    // another.
    r.name = U"テストレース";
    r.runners = std::move(runners);
    return r;
}

// Birth, coat, sex, pedigree and trainer are filled, while owner stays empty.
const ProviderHorse kBuena = [] {
    ProviderHorse r;
    r.name = U"ブエナビスタ";
    r.birth = demo::CalendarDate{2006, 3, 14};
    r.coat_code = 4;
    r.sex = '1';
    r.sire = U"スペシャルウィーク";
    r.dam = U"ビワハイジ";
    r.dam_sire = U"カーリアン";
    r.trainer = U"マツダヒロシ";
    return r;
}();
const ProviderHorse kAre = [] {
    ProviderHorse r;
    r.name = U"アレ";
    r.birth = demo::CalendarDate{2007, 4, 2};
    r.coat_code = 7;
    r.sex = '0';
    r.sire = U"クロフネ";
    r.dam = U"アレナリア";
    r.dam_sire = U"サンデーサイレンス";
    r.trainer = U"フジサワ";
    return r;
}();
const ProviderHorse kHokuto = [] {
    ProviderHorse r;
    r.name = U"ホクトベガ";
    r.birth = demo::CalendarDate{2006, 5, 5};
    r.coat_code = 3;
    r.sex = '1';
    r.sire = U"ナグルスキー";
    r.dam = U"タケノファルコン";
    r.dam_sire = U"フィリップオブスペイン";
    r.trainer = U"ナカノ";
    return r;
}();
const ProviderHorse kShinzan = [] {
    ProviderHorse r;
    r.name = U"シンザン";
    r.birth = demo::CalendarDate{2006, 4, 2};
    r.coat_code = 3;
    r.sex = '0';
    r.sire = U"ヒンドスタン";
    r.dam = U"ハヤノボリ";
    r.dam_sire = U"ハヤタケ";
    r.trainer = U"タケダ";
    return r;
}();
const ProviderHorse kVodka = [] {
    ProviderHorse r;
    r.name = U"ウオッカ";
    r.birth = demo::CalendarDate{2004, 4, 4};
    r.coat_code = 3;
    r.sex = '1';
    r.sire = U"タニノギムレット";
    r.dam = U"タニノシスター";
    r.dam_sire = U"ルション";
    r.trainer = U"スミイ";
    return r;
}();
const ProviderHorse kDaiwa = [] {
    ProviderHorse r;
    r.name = U"ダイワスカーレット";
    r.birth = demo::CalendarDate{2004, 5, 13};
    r.coat_code = 1;
    r.sex = '1';
    r.sire = U"アグネスタキオン";
    r.dam = U"スカーレットブーケ";
    r.dam_sire = U"ノーザンテースト";
    r.trainer = U"マツダクニ";
    return r;
}();
const ProviderHorse kKing = [] {
    ProviderHorse r;
    r.name = U"キングカメハメハ";
    r.birth = demo::CalendarDate{2001, 3, 20};
    r.coat_code = 3;
    r.sex = '0';
    r.sire = U"キングマンボ";
    r.dam = U"マンファス";
    r.dam_sire = U"ラストタイクーン";
    r.trainer = U"マツダクニ";
    return r;
}();

// Hokuto Vega's run of 2009-11-01, delivered with both of her entries.
const HorseRun kHokutoNovember = [] {
    // A second-place run at course 05 with race kind, pace, margin positions and grade left at
    // their defaults.
    HorseRun r;
    r.course = U"05";
    r.date = demo::CalendarDate{2009, 11, 1};
    r.surface = '0';
    r.distance = 18;
    r.field_size = 16;
    r.going = '0';
    r.horse_number = 4;
    r.weight_carried = 540;
    r.body_weight = 462;
    r.jockey = U"カトウ";
    r.popularity = 3;
    r.finish_position = 2;
    r.race_time = 1124;
    r.margin = 2;
    r.last3f = 381;
    r.early_position = 2;
    r.late_position = 2;
    r.path_code = '1';
    r.rival_name = U"ダート";
    return r;
}();

// A run of the merge day's horses: only the fields the merge shows differ.
HorseRun run_on(Text course, demo::CalendarDate date, int margin, char grade = ' ') {
    // Between calls only course, date, margin and grade vary; time, positions and names are the
    // same for every run.
    HorseRun r;
    r.course = std::move(course);
    r.date = date;
    r.race_name = U"テスト";
    r.short_name = U"テスト";
    r.grade = grade;
    r.distance = 16;
    r.horse_number = 5;
    r.jockey = U"タケユタカ";
    r.finish_position = 2;
    r.race_time = 940;
    r.margin = margin;
    r.last3f = 341;
    r.early_position = 3;
    r.late_position = 2;
    r.rival_name = U"ライバル";
    return r;
}

}  // namespace

// Two races on one day, course 05 with three runners and course 01 with two. kHokuto enters both,
// and its second entry lists one newer run before the shared one. kShinzan has no runs.
std::vector<ProviderRace> first_horse_day() {
    // A run with nearly every field set.
    const HorseRun japan_cup = [] {
        HorseRun r;
        r.course = U"04";
        r.date = demo::CalendarDate{2009, 11, 29};
        r.race_kind = '1';
        r.race_name = U"ジャパンカップ";
        r.short_name = U"ジャパン";
        r.grade = '0';
        r.surface = '1';
        r.distance = 24;
        r.field_size = 18;
        r.pace = '1';
        r.going = '0';
        r.horse_number = 6;
        r.weight_carried = 550;
        r.body_weight = 448;
        r.jockey = U"ヨコヤマ";
        r.popularity = 1;
        r.finish_position = 3;
        r.race_time = 1425;
        r.margin = 25;
        r.extra_code3 = 12;
        r.last3f = 332;
        r.early_position = 12;
        r.alt_early_position = 9;
        r.late_position = 5;
        r.path_code = '2';
        r.rival_name = U"ウオッカ";
        return r;
    }();
    // Margin 150, and early and late positions of 45 and 52, above 40.
    const HorseRun elizabeth = [] {
        HorseRun r;
        r.course = U"00";
        r.date = demo::CalendarDate{2009, 11, 15};
        r.race_kind = '3';
        r.race_name = U"エリザベス女王杯";
        r.short_name = U"エリザベ";
        r.surface = '1';
        r.distance = 22;
        r.field_size = 18;
        r.pace = '0';
        r.going = '1';
        r.horse_number = 3;
        r.weight_carried = 540;
        r.body_weight = 446;
        r.jockey = U"ヨコヤマ";
        r.popularity = 1;
        r.finish_position = 3;
        r.race_time = 1343;
        r.margin = 150;
        r.last3f = 329;
        r.early_position = 45;
        r.late_position = 52;
        r.path_code = '4';
        r.rival_name = U"クィーンスプマンテ";
        return r;
    }();
    // Course 61, a field of 19, and early position 0 with an alternative of 7.
    const HorseRun arc = [] {
        HorseRun r;
        r.course = U"61";
        r.date = demo::CalendarDate{2009, 10, 4};
        r.race_kind = '2';
        r.race_name = U"凱旋門賞";
        r.surface = '1';
        r.distance = 24;
        r.field_size = 19;
        r.pace = '2';
        r.going = '3';
        r.horse_number = 10;
        r.weight_carried = 545;
        r.body_weight = 450;
        r.jockey = U"ヨコヤマ";
        r.popularity = 2;
        r.finish_position = 4;
        r.race_time = 1466;
        r.margin = 5;
        r.last3f = 355;
        r.early_position = 0;
        r.alt_early_position = 7;
        r.late_position = 8;
        r.path_code = '1';
        r.rival_name = U"シーザスターズ";
        return r;
    }();
    // Pace 5 lies above the 0..2 the random runs draw; as the winner it has no margin set.
    const HorseRun queen = [] {
        HorseRun r;
        r.course = U"12";
        r.date = demo::CalendarDate{2009, 8, 16};
        r.race_kind = '0';
        r.race_name = U"クイーンＳ";
        r.short_name = U"クイーン";
        r.grade = '2';
        r.surface = '0';
        r.distance = 18;
        r.field_size = 14;
        r.pace = '5';
        r.going = '2';
        r.horse_number = 1;
        r.weight_carried = 550;
        r.body_weight = 452;
        r.jockey = U"アンドウ";
        r.popularity = 1;
        r.finish_position = 1;
        r.race_time = 1115;
        r.last3f = 360;
        r.early_position = 3;
        r.late_position = 2;
        r.rival_name = U"ヒカルアマランサス";
        return r;
    }();
    // Finish 0 with abnormality 40 and alternative finish 16, and a time and last 3F of 0.
    const HorseRun not_finished = [] {
        HorseRun r;
        r.course = U"05";
        r.date = demo::CalendarDate{2009, 6, 7};
        r.race_kind = '1';
        r.race_name = U"中山牝馬Ｓ";
        r.short_name = U"中山牝馬";
        r.grade = '1';
        r.surface = '1';
        r.distance = 18;
        r.field_size = 16;
        r.pace = '1';
        r.going = '0';
        r.horse_number = 8;
        r.weight_carried = 550;
        r.body_weight = 450;
        r.jockey = U"アンドウ";
        r.popularity = 1;
        r.finish_position = 0;
        r.abnormality = 40;
        r.alt_finish_position = 16;
        r.race_time = 0;
        r.last3f = 0;
        r.early_position = 5;
        r.rival_name = U"レッドアゲート";
        return r;
    }();
    // The jump flag, with early and late positions of 41 and 40.
    const HorseRun jump = [] {
        HorseRun r;
        r.course = U"09";
        r.date = demo::CalendarDate{2009, 7, 12};
        r.race_kind = '4';
        r.jump = true;
        r.race_name = U"函館ジャンプＳ";
        r.short_name = U"函館Ｊ";
        r.surface = '1';
        r.distance = 29;
        r.field_size = 12;
        r.pace = '3';
        r.going = '1';
        r.horse_number = 12;
        r.weight_carried = 600;
        r.body_weight = 470;
        r.jockey = U"ニシタニ";
        r.popularity = 12;
        r.finish_position = 9;
        r.race_time = 1859;
        r.margin = 20;
        r.last3f = 399;
        r.early_position = 41;
        r.late_position = 40;
        r.path_code = '3';
        r.rival_name = U"ヨクヨク";
        return r;
    }();
    // The newest run of this day's horses.
    const HorseRun turquoise = [] {
        HorseRun r;
        r.course = U"02";
        r.date = demo::CalendarDate{2009, 12, 6};
        r.race_kind = '1';
        r.race_name = U"ターコイズＳ";
        r.short_name = U"ターコイ";
        r.grade = '2';
        r.surface = '1';
        r.distance = 16;
        r.field_size = 16;
        r.pace = '0';
        r.going = '0';
        r.horse_number = 2;
        r.weight_carried = 530;
        r.body_weight = 460;
        r.jockey = U"カトウ";
        r.popularity = 5;
        r.finish_position = 1;
        r.race_time = 937;
        r.margin = 1;
        r.last3f = 340;
        r.early_position = 4;
        r.late_position = 3;
        r.path_code = '2';
        r.rival_name = U"セカンド";
        return r;
    }();

    const demo::CalendarDate day{2009, 12, 20};
    // kBuena's five runs are listed newest first.
    return {horse_race(U"05", 1, day,
                       {entry(1, kBuena, {japan_cup, elizabeth, arc, queen, not_finished}),
                        entry(2, kAre, {jump}), entry(3, kHokuto, {kHokutoNovember})}),
            horse_race(U"01", 1, day,
                       {entry(1, kHokuto, {turquoise, kHokutoNovember}), entry(2, kShinzan, {})})};
}

namespace {

// A horse with only a name, so birth, pedigree and codes stay default.
ProviderHorse named(Text name) {
    ProviderHorse horse;
    horse.name = std::move(name);
    return horse;
}

// An entry with no past runs, then jockey, weight and result. Callers' designated initializers
// have to list RunnerResult members in declaration order.
ProviderRunner finisher(int number, ProviderHorse horse, Text jockey, int weight,
                        demo::RunnerResult result) {
    ProviderRunner r = entry(number, std::move(horse), {});
    r.jockey = std::move(jockey);
    r.weight_carried = weight;
    r.result = result;
    return r;
}

}  // namespace

// Three races: 9 and 10 at course 05 and 11 at course 01. Race 9 at 05 matches the course and race
// number of the result lines in the results tests.
std::vector<ProviderRace> results_day() {
    const demo::CalendarDate day{2009, 12, 27};
    // The first two runners are registered horses with full results. The third has only a name and
    // a partial result.
    ProviderRace hopeful = horse_race(
        U"05", 9, day,
        {finisher(1, kBuena, U"ヨコヤマノリヒロ", 550,
                  {.popularity = 1,
                   .finish_position = 1,
                   .race_time = 1215,
                   .margin = 0,
                   .last3f = 340,
                   .early_position = 5,
                   .late_position = 4,
                   .path_code = '2',
                   .body_weight = 452}),
         finisher(2, kVodka, U"タケユタカ", 550,
                  {.popularity = 2,
                   .finish_position = 2,
                   .race_time = 1216,
                   .margin = 1,
                   .last3f = 338,
                   .early_position = 8,
                   .late_position = 6,
                   .path_code = '3',
                   .body_weight = 478}),
         finisher(3, named(U"ミトウロク"), U"カトウ", 550,
                  {.popularity = 3, .finish_position = 3, .race_time = 1220, .margin = 4})});
    hopeful.name = U"ホープフルステークス";
    hopeful.short_name = U"ホープ";
    hopeful.distance = 20;
    hopeful.outcome = demo::RaceOutcome{.pace = '1', .going = '0'};

    // The winner has only a name. Runner 2 has early position 0 with an alternative of 3, and
    // runner 3 has finish 0 and time 0.
    ProviderRace unnamed = horse_race(
        U"05", 10, day,
        {finisher(1, named(U"ウイナーズサークル"), U"ゴウダ", 570,
                  {.popularity = 1, .finish_position = 1, .race_time = 1125, .last3f = 365}),
         finisher(2, kDaiwa, U"アンドウカツミ", 560,
                  {.popularity = 4,
                   .finish_position = 2,
                   .race_time = 1127,
                   .margin = 2,
                   .extra_code3 = 7,
                   .last3f = 362,
                   .early_position = 0,
                   .alt_early_position = 3,
                   .late_position = 2,
                   .path_code = '1',
                   .body_weight = 494}),
         finisher(3, kKing, U"ヨコヤマノリヒロ", 570,
                  {.popularity = 2, .finish_position = 0, .race_time = 0})});
    // The empty name makes this the unnamed race, run on surface 0.
    unnamed.name = U"";
    unnamed.surface = '0';
    unnamed.distance = 18;
    unnamed.outcome = demo::RaceOutcome{.pace = '0', .going = '2'};

    ProviderRace hanshin =
        horse_race(U"01", 11, day,
                   {finisher(1, named(U"アレナリア"), U"イワタ", 550,
                             {.popularity = 1, .finish_position = 1, .race_time = 1210})});
    hanshin.name = U"阪神カップ";
    hanshin.grade = '2';
    hanshin.distance = 14;
    // Default-constructed, so pace and going take RaceOutcome's defaults.
    hanshin.outcome = demo::RaceOutcome{};
    return {hopeful, unnamed, hanshin};
}

// kVodka's and kDaiwa's newest runs are at course 05 on results_day's day, where both run there.
// kAre's one run has the same course and day as its jump run in first_horse_day. kDaiwa's five
// runs are newest first and include two on consecutive days at 01, and kKing has none.
std::vector<ProviderRace> merge_horse_day() {
    const demo::CalendarDate day{2010, 1, 10};
    return {horse_race(
        U"05", 1, day,
        {entry(1, kVodka,
               {run_on(U"05", {2009, 12, 27}, 25, '0'), run_on(U"04", {2009, 11, 20}, 3)}),
         entry(2, kDaiwa,
               {run_on(U"05", {2009, 12, 27}, 150), run_on(U"05", {2009, 12, 20}, 1),
                run_on(U"01", {2009, 12, 13}, 2), run_on(U"01", {2009, 12, 12}, 3),
                run_on(U"00", {2009, 12, 5}, 4)}),
         entry(3, kKing, {}), entry(4, kAre, {run_on(U"09", {2009, 7, 12}, 5)})})};
}

}  // namespace turvane::import::testing
