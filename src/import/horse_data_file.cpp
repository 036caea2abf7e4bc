#include "import/horse_data_file.hpp"

namespace turvane::import {

namespace {

using P = ProviderLine;

const Text kNoShortName = U"＊＊＊＊";

// Reads one run block; d counts the double-byte characters passed so far, by which every later
// field stands that many characters left of its byte position. Returns the block's final d.
long read_run_block(const ProviderLine& line, Stretch block, HorseDataRun& run) {
    long d = 0;
    auto field = [&](long pos, long width) { return line.text(P::part(block, pos - d, width)); };
    // Text fields of full-width characters padded with blanks: the characters before the first
    // blank are taken to be full-width.
    auto blank_scan = [&](long pos, long width) {
        const long s = line.first_blank(P::part(block, pos - d, width));
        if (s > 1) {
            d += s - 1;
        }
    };
    auto count_scan = [&](long pos, long width) {
        d += line.double_bytes(P::part(block, pos - d, width));
    };

    run.course = field(1, 2);
    run.race_date = field(13, 8);
    run.race_kind = field(25, 1);
    run.jump_flag = field(26, 1);

    const long b = line.first_blank(P::part(block, 30, 30));
    if (b > 15) {
        d = 15;
    } else if (b > 1) {
        d = b - 1;
    }
    const Stretch short_window = P::part(block, 60 - d, 14);
    const long s = line.first_blank(short_window);
    run.race_short_name = s == 1 ? kNoShortName : line.text(P::part(short_window, 1, 4));
    if (s > 7) {
        d += 7;
    } else if (s > 1) {
        d += s - 1;
    }
    run.grade = field(74, 1);
    count_scan(77, 18);
    run.surface = field(116, 1);
    run.distance = field(120, 2);
    run.field_size = field(124, 2);
    run.pace = field(128, 1);
    run.going = field(130, 1);
    blank_scan(132, 20);
    run.horse_number = field(153, 2);
    blank_scan(162, 40);
    blank_scan(202, 20);
    run.weight_carried = field(243, 3);
    run.body_weight = field(246, 3);
    blank_scan(260, 32);

    const Stretch jockey_window = P::part(block, 292 - d, 4);
    run.jockey_short = line.text(P::part(jockey_window, 1, 3));
    const long j = line.first_blank(jockey_window);
    if (j > 1) {
        d += j - 1;
    } else if (j == 0) {
        d += 4;
    }
    blank_scan(315, 8);
    blank_scan(347, 5);
    run.popularity = field(360, 2);
    run.finish_position = field(367, 2);
    run.abnormality = field(369, 2);
    run.alt_finish_position = field(371, 2);
    run.race_time = field(375, 4);
    run.margin = field(382, 3);
    run.extra_code3 = field(385, 3);
    run.last3f = field(388, 3);
    run.early_position = field(393, 2);
    run.alt_early_position = field(395, 2);
    run.late_position = field(397, 2);
    run.path_code = field(399, 1);
    count_scan(401, 100);

    const Stretch rival = line.skip_blanks(P::part(block, 517 - d, 30));
    run.rival_name = line.text(P::part(rival, 1, 10));
    const long r = line.first_blank(rival);
    if (r > 1) {
        d += r - 1;
    }
    return d;
}

}  // namespace

HorseDataLine read_horse_data_line(const ProviderLine& line) {
    HorseDataLine h;
    const Stretch window = line.part(8, 12);
    h.name_window = line.text(window);
    h.horse_name = line.text_before_blank(window);

    // The pedigree: each piece starts at its first non-blank character.
    const Stretch p = line.skip_blanks(line.part(60, 200));
    h.birth_date = line.text(P::part(p, 1, 8));
    h.birth_yy = line.text(P::part(p, 3, 2));
    h.coat_code = line.text(P::part(p, 9, 2));
    h.sex = line.text(P::part(p, 18, 1));
    h.sire = line.text(P::part(p, 28, 12));
    const Stretch q = line.skip_blanks(P::rest(p, 46));
    h.dam = line.text(P::part(q, 8, 12));
    const Stretch r = line.skip_blanks(P::rest(q, 28));
    h.dam_sire = line.text(P::part(r, 8, 12));

    const long c = line.double_bytes(line.part(1, 524));
    const Stretch trainer = line.skip_blanks(line.part(524 - c, 20));
    h.trainer_short = line.text(P::part(trainer, 1, 3));

    // The run blocks follow one another. A block that is blank over its whole length holds no
    // run, and neither do the blocks after it, whatever characters come later in the line.
    const long g = line.double_bytes(line.part(1, 944));
    Stretch next = line.rest(kFirstRunBlockByte - g);
    h.runs.reserve(kMaxRunBlocks);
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
    return h;
}

HorseDataLine read_horse_data_line(std::string_view bytes) {
    return read_horse_data_line(ProviderLine(bytes));
}

std::vector<HorseDataLine> read_horse_data(std::string_view file) {
    std::vector<HorseDataLine> out;
    ProviderLine line;
    LineCursor cursor(file);
    std::string_view bytes;
    while (cursor.next(bytes)) {
        if (is_blank_line(bytes)) {
            continue;
        }
        line.assign(bytes);
        out.push_back(read_horse_data_line(line));
    }
    return out;
}

}  // namespace turvane::import
