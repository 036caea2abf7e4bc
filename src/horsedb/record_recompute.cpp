#include "horsedb/record_recompute.hpp"

#include <algorithm>
#include <array>
#include <cstring>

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
    std::size_t begin;
    std::size_t end;
    std::size_t chars;
};

std::string_view bytes_of(std::string_view line, const ByteRange& r) {
    return {line.data() + r.begin, r.end - r.begin};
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
    std::array<char32_t, 5> chars;
    if (bytes.size() <= chars.size() && all_ascii(bytes)) {
        std::copy(bytes.begin(), bytes.end(), chars.begin());
        return static_cast<float>(field_value(TextView(chars.data(), bytes.size())));
    }
    return static_cast<float>(field_value(base::decode_cp932(bytes)));
}

// Writes a record's bytes into room made for them beforehand.
class RecordWriter {
  public:
    explicit RecordWriter(char* at) : at_(at) {}
    char* at() const { return at_; }

    void bytes(std::string_view bytes) {
        std::memcpy(at_, bytes.data(), bytes.size());
        at_ += bytes.size();
    }
    void blanks(std::size_t n) { at_ = std::fill_n(at_, n, ' '); }
    void text(TextView text) {
        bool ascii = true;
        for (const char32_t c : text)
            ascii = ascii && c < 0x80;
        if (!ascii) {
            bytes(base::encode_cp932(text));
            return;
        }
        for (const char32_t c : text)
            *at_++ = static_cast<char>(c);
    }

  private:
    char* at_;
};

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

// The parts of the header the recomputation reads or keeps.
struct HeaderParts {
    ByteRange name;      // 9-20
    ByteRange old_turf;  // 68-72
    ByteRange old_dirt;  // 73-77
    ByteRange mark;      // 78-80
};

// The next `chars` characters of the line; the cursor moves past them.
ByteRange take(CharCursor& cursor, std::size_t chars) {
    ByteRange r{cursor.offset(), 0, 0};
    r.chars = cursor.advance(chars);
    r.end = cursor.offset();
    return r;
}

// Whether the n bytes from `from` lie in the line and are all ASCII.
bool ascii_at(std::string_view line, std::size_t from, std::size_t n) {
    return from + n <= line.size() && all_ascii(line.substr(from, n));
}

// Cuts the header from the start of the line; the cursor moves past it. A computed header is
// ASCII but for the name, double-byte characters followed by blanks: its ASCII stretches are
// checked at once.
HeaderParts cut_header(std::string_view line, CharCursor& cursor) {
    const auto ascii = [line](std::size_t from, std::size_t n) { return ascii_at(line, from, n); };
    if (ascii(0, 8)) {
        const std::size_t name_pairs = cursor.leading_pairs_at(8, 12);
        if (ascii(8 + 2 * name_pairs, 12 - name_pairs + 60)) {
            const std::size_t after_name = 20 + name_pairs;
            cursor.move_past(after_name + 60, kHeaderLength);
            return {{8, after_name, 12},
                    {after_name + 47, after_name + 52, 5},
                    {after_name + 52, after_name + 57, 5},
                    {after_name + 57, after_name + 60, 3}};
        }
    }
    take(cursor, 8);
    HeaderParts h;
    h.name = take(cursor, 12);
    take(cursor, 47);
    h.old_turf = take(cursor, 5);
    h.old_dirt = take(cursor, 5);
    h.mark = take(cursor, 3);
    return h;
}

