#include "horsedb/record_recompute.hpp"

#include <algorithm>
#include <array>

#include "base/cp932.hpp"
#include "horsedb/aptitude_tally.hpp"
#include "horsedb/average_tally.hpp"
#include "horsedb/computed_header.hpp"
#include "horsedb/encoded_line.hpp"
#include "horsedb/run_steps.hpp"

namespace turvane::horsedb {

using base::Text;
using base::TextView;

namespace {

// The first characters of a slot the run steps read: positions 1-34, 45-48 and 56.
constexpr std::size_t kReadLength = 56;

// Where some characters of a line lie: their bytes [begin, end) and how many they are.
struct ByteRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t chars = 0;
};

std::string_view bytes_of(std::string_view line, const ByteRange& r) {
    return line.substr(r.begin, r.end - r.begin);
}

// Characters of a few fields, as the decoder gives them.
class FieldChars {
  public:
    // Widens ASCII bytes into the characters from index `at`; false when a byte is not ASCII.
    bool widen(std::string_view bytes, std::size_t at) {
        if (!all_ascii(bytes))
            return false;
        std::copy(bytes.begin(), bytes.end(), chars_.begin() + static_cast<std::ptrdiff_t>(at));
        return true;
    }
    TextView view(std::size_t size) const { return {chars_.data(), size}; }

  private:
    std::array<char32_t, kReadLength> chars_{};
};

float header_value(std::string_view line, const ByteRange& r) {
    const std::string_view bytes = bytes_of(line, r);
    FieldChars chars;
    if (bytes.size() <= 5 && chars.widen(bytes, 0))
        return static_cast<float>(field_value(chars.view(bytes.size())));
    return static_cast<float>(field_value(base::decode_cp932(bytes)));
}

void append_text(OutputBytes& out, TextView text) {
    bool ascii = true;
    for (const char32_t c : text)
        ascii = ascii && c < 0x80;
    if (!ascii) {
        out.append(base::encode_cp932(text));
        return;
    }
    char* at = out.data() + out.append_room(text.size());
    for (const char32_t c : text)
        *at++ = static_cast<char>(c);
}

// The characters of one slot in the parts the recomputation reads and writes.
struct SlotParts {
    ByteRange head;        // 1-34
    ByteRange rival;       // 35-44
    ByteRange margin;      // 45-48
    ByteRange index;       // 49-52
    ByteRange jockey;      // 53-55
    ByteRange race_class;  // 56
    ByteRange rest;        // 57-80
    std::size_t chars() const {
        return head.chars + rival.chars + margin.chars + index.chars + jockey.chars +
               race_class.chars + rest.chars;
    }
};

// The next `chars` characters of the line; the cursor moves past them.
ByteRange take(CharCursor& cursor, std::size_t chars) {
    ByteRange r{cursor.offset(), 0, 0};
    r.chars = cursor.advance(chars);
    r.end = cursor.offset();
    return r;
}

// Cuts the slot that starts at the cursor into its parts; the cursor moves past it.
SlotParts cut_slot(CharCursor& cursor) {
    SlotParts s;
    s.head = take(cursor, 34);
    s.rival = take(cursor, 10);
    s.margin = take(cursor, 4);
    s.index = take(cursor, 4);
    s.jockey = take(cursor, 3);
    s.race_class = take(cursor, 1);
    // The rest in the parts the imports write: codes, race name, positions and filler.
    const ByteRange codes = take(cursor, 4);
    const ByteRange race_name = take(cursor, 4);
    const ByteRange last = take(cursor, 16);
    s.rest = {codes.begin, last.end, codes.chars + race_name.chars + last.chars};
    return s;
}

// Rates the slot that starts at the cursor and appends it, its run_index rewritten, to `out`.
void recompute_slot(std::string_view line, CharCursor& cursor, const RunContext& context,
                    RunCounts& runs, AptitudeTally& aptitudes, AverageTally& averages,
                    OutputBytes& out) {
    const SlotParts parts = cut_slot(cursor);
    const auto& [head, rival, margin, index, jockey, race_class, rest] = parts;
    const std::size_t slot_chars = parts.chars();
    if (slot_chars == 0)
        return;

    // The fields read are ASCII in every slot the program writes; any other slot is decoded.
    FieldChars chars;
    Text decoded;
    TextView slot;
    if (chars.widen(bytes_of(line, head), 0) && chars.widen(bytes_of(line, margin), 44) &&
        chars.widen(bytes_of(line, race_class), 55)) {
        slot = chars.view(std::min(slot_chars, kReadLength));
    } else {
        decoded = base::decode_cp932(line.substr(head.begin, race_class.end - head.begin));
        slot = decoded;
    }

    const RunFields run = RunFields::from_slot(slot);
    const RunOutcome outcome = rate_run(run, context);
    runs.turf += outcome.turf ? 1 : 0;
    runs.dirt += outcome.dirt ? 1 : 0;
    if (outcome.v != 0.0f) {
        aptitudes.add(run, outcome);
        averages.add(outcome);
    }

    if (!outcome.index_text) {
        out.append(line.substr(head.begin, rest.end - head.begin));
        return;
    }
    out.append(line.substr(head.begin, margin.end - head.begin));
    const std::size_t before_index = head.chars + rival.chars + margin.chars;
    if (before_index < 48)
        out.append(48 - before_index, ' ');
    append_text(out, outcome.index_text->view());
    out.append(line.substr(jockey.begin, rest.end - jockey.begin));
}

}  // namespace

void recompute_record_bytes(std::string_view line, const RecomputeDay& day, OutputBytes& out) {
    CharCursor cursor(line);
    take(cursor, 8);
    const ByteRange name = take(cursor, 12);  // 9-20
    take(cursor, 47);
    const ByteRange old_turf = take(cursor, 5);  // 68-72
    const ByteRange old_dirt = take(cursor, 5);  // 73-77
    const ByteRange mark = take(cursor, 3);      // 78-80

    RunContext context;
    context.today_month = day.today_month;
    context.standards = day.standards;
    context.old_turf_index = header_value(line, old_turf);
    context.old_dirt_index = header_value(line, old_dirt);

    // The header's length is known before its indices are: they are ASCII of fixed width.
    const std::size_t header_at = out.size();
    const std::size_t name_length = name.end - name.begin + (12 - name.chars);
    out.append_room(8 + name_length + 57);
    out.append(bytes_of(line, mark));

    RunCounts runs;
    AptitudeTally aptitudes;
    AverageTally averages(context.old_turf_index, context.old_dirt_index);
    for (int i = 1; i <= kSlotCount; ++i)
        recompute_slot(line, cursor, context, runs, aptitudes, averages, out);
    out.append(line.substr(cursor.offset()));  // anything behind the tenth slot

    const ComputedHeader header = ComputedHeader::make(runs, aptitudes, averages);
    char* at = out.data() + header_at;
    for (const char32_t c : header.counts)
        *at++ = static_cast<char>(c);
    const std::string_view name_bytes = bytes_of(line, name);
    at = std::copy(name_bytes.begin(), name_bytes.end(), at);
    at = std::fill_n(at, 12 - name.chars, ' ');
    for (const char32_t c : header.indices)
        *at++ = static_cast<char>(c);
}

HorseRecord recompute_record(const HorseRecord& record, const RecomputeDay& day) {
    OutputBytes out(record.text.size() * 2 + 256);
    recompute_record_bytes(base::encode_cp932(record.text), day, out);
    return HorseRecord{base::decode_cp932(out.view())};
}

}  // namespace turvane::horsedb
