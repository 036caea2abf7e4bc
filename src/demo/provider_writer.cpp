/*
 * Encodes ProviderRace data as the five fixed-width provider files in CP932. Each *_record
 * function fills a Record at 1-based byte positions, the *_line functions expose single records,
 * and the *_file functions join records, each ended by CRLF. Positions depend on ProviderKind: qd2
 * drops one byte after the grade in race-list and race-result records and places the runner list's
 * jockey and trainer at other offsets. write_provider_files writes the race list, runner list and
 * horse data, and writes the two result files only when some race has an outcome.
 */
#include "demo/provider_writer.hpp"

#include <algorithm>
#include <cstdio>

#include "base/cp932.hpp"
#include "base/text_file.hpp"

namespace turvane::demo {

namespace {

using import::ProviderFile;

// A fixed-width record under construction, addressed by 1-based byte positions. Bytes no field
// covers hold the record's filler: digits where the provider has codes the program does not
// read, blanks where a field's end is found by its first blank.
class Record {
  public:
    // Every byte starts as the filler, '0' unless another is given. Positions passed to put start
    // at 1.
    explicit Record(std::size_t length, char filler = '0') : bytes_(length, filler) {}

    // Bytes that reach past the end grow the record with blanks. For example, put(9, "abc") on a
    // 10-byte record makes it 11 bytes long.
    void put(std::size_t pos, std::string_view bytes) {
        if (bytes_.size() < pos - 1 + bytes.size()) {
            bytes_.resize(pos - 1 + bytes.size(), ' ');
        }
        std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<long>(pos - 1));
    }
    void put(std::size_t pos, char c) { put(pos, std::string_view(&c, 1)); }
    void blanks(std::size_t pos, std::size_t width) { put(pos, std::string(width, ' ')); }

    // The value's last `width` digits, with leading zeros (or blanks).
    void number(std::size_t pos, int width, long value, char pad = '0') {
        // mod is 10^width, and the value is wrapped into 0..mod-1. With width 2, 123 is written as
        // 23 and -3 as 97, because ((-3 % 100) + 100) % 100 is 97.
        long mod = 1;
        for (int k = 0; k < width; ++k) {
            mod *= 10;
        }
        value = ((value % mod) + mod) % mod;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%0*ld", width, value);
        std::string digits(buffer);
        // Leading zeros become the pad, except the last digit: with pad ' ' and width 2, 5 is
        // written as " 5" and 0 as " 0".
        if (pad != '0') {
            for (std::size_t k = 0; k + 1 < digits.size() && digits[k] == '0'; ++k) {
                digits[k] = pad;
            }
        }
        put(pos, digits);
    }

