/*
 * Builds every name by random draws from fixed katakana and kanji tables, so the names depend on
 * the RandomSource passed in and on the order of the calls. Horse names join a start, an optional
 * middle, an end and sometimes a second word, and are redrawn until reads_well accepts them.
 * Person names take one kanji from each of two tables. Owner, breeder and race names add a suffix
 * chosen by one uniform draw against cumulative thresholds. Uniqueness is not checked here;
 * NameRegistry and unique_name in the header handle it.
 */
#include "demo/japanese_names.hpp"

#include <vector>

namespace turvane::demo {

namespace {

using Table = std::vector<Text>;

// Beginnings, optional middles and endings of horse names; joined they read like the made-up
// words and word pairs that horse names are.
const Table kNameStarts = {
    U"アルテ", U"ベル",   U"カナ",   U"ロゼ",   U"シル",   U"ヴァル", U"ミラ", U"ノア", U"レオ",
    U"ソラ",   U"ユメ",   U"カゼ",   U"ハナ",   U"ツキ",   U"ホシ",   U"ウミ", U"リオ", U"ルナ",
    U"セレ",   U"ティア", U"フェル", U"グラン", U"ブリ",   U"クレ",   U"マリ", U"エル", U"オリ",
    U"アズ",   U"イリ",   U"ラピ",   U"ネロ",   U"ゼファ", U"カル",   U"ドル", U"ピア", U"リラ",
    U"サフィ", U"コロ",   U"メロ",   U"ジュ",   U"ヒカ",   U"アカ",   U"シロ", U"クロ", U"ミド",
    U"ナギ",   U"トワ",   U"スズ",   U"モモ",   U"サク",   U"アヤ",   U"キラ", U"ユキ", U"ハル",
    U"ナツ",   U"アキ",   U"フユ",   U"ソレ",   U"テラ",   U"ガイ",   U"バロ", U"ロン", U"ヴェル",
    U"ファ",   U"ステ",   U"ブラ",   U"プリ",   U"ウィン", U"ラン",   U"スカ", U"オー", U"ミスト",
    U"ディア", U"ロー",   U"ハー",   U"コル",   U"タマ",   U"ヤマ",   U"カワ", U"イズ", U"ゴル",
    U"シャル", U"チェ",   U"ペル",   U"ボン",   U"マル",   U"ニコ",   U"ムー", U"ラグ", U"ルー",
    U"レイ",   U"ワカ",   U"エミ",   U"オト",   U"カイ",   U"キタ",   U"セイ", U"タイ", U"トキ",
    U"ナミ",   U"ヒメ",   U"フウ",   U"ミネ",   U"ヨル",   U"アマ",   U"イシ", U"ウタ", U"エン",
    U"ガラ",   U"ギン",   U"ザク",   U"ジン",   U"ダイ",   U"デュ",   U"バル", U"ビス", U"ブル",
    U"ベガ",   U"ポラ",   U"ヴィオ",
};
// make_horse_name adds a middle with chance 0.35. Three entries (ン, ー, ッ) are the marks that
// reads_well keeps apart.
const Table kNameMiddles = {
    U"ラ", U"リ", U"ル", U"レ", U"ロ",   U"ン",   U"ー",   U"ス",   U"ト",   U"カ",
    U"キ", U"ミ", U"ナ", U"ノ", U"ヴァ", U"ティ", U"ディ", U"シャ", U"フィ", U"ッ",
};
// The longest start has 3 characters, the longest middle 2 and the longest end 4 (ドリーム, フラワー,
// ウィング). A single-word name is therefore at most 9 characters, the upper bound reads_well allows.
const Table kNameEnds = {
    U"ーナ",   U"ーノ",   U"ラ",     U"ス",       U"ト",     U"ン",       U"ル",     U"ア",
    U"オ",     U"ーク",   U"ード",   U"ール",     U"リア",   U"ティ",     U"ネス",   U"ミア",
    U"ロン",   U"ザン",   U"ガー",   U"カ",       U"キ",     U"コ",       U"ニ",     U"マ",
    U"リ",     U"レ",     U"ロ",     U"ヴィ",     U"ーズ",   U"ッタ",     U"ッド",   U"ーラ",
    U"ィオ",   U"エル",   U"ウス",   U"ランド",   U"ヘイム", U"フォス",   U"ノヴァ", U"リーフ",
    U"ウェイ", U"スター", U"ライト", U"ソング",   U"ハート", U"ドリーム", U"ブルー", U"ゲート",
    U"クイン", U"キング", U"ナイト", U"ウィング", U"ロード", U"フラワー",
};
// Words that make a second part of a two-word name (ソラノカゼ, ミラクルハート).
const Table kSecondWords = {
    U"カゼ", U"ユメ", U"ホシ", U"ツキ", U"ウミ", U"ソラ", U"ハナ", U"ミチ", U"ヒカリ", U"オト",
    U"ハネ", U"ナミ", U"トモ", U"ヒメ", U"タマ", U"ウタ", U"ニジ", U"アメ", U"ユキ",   U"モリ",
};

// Kanji of family names: a first and a second character.
const Text kFamilyFirst =
    U"山川田中小大高松石岡藤森村吉西北東長坂竹宮岩柴福浅古新平横菅金白黒青和三今上野木井島内原";
const Text kFamilySecond = U"田中本川山野原井村木島沢谷岡崎口内部橋尾藤林森浦瀬池江永元辺";
// A given name takes one kanji from a first table and, with chance 0.85, one from the matching
// second table. Male and female names draw from separate pairs of tables.
const Text kMaleFirst = U"健翔大和誠裕拓雄優亮隆康直真勇一浩悠智圭修秀光昌正英武幸俊恵";
const Text kMaleSecond = U"太介也人樹斗輔司一郎平吾志生真央哉希明弘";
const Text kFemaleFirst = U"美菜奈香花恵真由里沙愛優彩";
const Text kFemaleSecond = U"子美菜奈香花恵里佳";

// Kanji for scenic race-name stems.
const Text kStemFirst = U"青白紅銀金若朝夕月星風雪花春夏秋冬海空雲霧嵐光虹緑翠桃竜鷹鶴鳳燕";
const Text kStemSecond = U"葉樺霧駒峰嶺原浜波湖岬影華輪扇鈴雀鷲燈路丘泉瀬谷森";
// Whole stems of a few words in katakana, as many named races have.
const Table kKanaStems = {
    U"アクア",     U"ルビー",       U"サファイア", U"エメラルド",   U"オパール",   U"トパーズ",
    U"ペガサス",   U"オリオン",     U"シリウス",   U"アンドロメダ", U"カシオペア", U"ポラリス",
    U"ライラック", U"マーガレット", U"アイリス",   U"カトレア",     U"ダリア",     U"コスモス",
};

// Draws an index in the range 0..size-1 and returns that character. The table must not be empty.
char32_t pick_char(RandomSource& random, const Text& table) {
    return table[static_cast<std::size_t>(random.integer(0, static_cast<int>(table.size()) - 1))];
}

// A quarter of the stems are whole katakana words; the rest are two kanji, one from each stem
// table. The short race forms keep two or three characters of the stem. A two-kanji stem such as
// 青葉 stays whole, while サファイア becomes サファ.
Text scenic_stem(RandomSource& random) {
    if (random.chance(0.25)) {
        return random.pick(kKanaStems);
    }
    Text stem;
    stem += pick_char(random, kStemFirst);
    stem += pick_char(random, kStemSecond);
    return stem;
}

// Rejects names shorter than 2 or longer than 9 characters, any two of ー, ッ, ン side by side, and a
// trailing ッ. For example, start ロン with middle ン gives ロンン, which fails because ン follows ン.
bool reads_well(const Text& name) {
    if (name.size() < 2 || name.size() > 9) {
        return false;
    }
    for (std::size_t i = 1; i < name.size(); ++i) {
        const char32_t a = name[i - 1];
        const char32_t b = name[i];
        const bool a_mark = a == U'ー' || a == U'ッ' || a == U'ン';
        const bool b_mark = b == U'ー' || b == U'ッ' || b == U'ン';
        if (a_mark && b_mark) {
            return false;
        }
    }
    return name.back() != U'ッ';
}

}  // namespace

// Every rejected draw restarts from a fresh start. For example, ミラ + ル gives ミラル (3 characters),
// and with ノ and カゼ it becomes ミラルノカゼ (6).
Text make_horse_name(RandomSource& random) {
    for (;;) {
        Text name = random.pick(kNameStarts);
        if (random.chance(0.35)) {
            name += random.pick(kNameMiddles);
        }
        name += random.pick(kNameEnds);
        // The second word is added only while the name has at most 5 characters. 5 characters,
        // plus ノ, plus the three-character ヒカリ makes 9, still within range.
        if (random.chance(0.12) && name.size() <= 5) {
            if (random.chance(0.5)) {
                name += U'ノ';
            }
            name += random.pick(kSecondWords);
        }
        if (reads_well(name)) {
            return name;
        }
    }
}

Text make_family_name(RandomSource& random) {
    Text name;
    name += pick_char(random, kFamilyFirst);
    name += pick_char(random, kFamilySecond);
    return name;
}

Text make_given_name(RandomSource& random, bool female) {
    Text name;
    name += pick_char(random, female ? kFemaleFirst : kMaleFirst);
    // With chance 0.15 the given name stays a single kanji.
    if (!random.chance(0.15)) {
        name += pick_char(random, female ? kFemaleSecond : kMaleSecond);
    }
    return name;
}

Text make_owner_name(RandomSource& random) {
    const double kind = random.uniform();
    if (kind < 0.5) {
        // The given name first, whatever order a compiler takes the operands of + in.
        const Text given = make_given_name(random, random.chance(0.2));
        return make_family_name(random) + given;
    }
    const Text stem = make_family_name(random);
    if (kind < 0.7) {
        return stem + U"ホールディングス";
    }
    if (kind < 0.85) {
        return stem + U"レーシング";
    }
    return U"（有）" + stem + U"商事";
}

// The stem is drawn in every branch, right after the kind. The shares are: 牧場 0.5, ファーム 0.25, スタッド
// 0.1, and a family name with a male given name 0.15.
Text make_breeder_name(RandomSource& random) {
    const double kind = random.uniform();
    const Text stem = make_family_name(random);
    if (kind < 0.5) {
        return stem + U"牧場";
    }
    if (kind < 0.75) {
        return stem + U"ファーム";
    }
    if (kind < 0.85) {
        return stem + U"スタッド";
    }
    return stem + make_given_name(random, false);
}

// The shares are: 特別 0.45, ステークス 0.3, 賞 0.15, カップ 0.1. The short form keeps at most three stem
// characters, and substr leaves shorter stems whole, so 青葉特別 shortens to 青葉特.
RaceName make_special_race_name(RandomSource& random) {
    const Text stem = scenic_stem(random);
    const double kind = random.uniform();
    if (kind < 0.45) {
        return {stem + U"特別", stem.substr(0, 3) + U"特"};
    }
    if (kind < 0.75) {
        return {stem + U"ステークス", stem.substr(0, 3) + U"Ｓ"};
    }
    if (kind < 0.9) {
        return {stem + U"賞", stem.substr(0, 3) + U"賞"};
    }
    return {stem + U"カップ", stem.substr(0, 3) + U"Ｃ"};
}

RaceName make_graded_race_name(RandomSource& random) {
    return make_graded_race_name(random, scenic_stem(random));
}

// 大賞典 alone cuts the stem to two characters in its short form (青葉大賞典 becomes 青葉大賞). The other
// forms keep three, so stem アンドロメダ with a draw of 0.95 gives アンドロメダ杯 and アンド杯.
RaceName make_graded_race_name(RandomSource& random, const Text& stem) {
    const double kind = random.uniform();
    if (kind < 0.3) {
        return {stem + U"記念", stem.substr(0, 3) + U"記念"};
    }
    if (kind < 0.6) {
        return {stem + U"ステークス", stem.substr(0, 3) + U"Ｓ"};
    }
    if (kind < 0.75) {
        return {stem + U"カップ", stem.substr(0, 3) + U"Ｃ"};
    }
    if (kind < 0.9) {
        return {stem + U"大賞典", stem.substr(0, 2) + U"大賞"};
    }
    return {stem + U"杯", stem.substr(0, 3) + U"杯"};
}

}  // namespace turvane::demo
