#include "maint/record_correction.hpp"

#include <array>
#include <cmath>
#include <optional>
#include <variant>

#include "app/prompting.hpp"
#include "maint/horse_data_screens.hpp"
#include "screen/window_clean.hpp"

namespace turvane::maint {

using app::Program;
using base::Text;
using base::TextView;
using horsedb::Field;
using horsedb::HorseRecord;
using screen::Comma;
using screen::PrintPiece;
using screen::Tab;

namespace {

namespace slot_field = horsedb::slot_field;

// The correctable elements of a run slot, numbered 1 to 18 as on the display; element 14 is the
// first seven characters of the rival's name.
constexpr std::array<Field, 18> kElements = {
    slot_field::course,         slot_field::race_date,
    slot_field::surface,        slot_field::distance,
    slot_field::race_time,      slot_field::weight_carried,
    slot_field::early_position, slot_field::finish_position,
    slot_field::field_size,     slot_field::horse_number,
    slot_field::last3f,         slot_field::going_code,
    slot_field::body_weight,    Field{35, 7},
    slot_field::margin,         slot_field::run_index,
    slot_field::jockey_short,   slot_field::race_class,
};

// The header parts 1 to 7: label and the record fields shown at columns 25 and 30.
struct HeaderPart {
    const char32_t* label;
    Field first;
    std::optional<Field> second;
};
const std::array<HeaderPart, 7> kHeaderParts = {{
    {U"   1  実績コード=", {1, 8}, std::nullopt},
    {U"   2  馬名=", {9, 12}, std::nullopt},
    {U"   3  距離実績=", {21, 4}, Field{25, 4}},
    {U"   4  重馬場実績", {29, 4}, Field{33, 4}},
    {U"   5  左回り実績=", {37, 4}, std::nullopt},
    {U"   6  夏・冬実績=", {41, 4}, Field{45, 4}},
    {U"   7  能力指数=", {63, 15}, std::nullopt},
}};

// The run table: the columns of the element numbers and headings, and of the slot cells.
struct RunColumn {
    int column;
    const char32_t* number;
    const char32_t* heading;
};
const std::array<RunColumn, 17> kHeadingColumns = {{
    {7, U"1", U"場"},
    {10, U"2", U"年月日"},
    {19, U"3 4", U"SD距離"},
    {26, U"5", U"時計"},
    {32, U"6", U"重量"},
    {38, U"7", U"3C"},
    {41, U"8", U"GL"},
    {44, U"9", U"頭数"},
    {48, U"10", U"馬番"},
    {53, U"11", U"3F"},
    {57, U"12", U"BJ"},
    {60, U"13", U"体重"},
    {65, U"14", U"相手"},
    {80, U"15", U"差"},
    {85, U"16", U"能力"},
    {92, U"17", U"騎手"},
    {97, U"18", U"格"},
}};
struct SlotCell {
    int column;
    Field field;
};
const std::array<SlotCell, 17> kSlotCells = {{
    {7, {1, 2}},
    {10, {3, 7}},
    {20, {10, 3}},
    {26, {13, 4}},
    {32, {17, 3}},
    {38, {20, 2}},
    {41, {22, 2}},
    {44, {24, 2}},
    {48, {26, 2}},
    {53, {28, 3}},
    {58, {31, 1}},
    {60, {32, 3}},
    {65, {35, 7}},
    {80, {45, 4}},
    {85, {49, 4}},
    {91, {53, 3}},
    {98, {56, 1}},
}};

// Parts 8 to 15 are runs 1 to 8; runs 9 and 10 and the header are not corrected here.
constexpr int kFirstRunPart = 8;
constexpr int kLastCorrectablePart = 15;

Text ask(Program& program, TextView message) {
    return ask_horse_data(program, message);
}

// The number typed, rounded, when it lies from low to high.
std::optional<long long> number_in_range(TextView answer, long long low, long long high) {
    return base::rounded_in_range(base::numeric_value(answer), low, high);
}

void show_record(Program& program, const HorseRecord& record) {
    screen::TextSurface& surface = program.form4.surface;
    screen::CLEAN(surface);
    surface.setFontSize(11.0f);
    program.run_slots = horsedb::UMASPLIT(record);
    for (const HeaderPart& part : kHeaderParts) {
        if (part.second) {
            surface.print({part.label, Tab{25}, record.field(part.first), Tab{30},
                           record.field(*part.second)});
        } else {
            surface.print({part.label, Tab{25}, record.field(part.first)});
        }
    }
    surface.print({});
    surface.print({});
    std::vector<PrintPiece> numbers;
    std::vector<PrintPiece> headings;
    for (const RunColumn& c : kHeadingColumns) {
        numbers.insert(numbers.end(), {Tab{c.column}, c.number});
        headings.insert(headings.end(), {Tab{c.column}, c.heading});
    }
    surface.print(numbers);
    surface.print(headings);
    surface.print({});
    for (int i = 1; i <= horsedb::kSlotCount; ++i) {
        const int part = i + 7;
        std::vector<PrintPiece> line = {Tab{part < 10 ? 3 : 2}, part};
        const horsedb::RunSlot& slot = program.run_slots.slot(i);
        for (const SlotCell& cell : kSlotCells) {
            line.insert(line.end(), {Tab{cell.column}, slot.field(cell.field)});
        }
        surface.print(line);
    }
}

// How the record prompt ends the dialogue, or the record it chose.
enum class Way { save, drop };
using RecordChoice = std::variant<Way, std::size_t>;

std::size_t find_by_name_start(const horsedb::HorseTable& horses, TextView name) {
    for (std::size_t i = 1; i <= horses.horse_count(); ++i) {
        if (horses.record(i).field({9, name.size()}) == name) {
            return i;
        }
    }
    return 0;
}

void show_not_found(Program& program, PrintPiece what, const char32_t* message) {
    screen::CLEAN(program.form4.surface);
    program.form4.surface.print({what, Comma{}, message});
}

RecordChoice ask_record(Program& program) {
    while (true) {
        const Text answer =
            ask(program, U"表示するレコード番号または馬名は \r\n\r\n(登録して終了 ==> T )");
        const Text a = base::to_half_width(answer);
        if (const double value = base::numeric_value(a); value > 0) {
            // A number that rounds to 0 names no record either.
            if (const auto n =
                    number_in_range(a, 1, static_cast<long long>(program.horses.horse_count()))) {
                return static_cast<std::size_t>(*n);
            }
            show_not_found(program, std::nearbyint(value), U"その番号の登録馬はありません");
            continue;
        }
        if (a.empty()) {
            return Way::drop;
        }
        const Text first = base::upper_case(a.substr(0, 1));
        if (base::compare_text(first, U"Z") > 0) {
            const Text name = base::hiragana_to_katakana(a);
            if (const std::size_t found = find_by_name_start(program.horses, name)) {
                return found;
            }
            show_not_found(program, name, U"その馬名の登録はありません");
            continue;
        }
        if (first == U"T") {
            return Way::save;
        }
    }
}

// What the part prompt chose: a part of the record (8 to 15), none (0 or キャンセル: leave without
// a save), or back to the record (an empty answer).
struct PartChoice {
    enum class Kind { part, none, back } kind = Kind::back;
    int part = 0;
};

PartChoice ask_part(Program& program) {
    while (true) {
        const Text answer = base::to_half_width(
            ask(program, U"訂正するデータ部位(左端の数字）の番号は      (なし = 0 )"));
        if (app::cancelled(program)) {
            return {PartChoice::Kind::none};
        }
        if (answer.empty()) {
            return {};
        }
        const auto part = number_in_range(answer, 0, kLastCorrectablePart);
        if (part == 0) {
            return {PartChoice::Kind::none};
        }
        if (part && *part >= kFirstRunPart) {
            return {PartChoice::Kind::part, static_cast<int>(*part)};
        }
        program.form4.status.set(U"その番号の項目は訂正できません。");
    }
}

// The element of the run to overwrite, or nothing for an empty answer (back to the record) or
// キャンセル. A number out of range is said on the status line and asked again.
std::optional<int> ask_element(Program& program) {
    while (true) {
        const Text answer =
            base::to_half_width(ask(program, U"訂正する要素の番号は(上の数字)    "));
        if (answer.empty() || app::cancelled(program)) {
            return std::nullopt;
        }
        if (const auto element =
                number_in_range(answer, 1, static_cast<long long>(kElements.size()))) {
            return static_cast<int>(*element);
        }
        program.form4.status.set(U"その番号の要素はありません。");
    }
}

// One correction of the record: a run removed or an element overwritten. Way::drop when the user
// leaves without a save; nothing when the correction is done or stepped back from.
std::optional<Way> correct_once(Program& program, HorseRecord& record) {
    const PartChoice part = ask_part(program);
    if (part.kind == PartChoice::Kind::none) {
        return Way::drop;
    }
    if (part.kind == PartChoice::Kind::back) {
        return std::nullopt;
    }
    const int slot = part.part - 7;
    const Text how = ask(program, U"削除 =>D      部分修正 =>ENTER ");
    if (app::cancelled(program)) {
        return Way::drop;
    }
    if (how == U"D" || how == U"d") {
        remove_run(record, slot);
        return std::nullopt;
    }
    const std::optional<int> element = ask_element(program);
    if (app::cancelled(program)) {
        return Way::drop;
    }
    if (!element) {
        return std::nullopt;
    }
    const Text data = base::upper_case(ask(program, U"正しいデータは      ( 終了 = E )"));
    if (data == U"E" || app::cancelled(program)) {
        return Way::drop;
    }
    correct_run_element(record, slot, *element, data);
    return std::nullopt;
}

// Shows the record and corrects it until the user saves (an empty answer) or leaves.
Way correct_record(Program& program, std::size_t n) {
    HorseRecord& record = program.horses.record(n);
    while (true) {
        show_record(program, record);
        Text go_on;
        while (go_on != U"C") {
            go_on = base::upper_case(ask(program, U"訂正 ==> C       (終了 = Enter )"));
            // Enter saves the corrections; キャンセル leaves without them.
            if (app::cancelled(program)) {
                return Way::drop;
            }
            if (go_on.empty()) {
                return Way::save;
            }
        }
        if (const std::optional<Way> way = correct_once(program, record)) {
            return *way;
        }
    }
}

Way correction_dialogue(Program& program) {
    const RecordChoice choice = ask_record(program);
    if (const Way* way = std::get_if<Way>(&choice)) {
        return *way;
    }
    return correct_record(program, std::get<std::size_t>(choice));
}

}  // namespace

bool correct_run_element(HorseRecord& record, int slot, int element, TextView data) {
    if (slot < 1 || slot > horsedb::kSlotCount || element < 1 ||
        element > static_cast<int>(kElements.size())) {
        return false;
    }
    const Field field = kElements[static_cast<std::size_t>(element - 1)];
    const std::size_t start = horsedb::kHeaderLength + horsedb::kSlotLength * (slot - 1);
    record.set({start + field.pos, std::min(field.len, data.size())}, data);
    return true;
}

void remove_run(HorseRecord& record, int slot) {
    horsedb::RunSlots slots = horsedb::UMASPLIT(record);
    for (int i = slot; i < horsedb::kSlotCount; ++i) {
        slots.slot(i) = slots.slot(i + 1);
    }
    slots.slot(horsedb::kSlotCount) = horsedb::RunSlot::removed();
    record = horsedb::join_record(record.header(), slots);
}

void 表示_click(Program& program) {
    app::Form4& form = program.form4;
    form.surface.clear();
    form.status.set(U"馬データの内容を表示し、手動で修正します。");
    if (!load_horse_table(program)) {
        return;
    }
    form.status.set(U"馬データを読み込みました。 データ数は" + horse_count_text(program));
    const Way way = correction_dialogue(program);
    std::optional<base::Outcome> saved;
    if (way == Way::save) {
        saved = horsedb::write_horse_file(program.horses,
                                          program.data().path_of(horsedb::kHorseFileName));
    }
    form.surface.clear();
    program.horses = horsedb::HorseTable();
    form.status.set(saved && !*saved ? saved->message() : Text(U"次の作業を選んでください。"));
}

}  // namespace turvane::maint
