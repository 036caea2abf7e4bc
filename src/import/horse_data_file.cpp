#include "import/horse_data_file.hpp"

namespace turvane::import {

namespace {

constexpr char32_t kNoShortName[] = U"＊＊＊＊";

// A run block as it is read: d counts the double-byte characters passed so far, by which every
// later field stands that many characters left of its byte position.
struct BlockReader {
    TextView block;
    long d = 0;

    TextView field(long pos, long width) const { return part(block, pos - d, width); }
    // Text fields of full-width characters padded with blanks: the characters before the first
    // blank are taken to be full-width.
    void blank_scan(long pos, long width) {
        const long s = first_blank(field(pos, width));
        if (s > 1) {
            d += s - 1;
        }
    }
    void count_scan(long pos, long width) { d += double_bytes(field(pos, width)); }
};

// Reads one run block; returns the double-byte characters it passed.
long read_run_block(TextView block, HorseDataRun& run) {
    BlockReader in{block};
    long& d = in.d;

    run.course = in.field(1, 2);
    run.race_date = in.field(13, 8);
    run.race_kind = in.field(25, 1);
    run.jump_flag = in.field(26, 1);

    const long b = first_blank(part(block, 30, 30));
    if (b > 15) {
        d = 15;
    } else if (b > 1) {
        d = b - 1;
    }
    const TextView short_window = part(block, 60 - d, 14);
    const long s = first_blank(short_window);
    run.race_short_name = s == 1 ? TextView(kNoShortName) : part(short_window, 1, 4);
    if (s > 7) {
        d += 7;
    } else if (s > 1) {
        d += s - 1;
    }
    run.grade = in.field(74, 1);
    in.count_scan(77, 18);
    run.surface = in.field(116, 1);
    run.distance = in.field(120, 2);
    run.field_size = in.field(124, 2);
    run.pace = in.field(128, 1);
    run.going = in.field(130, 1);
    in.blank_scan(132, 20);
    run.horse_number = in.field(153, 2);
    in.blank_scan(162, 40);
    in.blank_scan(202, 20);
    run.weight_carried = in.field(243, 3);
    run.body_weight = in.field(246, 3);
    in.blank_scan(260, 32);

    const TextView jockey_window = part(block, 292 - d, 4);
    run.jockey_short = part(jockey_window, 1, 3);
    const long j = first_blank(jockey_window);
    if (j > 1) {
        d += j - 1;
    } else if (j == 0) {
        d += 4;
    }
    in.blank_scan(315, 8);
    in.blank_scan(347, 5);
    run.popularity = in.field(360, 2);
    run.finish_position = in.field(367, 2);
    run.abnormality = in.field(369, 2);
    run.alt_finish_position = in.field(371, 2);
    run.race_time = in.field(375, 4);
    run.margin = in.field(382, 3);
    run.extra_code3 = in.field(385, 3);
    run.last3f = in.field(388, 3);
    run.early_position = in.field(393, 2);
    run.alt_early_position = in.field(395, 2);
    run.late_position = in.field(397, 2);
    run.path_code = in.field(399, 1);
    in.count_scan(401, 100);

    const TextView rival = skip_blanks(part(block, 517 - d, 30));
    run.rival_name = part(rival, 1, 10);
    const long r = first_blank(rival);
    if (r > 1) {
        d += r - 1;
    }
    return d;
}

}  // namespace

HorseDataLine read_horse_data_line(TextView line) {
    HorseDataLine h;
    const TextView window = part(line, 8, 12);
    h.name_window = window;
    h.horse_name = before_blank(window);

    // The pedigree: each piece starts at its first non-blank character.
    const TextView p = skip_blanks(part(line, 60, 200));
    h.birth_date = part(p, 1, 8);
    h.birth_yy = part(p, 3, 2);
    h.coat_code = part(p, 9, 2);
    h.sex = part(p, 18, 1);
    h.sire = part(p, 28, 12);
    const TextView q = skip_blanks(rest(p, 46));
    h.dam = part(q, 8, 12);
    const TextView r = skip_blanks(rest(q, 28));
    h.dam_sire = part(r, 8, 12);

    const long c = double_bytes(part(line, 1, 524));
    const TextView trainer = skip_blanks(part(line, 524 - c, 20));
    h.trainer_short = part(trainer, 1, 3);

    // The run blocks follow one another. A block that is blank over its whole length holds no
    // run, and neither do the blocks after it, whatever characters come later in the line.
    const long g = double_bytes(part(line, 1, 944));
    TextView next = rest(line, kFirstRunBlockByte - g);
    for (int k = 0; k < kMaxRunBlocks; ++k) {
        const long blanks = leading_blanks(next);
        if (blanks >= kRunBlockBytes || blanks == static_cast<long>(next.size())) {
            break;
        }
        const TextView block = rest(next, blanks + 1);
        const long d = read_run_block(block, h.runs.emplace_back());
        next = rest(block, kRunBlockBytes - d);
    }
    return h;
}

HorseDataLine read_horse_data_line(std::string_view bytes) {
    return read_horse_data_line(base::decode_cp932(bytes));
}

std::vector<HorseDataLine> read_horse_data(std::string_view file) {
    return read_each_line<HorseDataLine>(file,
                                         [](TextView line) { return read_horse_data_line(line); });
}

}  // namespace turvane::import
