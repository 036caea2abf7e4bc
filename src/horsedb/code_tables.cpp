/*
 * Translates provider codes and one-character codes of the race data into the program's course
 * codes, names and display symbols. The ten JRA courses sit in one table, looked up by provider
 * code or by course code. Other provider codes fall to numeric ranges that give local or overseas
 * grade codes. The one-character maps share map_char, which passes an unknown code through or
 * gives a fixed fallback.
 */
#include "horsedb/code_tables.hpp"

#include <array>

namespace turvane::horsedb {

using base::Text;
using base::TextView;

namespace {

struct JraCourse {
    TextView provider_code;
    TextView code;
    TextView name;
};

// The provider codes "00" to "09" each appear once, so a lookup finds at most one course.
constexpr std::array<JraCourse, 10> kJraCourses{{
    {U"08", U"SP", U"札幌"},
    {U"09", U"HK", U"函館"},
    {U"06", U"FK", U"福島"},
    {U"07", U"NI", U"新潟"},
    {U"04", U"TO", U"東京"},
    {U"05", U"NA", U"中山"},
    {U"02", U"CH", U"中京"},
    {U"00", U"KY", U"京都"},
    {U"01", U"HA", U"阪神"},
    {U"03", U"KO", U"小倉"},
}};

// nullptr means the text is not one of the ten provider codes.
const JraCourse* jra_by_provider_code(TextView provider_code) {
    for (const auto& course : kJraCourses) {
        if (course.provider_code == provider_code)
            return &course;
    }
    return nullptr;
}

// The local and overseas grades by the code's numeric value, tested in the table's order. A code
// that is already a course code reads 0 and matches none.
std::optional<Text> other_course(TextView provider_code) {
    // Values from 82 to 89, below 10 or above 99 match no range and give nullopt.
    const double v = base::numeric_value(provider_code);
    if (v >= 10 && v <= 13)
        return Text(U"地A");
    if (v >= 14 && v <= 59)
        return Text(U"地B");
    if (v >= 90 && v <= 99)
        return Text(U"地B");
    if (v >= 60 && v <= 63)
        return Text(U"外A");
    if (v >= 64 && v <= 81)
        return Text(U"外B");
    return std::nullopt;
}

// A map of one-character codes: the i-th character of `from` gives to[i]; anything else gives
// `otherwise`.
Text map_char(TextView code, TextView from, const std::array<TextView, 7>& to, Text otherwise) {
    // Only one-character codes are mapped. find gives the first position of the character in from,
    // and the size check keeps a position past the end of to from being used.
    if (code.size() == 1) {
        const auto at = from.find(code[0]);
        if (at != TextView::npos && at < to.size())
            return Text(to[at]);
    }
    return otherwise;
}

}  // namespace

// A JRA match comes first. A local or overseas grade serves as both code and name; any other code
// passes through with no name.
CourseMapping JOCODE(TextView provider_code) {
    if (const auto* jra = jra_by_provider_code(provider_code)) {
        return {Text(jra->code), Text(jra->name)};
    }
    if (auto other = other_course(provider_code))
        return {*other, *other};
    return {Text(provider_code), std::nullopt};
}

// Works as JOCODE does, except that a local or overseas grade gets no name.
CourseMapping slot_course_map(TextView course) {
    if (const auto* jra = jra_by_provider_code(course))
        return {Text(jra->code), Text(jra->name)};
    if (auto other = other_course(course))
        return {*other, std::nullopt};
    return {Text(course), std::nullopt};
}

std::optional<Text> course_name(TextView course_code) {
    for (const auto& course : kJraCourses) {
        if (course.code == course_code)
            return Text(course.name);
    }
    return std::nullopt;
}

bool is_jra_course(TextView course_code) {
    return course_name(course_code).has_value();
}

// These are the codes of 東京, 新潟 and 中京 in kJraCourses.
bool is_left_handed_course(TextView course_code) {
    return course_code == U"TO" || course_code == U"NI" || course_code == U"CH";
}

bool is_local_course(TextView course_code) {
    // Matches the grade codes starting with 地 that other_course makes, and also "LO".
    return (!course_code.empty() && course_code[0] == U'地') || course_code == U"LO";
}

bool is_overseas_course(TextView course_code) {
    return (!course_code.empty() && course_code[0] == U'外') || course_code == U"AB";
}

Text course_display(TextView course_code) {
    Text shown(course_code);
    // Only the second character is rewritten, so "地1" shows as "地A" and "外2" as "外B"; other codes
    // stay as they are.
    if (shown.size() >= 2 && (shown[0] == U'地' || shown[0] == U'外')) {
        if (shown[1] == U'1')
            shown[1] = U'A';
        if (shown[1] == U'2')
            shown[1] = U'B';
    }
    return shown;
}

// The jump flag wins over the surface digit: a jump run shows "\" whatever its surface.
Text surface_symbol(TextView jump_flag, TextView surface_digit) {
    if (jump_flag == U"1")
        return U"\\";
    if (surface_digit == U"1")
        return U"*";
    if (surface_digit == U"0")
        return U"/";
    return Text(surface_digit);
}

Text going_symbol(TextView going_code) {
    // Going codes 0 to 3 give "!", "+", "#" and "$". The last two are the ones is_heavy_going and
    // the aptitude tally treat as heavy.
    return map_char(going_code, U"0123", {U"!", U"+", U"#", U"$"}, Text(going_code));
}

bool is_heavy_going(TextView going_symbol) {
    return going_symbol == U"#" || going_symbol == U"$";
}

Text race_class_from_horse_data(TextView race_kind, TextView grade) {
    // Grades 0, 1 and 2 give the classes A, B and C that class_base rates. An ungraded kind of 1
    // or 2 gives S, and 3 gives G.
    if (is_graded(grade))
        return map_char(grade, U"012", {U"A", U"B", U"C"}, Text());
    if (race_kind == U"1" || race_kind == U"2")
        return U"S";
    if (race_kind == U"3")
        return U"G";
    return Text(race_kind);
}

Text race_class_from_results(TextView grade, bool race_is_named) {
    if (is_graded(grade))
        return map_char(grade, U"012", {U"A", U"B", U"C"}, Text());
    // A blank grade becomes S only when the race is named.
    if (grade == U" ")
        return race_is_named ? U"S" : U" ";
    return Text(grade);
}

bool is_graded(TextView grade) {
    return grade == U"0" || grade == U"1" || grade == U"2";
}

Text class_symbol(TextView race_class) {
    if (race_class == U"0")
        return U" ";
    // The full-width Ｓ is taken as well as "1".
    if (race_class == U"1" || race_class == U"Ｓ")
        return U"S";
    if (race_class == U"3")
        return U"G";
    return Text(race_class);
}

Text pace_symbol(TextView pace_code) {
    return map_char(pace_code, U"012", {U"H", U"M", U"S"}, Text(pace_code));
}

Text sex_name(TextView sex_code) {
    return map_char(sex_code, U"012", {U"牡", U"牝", U"セン"}, Text(sex_code));
}

Text sex_card_name(TextView sex_code) {
    return map_char(sex_code, U"012", {U"牡", U"牝", U"せ"}, Text(sex_code));
}

Text KEIRO(long long coat_code) {
    static constexpr std::array<TextView, 13> kNames{
        U"",     U"栗毛",   U"栃栗毛", U"鹿毛",   U"黒鹿毛", U"青鹿毛", U"青毛",
        U"芦毛", U"栗粕毛", U"鹿粕毛", U"青粕毛", U"白毛",   U"芦鹿毛",
    };
    // Codes outside 1..12 give empty text, so the empty entry at index 0 is never returned.
    if (coat_code < 1 || coat_code >= static_cast<long long>(kNames.size()))
        return Text();
    return Text(kNames[static_cast<std::size_t>(coat_code)]);
}

Text race_card_class(TextView grade, TextView class_field) {
    // Later steps overwrite earlier ones. A class number above 0 replaces the grade text, and a
    // fifth character of 1 to 3 replaces both. A fifth character of 4 gives OP only when the text
    // does not start with Ｇ: grade "1" with class number 0 stays "Ｇ２", while class number "12"
    // turns into OP.
    Text text = map_char(grade, U"012", {U"Ｇ１", U"Ｇ２", U"Ｇ３"}, U"　　");
    const Text class_number = base::left(class_field, 2);
    if (base::numeric_value(class_number) > 0)
        text = class_number;
    const Text fifth = base::mid(class_field, 5, 1);
    if (fifth == U"1")
        text = U"新馬";
    if (fifth == U"2")
        text = U"未走";
    if (fifth == U"3")
        text = U"未勝";
    if (fifth == U"4" && (text.empty() || text[0] != U'Ｇ'))
        text = U"OP";
    return text;
}

Text weight_terms_text(TextView code) {
    if (code == U"00")
        return U"別定 ";
    if (code == U"01")
        return U"馬齢 ";
    if (code == U"02")
        return U"ハンデ";
    if (code == U"03")
        return U"定量 ";
    // An unknown code is padded to two characters and given a blank, which matches the
    // three-character width of the known texts.
    return base::pad_right(code, 2) + U" ";
}

Text course_loop_text(TextView code) {
    return map_char(code, U"01", {U"内", U"外"}, Text(code));
}

Text rail_setting_text(TextView code) {
    // Codes 4 and 5 give A1 and A2; the other letters carry a trailing blank to reach the same
    // two-character width.
    return map_char(code, U"0123456", {U"A ", U"B ", U"C ", U"D ", U"A1", U"A2", U"E "},
                    Text(code));
}

}  // namespace turvane::horsedb