// Cuts the slot that starts at the cursor in the form the imports write: ASCII but for the rival,
// the jockey and the race name, each double-byte characters followed by blanks. Checks a few
// runs of bytes at once where cutting field by field would check each field. False for a slot in
// any other form; the cursor then stays.
bool cut_import_slot(std::string_view line, CharCursor& cursor, SlotParts& s) {
    const auto ascii = [line](std::size_t from, std::size_t n) { return ascii_at(line, from, n); };
    const std::size_t head = cursor.offset();
    if (!ascii(head, 34))
        return false;
    const std::size_t rival = head + 34;
    const std::size_t rival_pairs = cursor.leading_pairs_at(rival, 10);
    const std::size_t margin = rival + 10 + rival_pairs;
    if (!ascii(rival + 2 * rival_pairs, 18 - rival_pairs))  // the rival's blanks, margin, index
        return false;
    const std::size_t jockey = margin + 8;
    const std::size_t jockey_pairs = cursor.leading_pairs_at(jockey, 3);
    const std::size_t race_class = jockey + 3 + jockey_pairs;
    if (!ascii(jockey + 2 * jockey_pairs, 8 - jockey_pairs))  // to the end of the codes
        return false;
    const std::size_t race_name = race_class + 5;
    const std::size_t race_name_pairs = cursor.leading_pairs_at(race_name, 4);
    if (!ascii(race_name + 2 * race_name_pairs, 20 - race_name_pairs))  // to the end
        return false;
    const std::size_t end = race_name + 20 + race_name_pairs;
    s.head = {head, rival, 34};
    s.rival = {rival, margin, 10};
    s.margin = {margin, margin + 4, 4};
    s.index = {margin + 4, jockey, 4};
    s.jockey = {jockey, race_class, 3};
    s.race_class = {race_class, race_class + 1, 1};
    s.rest = {race_class + 1, end, 24};
    cursor.move_past(end, kSlotLength);
    return true;
}

// Cuts the slot that starts at the cursor into its parts; the cursor moves past it.
SlotParts cut_slot(std::string_view line, CharCursor& cursor) {
    SlotParts s;
    if (cut_import_slot(line, cursor, s))
        return s;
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

// Reads the slot in the form the imports write from its bytes; false for any other slot. The
// fields read are ASCII in every slot the program writes; the course may be a local or overseas
// one of double-byte characters.
bool read_import_slot(std::string_view line, const SlotParts& parts, RunFacts& run) {
    const std::string_view head = bytes_of(line, parts.head);
    const std::string_view class_bytes = bytes_of(line, parts.race_class);
    if (parts.head.chars != 34 || parts.margin.chars != 4 ||
        class_bytes.size() != parts.race_class.chars ||
        (!class_bytes.empty() && static_cast<unsigned char>(class_bytes[0]) >= 0x80))
        return false;
    const char32_t race_class = class_bytes.empty() ? 0 : static_cast<char32_t>(class_bytes[0]);
    if (head.size() == 34) {
        const char32_t course[2] = {static_cast<unsigned char>(head[0]),
                                    static_cast<unsigned char>(head[1])};
        return RunFacts::from_import_bytes(TextView(course, 2), head.substr(2),
                                           bytes_of(line, parts.margin), race_class, run);
    }
    CharCursor cursor(head);
    cursor.advance(2);
    const Text course = base::decode_cp932(head.substr(0, cursor.offset()));
    return RunFacts::from_import_bytes(course, head.substr(cursor.offset()),
                                       bytes_of(line, parts.margin), race_class, run);
}

// The date of a slot read in another form, held for its rating.
using DateChars = std::array<char32_t, 7>;

// Reads a slot in any other form: its fields are cut from its characters (a slot with other
// characters than ASCII among them decoded). The facts' date is kept in `date`.
[[gnu::noinline]] void read_other_slot(std::string_view line, const SlotParts& parts, RunFacts& run,
                                       DateChars& date) {
    FieldChars chars;
    Text decoded;
    TextView text;
    if (chars.widen(bytes_of(line, parts.head), 0) &&
        chars.widen(bytes_of(line, parts.margin), 44) &&
        chars.widen(bytes_of(line, parts.race_class), 55)) {
        text = chars.view(std::min(parts.chars(), kReadLength));
    } else {
        decoded = base::decode_cp932(
            line.substr(parts.head.begin, parts.race_class.end - parts.head.begin));
        text = decoded;
    }
    run = RunFields::from_slot(text);
    const std::size_t size = std::min(run.race_date.size(), date.size());
    std::copy_n(run.race_date.begin(), size, date.begin());
    run.race_date = TextView(date.data(), size);
}

// Writes the slot with its run_index rewritten.
void write_slot(std::string_view line, const SlotParts& parts, const RunOutcome& outcome,
                RecordWriter& out) {
    const auto& [head, rival, margin, index, jockey, race_class, rest] = parts;
    if (!outcome.index_text) {
        out.bytes(line.substr(head.begin, rest.end - head.begin));
        return;
    }
    out.bytes(line.substr(head.begin, margin.end - head.begin));
    const std::size_t before_index = head.chars + rival.chars + margin.chars;
    if (before_index < 48)
        out.blanks(48 - before_index);
    out.text(outcome.index_text->view());
    out.bytes(line.substr(jockey.begin, rest.end - jockey.begin));
}

}  // namespace

