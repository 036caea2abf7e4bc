#include "import/horse_data_file.hpp"

namespace turvane::import {

namespace {

using P = ProviderLine;

const FieldText<4> kNoShortName = U"＊＊＊＊";

// A run block as it is read: d counts the double-byte characters passed so far, by which every
// later field stands that many characters left of its byte position.
struct BlockReader {
    const ProviderLine& line;
    Stretch block;
    long d = 0;

    // Fields side by side at places from..to-1: when their stretch holds single bytes below 0x80
    // only, each is cut straight from its bytes. The stretch is then whole (ascii_bytes asks
    // for all its width), so a field inside it is the same characters as at(pos, width).
    struct Run {
        const unsigned char* bytes;
        long from;
        long to;
    };

    TURVANE_FIELD_STEP Stretch at(long pos, long width) const {
        return P::part(block, pos - d, width);
    }
    TURVANE_FIELD_STEP Run fields(long from, long to) const {
        return {line.ascii_bytes(at(from, to - from), to - from), from, to};
    }
    template <std::size_t N>
    TURVANE_FIELD_STEP void field(long pos, long width, FieldText<N>& into) const {
        line.take(at(pos, width), into);
    }
    template <std::size_t N>
    TURVANE_FIELD_STEP void field(const Run& run, long pos, long width, FieldText<N>& into) const {
        if (run.bytes != nullptr && pos >= run.from && pos + width <= run.to) {
            ProviderLine::take_bytes(run.bytes + (pos - run.from),
                                     std::min(static_cast<std::size_t>(width), N), into);
        } else {
            field(pos, width, into);
        }
    }
    // Text fields of full-width characters padded with blanks: the characters before the first
    // blank are taken to be full-width.
    TURVANE_FIELD_STEP void blank_scan(long pos, long width) {
        const long s = line.first_blank(at(pos, width));
        if (s > 1) {
            d += s - 1;
        }
    }
    TURVANE_FIELD_STEP void count_scan(long pos, long width) {
        d += line.double_bytes(at(pos, width));
    }
};

// Reads one run block; returns the double-byte characters it passed.
long read_run_block(const ProviderLine& line, Stretch block, HorseDataRun& run) {
    BlockReader in{line, block};
    long& d = in.d;

    const BlockReader::Run head = in.fields(1, 27);
    in.field(head, 1, 2, run.course);
    in.field(head, 13, 8, run.race_date);
    in.field(head, 25, 1, run.race_kind);
    in.field(head, 26, 1, run.jump_flag);

    const long b = line.first_blank(P::part(block, 30, 30));
    if (b > 15) {
        d = 15;
    } else if (b > 1) {
        d = b - 1;
    }
    const Stretch short_window = P::part(block, 60 - d, 14);
    const long s = line.first_blank(short_window);
    if (s == 1) {
        run.race_short_name = kNoShortName;
    } else {
        line.take(P::part(short_window, 1, 4), run.race_short_name);
    }
    if (s > 7) {
        d += 7;
    } else if (s > 1) {
        d += s - 1;
    }
    in.field(74, 1, run.grade);
    in.count_scan(77, 18);
    const BlockReader::Run course = in.fields(116, 131);
    in.field(course, 116, 1, run.surface);
    in.field(course, 120, 2, run.distance);
    in.field(course, 124, 2, run.field_size);
    in.field(course, 128, 1, run.pace);
    in.field(course, 130, 1, run.going);
    in.blank_scan(132, 20);
    in.field(153, 2, run.horse_number);
    in.blank_scan(162, 40);
    in.blank_scan(202, 20);
    const BlockReader::Run weights = in.fields(243, 249);
    in.field(weights, 243, 3, run.weight_carried);
    in.field(weights, 246, 3, run.body_weight);
    in.blank_scan(260, 32);

    const Stretch jockey_window = P::part(block, 292 - d, 4);
    line.take(P::part(jockey_window, 1, 3), run.jockey_short);
    const long j = line.first_blank(jockey_window);
    if (j > 1) {
        d += j - 1;
    } else if (j == 0) {
        d += 4;
    }
    in.blank_scan(315, 8);
    in.blank_scan(347, 5);
    const BlockReader::Run result = in.fields(360, 400);
    in.field(result, 360, 2, run.popularity);
    in.field(result, 367, 2, run.finish_position);
    in.field(result, 369, 2, run.abnormality);
    in.field(result, 371, 2, run.alt_finish_position);
    in.field(result, 375, 4, run.race_time);
    in.field(result, 382, 3, run.margin);
    in.field(result, 385, 3, run.extra_code3);
    in.field(result, 388, 3, run.last3f);
    in.field(result, 393, 2, run.early_position);
    in.field(result, 395, 2, run.alt_early_position);
    in.field(result, 397, 2, run.late_position);
    in.field(result, 399, 1, run.path_code);
    in.count_scan(401, 100);

    const Stretch rival = line.skip_blanks(P::part(block, 517 - d, 30));
    line.take(P::part(rival, 1, 10), run.rival_name);
    const long r = line.first_blank(rival);
    if (r > 1) {
        d += r - 1;
    }
    return d;
}

}  // namespace

HorseDataLine read_horse_data_line(const ProviderLine& line) {
    HorseDataLine h;
    read_horse_data_line(line, h);
    return h;
}

void read_horse_data_line(const ProviderLine& line, HorseDataLine& h) {
    const Stretch window = line.part(8, 12);
    line.take(window, h.name_window);
    // The name is the window up to its first blank: characters already taken.
    const long b = line.first_blank(window);
    const std::size_t name = h.name_window.size();
    h.horse_name = h.name_window.view().substr(
        0, b == 0 ? name : std::min(static_cast<std::size_t>(b - 1), name));

    // The pedigree: each piece starts at its first non-blank character.
    const Stretch p = line.skip_blanks(line.part(60, 200));
    const ProviderLine::FieldRun birth = line.field_run(P::part(p, 1, 18));
    line.take(birth, 1, 8, h.birth_date);
    line.take(birth, 3, 2, h.birth_yy);
    line.take(birth, 9, 2, h.coat_code);
    line.take(birth, 18, 1, h.sex);
    line.take(P::part(p, 28, 12), h.sire);
    const Stretch q = line.skip_blanks(P::rest(p, 46));
    line.take(P::part(q, 8, 12), h.dam);
    const Stretch r = line.skip_blanks(P::rest(q, 28));
    line.take(P::part(r, 8, 12), h.dam_sire);

    const long c = line.double_bytes(line.part(1, 524));
    const Stretch trainer = line.skip_blanks(line.part(524 - c, 20));
    line.take(P::part(trainer, 1, 3), h.trainer_short);

    // The run blocks follow one another. A block that is blank over its whole length holds no
    // run, and neither do the blocks after it, whatever characters come later in the line.
    const long g = line.double_bytes(line.part(1, 944));
    Stretch next = line.rest(kFirstRunBlockByte - g);
    for (int k = 0; k < kMaxRunBlocks; ++k) {
        const long blanks = line.leading_blanks(next);
        if (blanks >= kRunBlockBytes || blanks == next.size()) {
            break;
        }
        const Stretch block = P::rest(next, blanks + 1);
        HorseDataRun& run = h.runs.emplace_back();
        const long d = read_run_block(line, block, run);
        next = P::rest(block, kRunBlockBytes - d);
    }
}

HorseDataLine read_horse_data_line(std::string_view bytes) {
    return read_horse_data_line(ProviderLine(bytes));
}

std::vector<HorseDataLine> read_horse_data(std::string_view file) {
    return read_each_line<HorseDataLine>(file, [](const ProviderLine& line, HorseDataLine& into) {
        read_horse_data_line(line, into);
    });
}

}  // namespace turvane::import
