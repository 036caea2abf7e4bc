// The code tables of the horse database: courses (JOCODE), surfaces, going, race classes, pace,
// sex, coat colours (KEIRO) and the codes of the race card written to RACENAME.BAS.
//
// Every map takes the field as the text it was cut from a record or a provider line (usually one
// or two characters); a code the table does not know is kept as it stands unless said otherwise.
#pragma once

#include <optional>

#include "base/text_number.hpp"

namespace turvane::horsedb {

// ---- Courses ----

// The course code of a provider code and, where the table gives one, the course name. A caller
// that keeps a name from an earlier line leaves it alone when `name` is empty.
struct CourseMapping {
    base::Text code;
    std::optional<base::Text> name;
};

// The course map of the imports: the ten JRA provider codes give their two-letter code and name;
// the numeric ranges 10-13, 14-59 and 90-99, 60-63, 64-81 give "地A", "地B", "外A", "外B" as both
// code and name; any other code comes back unchanged, without a name.
CourseMapping JOCODE(base::TextView provider_code);

// The same map as the run-slot decoder applies it: a name only for the ten JRA provider codes. A
// slot that already holds a course code ("TO", "地A") is returned unchanged.
CourseMapping slot_course_map(base::TextView course);

// The name of one of the ten two-letter codes (東京 for "TO"); nothing for any other code.
std::optional<base::Text> course_name(base::TextView course_code);

// One of the ten JRA two-letter codes.
bool is_jra_course(base::TextView course_code);
// "TO", "NI" and "CH": the left-handed courses.
bool is_left_handed_course(base::TextView course_code);
// A local course: "地" codes and the older "LO".
bool is_local_course(base::TextView course_code);
// An overseas course: "外" codes and the older "AB".
bool is_overseas_course(base::TextView course_code);

// The course code as the result tables show it: the older "地1"/"外1" and "地2"/"外2" as "地A",
// "外A", "地B", "外B"; every other code as stored.
base::Text course_display(base::TextView course_code);

// ---- Surfaces ----

// The surface symbol of a run: "\" when the jump-race flag is "1", else "*" for surface digit "1"
// (turf), "/" for "0" (dirt), and any other surface digit as delivered.
base::Text surface_symbol(base::TextView jump_flag, base::TextView surface_digit);

// ---- Going ----

// Going digit to symbol: "0" "!", "1" "+", "2" "#", "3" "$"; any other text is kept.
base::Text going_symbol(base::TextView going_code);
// The heavy going of the aptitude indices: the symbols "#" (heavy) and "$" (bad).
bool is_heavy_going(base::TextView going_symbol);

// ---- Race classes ----

// The class letter of a run delivered with a horse's data: the race kind "1" or "2" gives "S",
// "3" gives "G", any other kind character is kept; then a grade digit "0", "1", "2" gives "A",
// "B", "C" and decides over the kind.
base::Text race_class_from_horse_data(base::TextView race_kind, base::TextView grade);
// The class letter of a result: grade digit "0", "1", "2" give "A", "B", "C"; a blank grade gives
// "S" for a named race and stays a blank otherwise; any other grade character is kept.
base::Text race_class_from_results(base::TextView grade, bool race_is_named);
// A grade digit of a G1, G2 or G3 race ("0", "1", "2"): sets the graded flag of an IdRecord.
bool is_graded(base::TextView grade);
// The class as the result tables show it: "0" a blank, "1" and "Ｓ" as "S", "3" as "G", every
// other character as stored.
base::Text class_symbol(base::TextView race_class);

// ---- Pace ----

// Pace digit to letter: "0" "H" (high), "1" "M" (middle), "2" "S" (slow); any other text is kept.
base::Text pace_symbol(base::TextView pace_code);

// ---- Sex ----

// The sex as the result tables show it: "0" 牡, "1" 牝, "2" セン; any other code as stored.
base::Text sex_name(base::TextView sex_code);
// The sex as the race card and the pedigree list write it: "0" 牡, "1" 牝, "2" せ; any other code
// as delivered.
base::Text sex_card_name(base::TextView sex_code);

// ---- Coat colours ----

// The coat colour name of a code (the numeric value of the two-digit field rounded to an
// integer). Code 11 is 白毛; a code outside the table has no name and gives an empty text.
base::Text KEIRO(long long coat_code);

// ---- Race card codes (RACENAME.BAS) ----

// The class text of a race (two characters): the grade ("　　", "Ｇ１", "Ｇ２", "Ｇ３"; a grade
// character other than blank, "0", "1" or "2" also gives "　　"), replaced in turn by the class
// number of the first two characters of the five-character class field when it is above 0, and by
// the fifth character: "1" 新馬, "2" 未走, "3" 未勝, "4" OP unless the text so far is a G grade.
base::Text race_card_class(base::TextView grade, base::TextView class_field);
// Weight terms, three characters: "00" 別定, "01" 馬齢, "02" ハンデ, "03" 定量; other codes are
// written as they are followed by a blank.
base::Text weight_terms_text(base::TextView code);
// Course loop: "0" 内, "1" 外; any other character as it is.
base::Text course_loop_text(base::TextView code);
// Rail setting: "0" to "6" give "A ", "B ", "C ", "D ", "A1", "A2", "E "; any other character as it
// is (one character).
base::Text rail_setting_text(base::TextView code);

}  // namespace turvane::horsedb