struct RecordWork::Slots {
    std::array<SlotParts, kSlotCount> parts;
    std::array<RunFacts, kSlotCount> runs;
    std::array<DateChars, kSlotCount> dates;
    std::array<RunOutcome, kSlotCount> outcomes;
};

RecordWork::RecordWork() : slots_(std::make_unique<Slots>()) {}
RecordWork::~RecordWork() = default;

void recompute_record_bytes(std::string_view line, const RecomputeDay& day, OutputBytes& out) {
    RecordWork work;
    recompute_record_bytes(line, day, out, work);
}

void recompute_record_bytes(std::string_view line, const RecomputeDay& day, OutputBytes& out,
                            RecordWork& work) {
    CharCursor cursor(line);
    const HeaderParts header_parts = cut_header(line, cursor);
    const auto& [name, old_turf, old_dirt, mark] = header_parts;

    RunContext context;
    context.today_month = day.today_month;
    context.standards = day.standards;
    context.old_turf_index = header_value(line, old_turf);
    context.old_dirt_index = header_value(line, old_dirt);

    // The header's length is known before its indices are: they are ASCII of fixed width.
    char* const header = out.room(line.size() + kMostRecordGrowth);
    const std::size_t name_length = name.end - name.begin + (12 - name.chars);
    RecordWriter writer(header + 8 + name_length + 57);
    writer.bytes(bytes_of(line, mark));

    // The slots are cut and read first and rated together: the ratings of different runs do not
    // wait for one another, so the processor works on several at once.
    auto& [parts, runs, dates, outcomes] = work.slots();
    std::size_t count = 0;
    for (; count < parts.size(); ++count) {
        parts[count] = cut_slot(line, cursor);
        if (parts[count].chars() == 0)
            break;  // the line ended
        if (!read_import_slot(line, parts[count], runs[count]))
            read_other_slot(line, parts[count], runs[count], dates[count]);
    }
    rate_runs(std::span(runs.data(), count), context, std::span(outcomes.data(), count));

    RunCounts counts;
    AptitudeTally aptitudes;
    AverageTally averages(context.old_turf_index, context.old_dirt_index);
    for (std::size_t i = 0; i < count; ++i) {
        const RunOutcome& outcome = outcomes[i];
        counts.turf += outcome.turf ? 1 : 0;
        counts.dirt += outcome.dirt ? 1 : 0;
        if (outcome.v != 0.0f) {
            aptitudes.add(runs[i], outcome);
            averages.add(outcome);
        }
        write_slot(line, parts[i], outcome, writer);
    }
    writer.bytes(line.substr(cursor.offset()));  // anything behind the tenth slot
    out.end_at(writer.at());

    const ComputedHeader computed = ComputedHeader::make(counts, aptitudes, averages);
    char* at = std::copy(computed.counts.begin(), computed.counts.end(), header);
    const std::string_view name_bytes = bytes_of(line, name);
    at = std::copy(name_bytes.begin(), name_bytes.end(), at);
    at = std::fill_n(at, 12 - name.chars, ' ');
    std::copy(computed.indices.begin(), computed.indices.end(), at);
}

HorseRecord recompute_record(const HorseRecord& record, const RecomputeDay& day) {
    OutputBytes out(record.text.size() * 2 + 256);
    recompute_record_bytes(base::encode_cp932(record.text), day, out);
    return HorseRecord{base::decode_cp932(out.view())};
}

}  // namespace turvane::horsedb