    // The first max_chars characters of the text that fit in width bytes, then blanks.
    void text(std::size_t pos, std::size_t width, base::TextView text, std::size_t max_chars) {
        // The text is encoded one character at a time, so a double-byte character that would cross
        // the width is dropped whole, never split. With width 5, 青葉ABC takes 青 and 葉 (4 bytes) and
        // A (5), and stops at B; a trailing blank fills the field only when fewer bytes were
        // taken.
        std::string field;
        for (std::size_t k = 0; k < text.size() && k < max_chars; ++k) {
            const std::string one = base::encode_cp932(text.substr(k, 1));
            if (field.size() + one.size() > width) {
                break;
            }
            field += one;
        }
        field.resize(width, ' ');
        put(pos, field);
    }

    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

// Year, month and day are reduced to 4, 2 and 2 digits, giving an 8-byte YYYYMMDD.
std::string date_digits(const CalendarDate& date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", date.year % 10000, date.month % 100,
                  date.day % 100);
    return buffer;
}

// Tenths of a second as M SS T.
std::string time_digits(int tenths) {
    // Negative times are written as zero. For 1234 tenths: 1234/600 = 2 minutes, (1234 % 600)/10 =
    // 3 seconds, and 1234 % 10 = 4 tenths, written "2034". The minutes keep one digit.
    if (tenths < 0) {
        tenths = 0;
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d%02d%d", (tenths / 600) % 10, (tenths % 600) / 10,
                  tenths % 10);
    return buffer;
}

std::string ascii(base::TextView text) {
    return base::encode_cp932(text);
}

// The characters of a text, as many as hold at most `doubles` double-byte characters and fit in
// `width` bytes.
Text cut_to_double_bytes(base::TextView text, int doubles) {
    // Only characters with a CP932 width of 2 are counted, and the loop stops before the
    // (doubles+1)th; single-byte characters always pass. With doubles 2, 良いaペース gives 良いa.
    Text out;
    int seen = 0;
    for (char32_t c : text) {
        const int w = base::cp932_width(c);
        if (w == 2 && ++seen > doubles) {
            break;
        }
        out.push_back(c);
    }
    return out;
}

// qel_den1. qd2 lacks the byte after the grade, so every later field stands one byte earlier.
std::string race_list_record(const ProviderRace& race, ProviderKind kind) {
    // k is 1 for the other kind, and every field from the weight terms on moves one byte earlier;
    // the grade stays at 73 in both kinds.
    const bool qd3 = kind == ProviderKind::qd3;
    const std::size_t k = qd3 ? 0 : 1;
    Record r(250 - k);
    r.put(1, ascii(race.course.substr(0, 2)));
    r.number(11, 2, race.race_no);
    r.put(13, date_digits(race.date));
    r.put(25, race.jump ? '1' : '0');
    r.text(29, 30, race.name, capacity::race_list_name(kind));
    r.text(59, 14, race.short_name, capacity::race_list_short_name(kind));
    r.put(73, race.grade);
    r.put(75 - k, ascii(race.weight_terms.substr(0, 2)));
    r.text(101 - k, 5, race.class_field, 5);
    r.put(106 - k, race.surface);
    r.put(108 - k, race.course_loop);
    r.put(109 - k, race.rail);
    r.number(110 - k, 2, race.distance);
    r.text(231 - k, 5, race.start_time, 5);
    // The count is taken from the runners listed, whether or not they have run.
    r.number(236 - k, 2, static_cast<long>(race.runners.size()));
    return r.bytes();
}

// qel_den2. After the name each piece starts behind blanks wide enough for any name before it:
// the reader finds it by skipping blanks from a character position.
std::string runner_list_record(const ProviderRace& race, const ProviderRunner& runner,
                               ProviderKind kind) {
    const bool qd3 = kind == ProviderKind::qd3;
    Record r(qd3 ? 731 : 742);
    r.put(1, ascii(race.course.substr(0, 2)));
    r.number(11, 2, race.race_no);
    r.put(13, date_digits(race.date));
    r.number(24, 2, runner.horse_number, ' ');
    r.text(33, 24, runner.horse.name, capacity::horse_name);
    r.blanks(57, 6);
    r.number(63, 2, runner.frame_number);
    r.put(65, runner.horse.sex);
    r.number(66, 2, runner.age);
    r.put(112, runner.weight_mark ? '1' : ' ');
    r.number(113, 3, runner.weight_carried);
    std::size_t trainer = 0;
    // Only the jockey and trainer offsets differ by kind: 132/180 for qd3, 121/191 otherwise.
    // Every later field is placed relative to the trainer.
    if (qd3) {
        r.text(132, 16, runner.jockey, capacity::runner_list_jockey);
        r.blanks(171, 9);
        trainer = 180;
    } else {
        r.text(121, 16, runner.jockey, capacity::runner_list_jockey);
        r.blanks(182, 9);
        trainer = 191;
    }
    r.text(trainer, 6, runner.horse.trainer, capacity::runner_list_trainer);
    r.blanks(trainer + 6, 1);
    // From t on: a 2-digit centre, a blank, a '0', then three 180-byte reports. The latest report
    // is preceded by a flag that is '1' only when that report is present.
    const std::size_t t = trainer + 7;
    r.number(t, 2, runner.training_centre);
    r.blanks(t + 2, 1);
    r.put(t + 3, '0');
    r.text(t + 4, 180, runner.training_prev, capacity::training_report);
    r.text(t + 184, 180, runner.training_mid, capacity::training_report);
    r.put(t + 364, runner.training_now.empty() ? ' ' : '1');
    r.text(t + 365, 180, runner.training_now, capacity::training_report);
    return r.bytes();
}

// One run block of qel_uma, 552 bytes. Text fields the program reads by their first blank keep
// at least one blank at their end; the byte after the grade and the block's last six bytes are
// blanks for the same reason.
std::string run_block(const HorseRun& run) {
    // Bytes no field covers keep the '0' filler.
    Record b(552);
    b.put(1, ascii(run.course.substr(0, 2)));
    b.put(13, date_digits(run.date));
    b.put(25, run.race_kind);
    b.put(26, run.jump ? '1' : '0');
    b.text(30, 30, run.race_name, capacity::run_race_name);
    b.text(60, 14, run.short_name, capacity::run_short_name);
    b.put(74, run.grade);
    b.blanks(75, 1);
    b.text(77, 18, run.conditions, capacity::run_conditions);
    b.put(116, run.surface);
    b.number(120, 2, run.distance);
    b.number(124, 2, run.field_size);
    b.put(128, run.pace);
    b.put(130, run.going);
    b.text(132, 20, run.weather, capacity::run_weather);
    b.blanks(152, 1);
    b.number(153, 2, run.horse_number);
    b.text(162, 40, run.owner, capacity::run_owner);
    b.text(202, 20, run.trainer, capacity::run_trainer);
    b.number(243, 3, run.weight_carried);
    b.number(246, 3, run.body_weight);
    b.text(260, 32, run.breeder, capacity::run_breeder);
    b.text(292, 8, run.jockey, capacity::run_jockey);
    b.text(315, 8, run.jockey_mark, capacity::run_jockey_mark);
    b.blanks(323, 1);
    b.text(347, 5, run.gear, capacity::run_gear);
    b.number(360, 2, run.popularity);
    b.number(367, 2, run.finish_position);
    b.number(369, 2, run.abnormality);
    b.number(371, 2, run.alt_finish_position);
    b.put(375, time_digits(run.race_time));
    b.number(382, 3, run.margin);
    b.number(385, 3, run.extra_code3);
    b.number(388, 3, run.last3f);
    b.number(393, 2, run.early_position);
    b.number(395, 2, run.alt_early_position);
    b.number(397, 2, run.late_position);
    b.put(399, run.path_code);
    // The comment is first limited to its number of double-byte characters, then to 100 bytes.
    b.text(401, 100, cut_to_double_bytes(run.comment, capacity::run_comment_double_bytes), 100);
    b.text(517, 30, run.rival_name, capacity::run_rival_name);
    b.blanks(547, 6);
    return b.bytes();
}

// qel_uma. The pedigree pieces and the trainer stand behind blanks, found by skipping blanks from
// character positions; nothing double-byte stands between the trainer and the first run block,
// whose byte position follows from the double-byte characters counted before it.
std::string horse_data_record(const ProviderHorse& horse,
                              const std::vector<std::optional<HorseRun>>& blocks) {
    // 1064 header bytes are followed by exactly five 552-byte blocks, so every line is 3824 bytes
    // long.
    Record r(1064);
    r.text(8, 24, horse.name, capacity::horse_name);
    r.blanks(60, 13);
    r.put(73, date_digits(horse.birth));
    r.number(81, 2, horse.coat_code);
    r.put(90, horse.sex);
    r.text(100, 24, horse.sire, capacity::pedigree_name);
    r.blanks(124, 6);
    r.text(137, 24, horse.dam, capacity::pedigree_name);
    r.blanks(161, 9);
    r.text(177, 24, horse.dam_sire, capacity::pedigree_name);
    r.blanks(490, 34);
    r.text(524, 20, horse.trainer, capacity::horse_data_trainer);
    std::string line = r.bytes();
    // Missing or empty slots become 552 blanks, and blocks past the fifth are ignored.
    for (std::size_t k = 0; k < 5; ++k) {
        if (k < blocks.size() && blocks[k]) {
            line += run_block(*blocks[k]);
        } else {
            line += std::string(552, ' ');
        }
    }
    return line;
}

// qel_sei1. qd2 lacks the byte after the grade. The line is long enough for the reader, which
// passes over lines of fewer than 1000 characters.
std::string race_result_record(const ProviderRace& race, ProviderKind kind) {
    const std::size_t k = kind == ProviderKind::qd3 ? 0 : 1;
    // 1200 - k keeps every line above the 1000 characters the reader requires.
    Record r(1200 - k);
    r.put(1, ascii(race.course.substr(0, 2)));
    r.number(11, 2, race.race_no);
    r.put(13, date_digits(race.date));
    r.text(30, 30, race.name, capacity::results_race_name);
    r.text(60, 14, race.short_name, capacity::results_short_name);
    r.put(74, race.grade);
    r.put(117 - k, race.surface);
    r.number(121 - k, 2, race.distance);
    r.text(311 - k, 5, race.start_time, 5);
    // Runners without a result are not counted as starters.
    long starters = 0;
    for (const ProviderRunner& runner : race.runners) {
        starters += runner.result ? 1 : 0;
    }
    r.number(316 - k, 2, starters);
    // Without an outcome the default pace '1' and going '0' are written. race_results_file only
    // calls this for races that have been run.
    const RaceOutcome outcome = race.outcome.value_or(RaceOutcome{});
    r.put(328 - k, outcome.pace);
    r.put(330 - k, outcome.going);
    return r.bytes();
}

// qel_sei2, the same in both kinds.
std::string runner_result_record(const ProviderRace& race, const ProviderRunner& runner) {
    // A runner without a result is written with the default RunnerResult values.
    const RunnerResult result = runner.result.value_or(RunnerResult{});
    Record r(320);
    r.put(1, ascii(race.course.substr(0, 2)));
    r.number(11, 2, race.race_no);
    r.put(13, date_digits(race.date));
    r.number(24, 2, runner.horse_number);
    r.text(35, 24, runner.horse.name, capacity::horse_name);
    r.text(70, 60, runner.horse.owner, capacity::results_owner);
    r.number(151, 3, runner.weight_carried);
    r.number(154, 3, result.body_weight);
    r.text(168, 40, runner.jockey, capacity::results_jockey);
    r.text(223, 40, runner.horse.trainer, capacity::results_trainer);
    r.number(268, 2, result.popularity);
    r.number(279, 2, result.finish_position);
    r.put(283, time_digits(result.race_time));
    r.number(290, 3, result.margin);
    r.number(293, 3, result.extra_code3);
    r.number(296, 3, result.last3f);
    r.number(301, 2, result.early_position);
    r.number(303, 2, result.alt_early_position);
    r.number(305, 2, result.late_position);
    r.put(307, result.path_code);
    return r.bytes();
}

// Every record, the last one included, ends with CRLF.
void append_line(std::string& file, const std::string& line) {
    file += line;
    file += "\r\n";
}

}  // namespace

