#include "import/scenario_meetings.hpp"

namespace turvane::import::testing {

namespace {

using demo::ProviderRace;
using demo::ProviderRunner;
using demo::Text;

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
    r.date = {2009, 12, 20};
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
    ha2.runners.push_back(runner(4, U"スマートファルコン", '0', 4, 570, U"タケユタカ", U"オグラ"));
    day.push_back(ha2);

    ProviderRace na4 = race(U"05", 4, U"中山大障害", U"", ' ', U"02", U"10000", '1', '2', '9', 41);
    na4.jump = true;
    na4.runners.push_back(runner(3, U"メジロパーマー", '0', 8, 600, U"タナベ", U"オオクボ"));
    day.push_back(na4);

    return day;
}

}  // namespace turvane::import::testing