std::string race_list_line(const ProviderRace& race, ProviderKind kind) {
    return race_list_record(race, kind);
}

std::string runner_list_line(const ProviderRace& race, const ProviderRunner& runner,
                             ProviderKind kind) {
    return runner_list_record(race, runner, kind);
}

// Wraps each recent run as a present block. horse_data_record writes at most the first five.
std::string horse_data_line(const ProviderRunner& runner) {
    std::vector<std::optional<HorseRun>> blocks(runner.recent_runs.begin(),
                                                runner.recent_runs.end());
    return horse_data_record(runner.horse, blocks);
}

std::string horse_data_line(const ProviderHorse& horse,
                            const std::vector<std::optional<HorseRun>>& blocks) {
    return horse_data_record(horse, blocks);
}

std::string race_result_line(const ProviderRace& race, ProviderKind kind) {
    return race_result_record(race, kind);
}

std::string runner_result_line(const ProviderRace& race, const ProviderRunner& runner) {
    return runner_result_record(race, runner);
}

std::string race_list_file(const std::vector<ProviderRace>& races, ProviderKind kind) {
    std::string file;
    for (const ProviderRace& race : races) {
        append_line(file, race_list_line(race, kind));
    }
    return file;
}

std::string runner_list_file(const std::vector<ProviderRace>& races, ProviderKind kind) {
    std::string file;
    for (const ProviderRace& race : races) {
        for (const ProviderRunner& runner : race.runners) {
            append_line(file, runner_list_line(race, runner, kind));
        }
    }
    return file;
}

std::string horse_data_file(const std::vector<ProviderRace>& races) {
    std::string file;
    for (const ProviderRace& race : races) {
        for (const ProviderRunner& runner : race.runners) {
            append_line(file, horse_data_line(runner));
        }
    }
    return file;
}

std::string race_results_file(const std::vector<ProviderRace>& races, ProviderKind kind) {
    std::string file;
    for (const ProviderRace& race : races) {
        // Races not yet run have no result line.
        if (race.outcome) {
            append_line(file, race_result_line(race, kind));
        }
    }
    return file;
}

std::string runner_results_file(const std::vector<ProviderRace>& races) {
    std::string file;
    for (const ProviderRace& race : races) {
        if (!race.outcome) {
            continue;
        }
        // Within a run race, only runners with a result get a line.
        for (const ProviderRunner& runner : race.runners) {
            if (runner.result) {
                append_line(file, runner_result_line(race, runner));
            }
        }
    }
    return file;
}

base::Outcome write_provider_files(const base::DataFolder& folder,
                                   const std::vector<ProviderRace>& races, ProviderKind kind) {
    // Each file goes through write_bytes_atomic to the name the import side uses for that file and
    // kind.
    auto write = [&](ProviderFile file, const std::string& bytes) {
        return base::write_bytes_atomic(folder.path_of(import::provider_file_name(file, kind)),
                                        bytes);
    };
    // True when at least one race has an outcome; only then are the result files written.
    bool run = false;
    for (const ProviderRace& race : races) {
        run = run || race.outcome.has_value();
    }
    // All three file contents are built before the first write. Writing stops at the first failure
    // and returns it, leaving any files already written in place.
    for (const auto& [file, bytes] :
         {std::pair{ProviderFile::race_list, race_list_file(races, kind)},
          std::pair{ProviderFile::runner_list, runner_list_file(races, kind)},
          std::pair{ProviderFile::horse_data, horse_data_file(races)}}) {
        if (auto done = write(file, bytes); !done) {
            return done;
        }
    }
    if (run) {
        // A failure on the race results file returns before the runner results file is written.
        if (auto done = write(ProviderFile::race_results, race_results_file(races, kind)); !done) {
            return done;
        }
        return write(ProviderFile::runner_results, runner_results_file(races));
    }
    return base::success();
}

}  // namespace turvane::demo
