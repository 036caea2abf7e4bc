// The line model against a plain reference: the whole line decoded by the codec and cut by
// characters. Lines are long and short, mostly digits and blanks with full-width text, and carry
// what the fast paths must not trip on: lead bytes at the end, lead bytes before bytes that do
// not pair with them, runs of lead-range bytes of either length across the 64-byte steps of the
// scan, pairs the code page leaves unassigned, half-width katakana. Every way of mapping a line
// the processor has is held against the reference, and the readers' fields against each other.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/cp932.hpp"
#include "demo/provider_writer.hpp"
#include "import/horse_data_file.hpp"
#include "import/provider_line.hpp"
#include "import/race_list_file.hpp"
#include "import/random_meeting.hpp"
#include "import/results_files.hpp"
#include "import/runner_list_file.hpp"

namespace turvane::import {
namespace {

using P = ProviderLine;

std::string sjis(const char* utf8) {
    return base::encode_cp932(base::from_utf8(utf8));
}

class LineMaker {
  public:
    explicit LineMaker(unsigned seed) : rng_(seed) {}

    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

    std::string line(std::size_t length) {
        std::string out;
        while (out.size() < length) {
            out += piece();
        }
        // Cutting may leave a lead byte last, or halve a pair.
        out.resize(length);
        return out;
    }

  private:
    std::string piece() {
        static const std::vector<std::string> texts = {
            sjis("ソーダ"),       sjis("有馬記念"), sjis("　"),      sjis("ヴィクトリア"),
            sjis("５Ｆ６８．０"), sjis("美Ｗ良"),   sjis("ｼﾊﾞﾀﾞｰﾄ"), sjis("表"),
            sjis("①②"),           sjis("ぁゐゑ"),   sjis("髙﨑"),    sjis("∀"),
        };
        static const std::vector<std::string> odd = {
            "\x81",
            "\x81 ",
            "\x9F\x7F",
            "\xE0\x20",
            "\xFC\x3A",
            "\x85\x40",
            "\x83\x97",
            "\xEB\x40",
            "\x88\x40",
            "\xFC\x50",
            "\x81\x81\x81",
            "\x81\x81",
            "\xE0\xE0\xE0\xE0\xE0",
            "\x80",
            "\xA0",
            "\xFD\xFE\xFF",
            "\x82\xA0\x82",
            "\x81\xFD",
            "\x98\x73",
            "\xEE\xED",
        };
        switch (number(0, 9)) {
            case 0:
            case 1:
                return std::string(static_cast<std::size_t>(number(0, 120)),
                                   static_cast<char>('0' + number(0, 9)));
            case 2:
            case 3:
                return std::string(static_cast<std::size_t>(number(0, 90)), ' ');
            case 4:
            case 5: {
                std::string out;
                for (int k = number(1, 6); k > 0; --k) {
                    out += texts[static_cast<std::size_t>(number(0, int(texts.size()) - 1))];
                }
                return out;
            }
            case 6:
                return odd[static_cast<std::size_t>(number(0, int(odd.size()) - 1))];
            case 7: {
                // A run of lead-range bytes of any length.
                const char lead =
                    static_cast<char>(number(0, 1) ? number(0x81, 0x9F) : number(0xE0, 0xFC));
                return std::string(static_cast<std::size_t>(number(1, 70)), lead);
            }
            case 8: {
                std::string out;
                for (int k = number(1, 20); k > 0; --k) {
                    out.push_back(static_cast<char>(number(0, 255)));
                }
                return out;
            }
            default:
                return number(0, 1) ? ":" : "1";
        }
    }

    std::mt19937 rng_;
};

// The plain reference: the decoded characters, cut and searched one by one.
class ReferenceLine {
  public:
    explicit ReferenceLine(const std::string& bytes) : chars_(base::decode_cp932(bytes)) {}

    long size() const { return static_cast<long>(chars_.size()); }
    char32_t at(long i) const { return chars_[static_cast<std::size_t>(i)]; }
    bool is_double(long i) const { return base::cp932_width(at(i)) == 2; }

    Text text(Stretch s, std::size_t most = std::string::npos) const {
        if (s.empty()) {
            return Text();
        }
        return chars_.substr(static_cast<std::size_t>(s.from),
                             std::min(static_cast<std::size_t>(s.size()), most));
    }
    long find(Stretch s, char32_t c) const {
        for (long i = s.from; i < s.to; ++i) {
            if (at(i) == c) {
                return i - s.from + 1;
            }
        }
        return 0;
    }
    long first_double(Stretch s) const {
        for (long i = s.from; i < s.to; ++i) {
            if (is_double(i)) {
                return i - s.from + 1;
            }
        }
        return 0;
    }
    long doubles(Stretch s) const {
        long n = 0;
        for (long i = s.from; i < s.to; ++i) {
            n += is_double(i) ? 1 : 0;
        }
        return n;
    }
    long leading_blanks(Stretch s) const {
        long i = s.from;
        while (i < s.to && at(i) == U' ') {
            ++i;
        }
        return s.empty() ? 0 : i - s.from;
    }
    Stretch trimmed(Stretch s) const {
        if (s.empty()) {
            return s;
        }
        Stretch out{s.from + leading_blanks(s), s.to};
        while (out.to > out.from && at(out.to - 1) == U' ') {
            --out.to;
        }
        return out;
    }

  private:
    Text chars_;
};

template <std::size_t N>
Text taken(const ProviderLine& line, Stretch s) {
    FieldText<N> field;
    line.take(s, field);
    return field.text();
}

bool same(Stretch a, Stretch b) {
    return a.from == b.from && a.to == b.to;
}

// Every step on one stretch, fast against plain.
template <std::size_t N>
Text taken_bytes(const unsigned char* p, long width) {
    FieldText<N> field;
    ProviderLine::take_bytes(p, std::min(static_cast<std::size_t>(width), N), field);
    return field.text();
}

// Fields cut straight from the bytes of a stretch the line calls plain: only when every character
// of it is one byte below 0x80, and the same characters then.
void expect_same_plain_takes(const ProviderLine& line, const ReferenceLine& ref, Stretch region,
                             long width, long pos) {
    const unsigned char* bytes = line.ascii_bytes(region, width);
    if (bytes != nullptr) {
        ASSERT_EQ(region.size(), width);
        for (long i = region.from; i < region.to; ++i) {
            ASSERT_LT(ref.at(i), 0x80u);
        }
    }
    // Fields of a run, inside it or not, as they would be taken from the stretch.
    const ProviderLine::FieldRun run = line.field_run(region);
    for (long w = 0; w < 20; w += 3) {
        const Stretch field = P::part(region, pos, w);
        FieldText<3> three;
        line.take(run, pos, w, three);
        ASSERT_EQ(three.text(), ref.text(field, 3));
        FieldText<12> twelve;
        line.take(run, pos, w, twelve);
        ASSERT_EQ(twelve.text(), ref.text(field, 12));
    }
    if (bytes == nullptr || pos < 0 || pos >= width) {
        return;
    }
    const Stretch field = P::part(region, pos + 1, width - pos);
    ASSERT_EQ(taken_bytes<1>(bytes + pos, width - pos), ref.text(field, 1));
    ASSERT_EQ(taken_bytes<3>(bytes + pos, width - pos), ref.text(field, 3));
    ASSERT_EQ(taken_bytes<8>(bytes + pos, width - pos), ref.text(field, 8));
    ASSERT_EQ(taken_bytes<16>(bytes + pos, width - pos), ref.text(field, 16));
}

void expect_same_steps(const ProviderLine& line, const ReferenceLine& ref, Stretch s) {
    SCOPED_TRACE(::testing::Message() << "stretch " << s.from << ".." << s.to);
    ASSERT_EQ(line.text(s), ref.text(s));
    ASSERT_EQ(taken<1>(line, s), ref.text(s, 1));
    ASSERT_EQ(taken<2>(line, s), ref.text(s, 2));
    ASSERT_EQ(taken<3>(line, s), ref.text(s, 3));
    ASSERT_EQ(taken<8>(line, s), ref.text(s, 8));
    ASSERT_EQ(taken<12>(line, s), ref.text(s, 12));
    ASSERT_EQ(taken<16>(line, s), ref.text(s, 16));
    ASSERT_EQ(taken<90>(line, s), ref.text(s, 90));
    for (const char c : {' ', ':', '0', '1', 'A', '\\', '@', '~'}) {
        ASSERT_EQ(line.find(s, c), ref.find(s, static_cast<char32_t>(c))) << "'" << c << "'";
        ASSERT_EQ(line.begins_with(s, c), !s.empty() && ref.at(s.from) == static_cast<char32_t>(c));
    }
    ASSERT_EQ(line.first_blank(s), ref.find(s, U' '));
    ASSERT_EQ(line.first_double_byte(s), ref.first_double(s));
    ASSERT_EQ(line.double_bytes(s), ref.doubles(s));
    ASSERT_EQ(line.leading_blanks(s), ref.leading_blanks(s));
    ASSERT_TRUE(same(line.trim_blanks(s), ref.trimmed(s)));
    const long b = ref.find(s, U' ');
    ASSERT_TRUE(same(line.before_blank(s), b == 0 ? s : P::part(s, 1, b - 1)));
}

std::vector<LineScan> scans_here() {
    std::vector<LineScan> out;
    for (const LineScan scan :
         {LineScan::fastest, LineScan::plain, LineScan::avx2, LineScan::avx512}) {
        if (line_scan_available(scan)) {
            out.push_back(scan);
        }
    }
    return out;
}

// What the shortcuts take for granted of the code page: a pair begins with a byte of 0x81-0x9F
// or 0xE0-0xFC and ends with one from 0x40 up, so a byte below 0x80 never begins a pair and a
// byte below 0x40 (a blank, a digit, ':') never ends one.
TEST(ProviderLineReference, PairsLeadAndEndWhereTheShortcutsTakeThemTo) {
    for (unsigned lead = 0; lead < 0x100; ++lead) {
        for (unsigned trail = 0; trail < 0x100; ++trail) {
            const char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            if (base::decode_cp932(std::string_view(two, 2)).size() == 1) {
                ASSERT_TRUE((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC))
                    << lead;
                ASSERT_GE(trail, 0x40u) << lead << " " << trail;
            }
        }
    }
}

TEST(ProviderLineReference, EveryStepGivesTheCharactersOfTheWholeDecodedLine) {
    LineMaker maker(20090405);
    std::mt19937 rng(4);
    ProviderLine line;  // one object for every line, as a file is read
    for (int trial = 0; trial < 600; ++trial) {
        const std::size_t length = trial % 3 == 0 ? static_cast<std::size_t>(maker.number(0, 140))
                                                  : static_cast<std::size_t>(maker.number(0, 4200));
        const std::string bytes = maker.line(length);
        const ReferenceLine ref(bytes);
        for (const LineScan scan : scans_here()) {
            SCOPED_TRACE(::testing::Message() << "trial " << trial << " scan " << int(scan));
            line.assign(bytes, scan);
            ASSERT_EQ(line.size(), ref.size());
            for (long i = 0; i < ref.size(); ++i) {
                ASSERT_EQ(line.is_double_byte(i), ref.is_double(i)) << i;
            }
            ASSERT_EQ(line.double_bytes(line.whole()), ref.doubles(line.whole()));
            std::uniform_int_distribution<long> pos(-3, ref.size() + 3);
            std::uniform_int_distribution<long> width(-2, 120);
            for (int k = 0; k < 60; ++k) {
                // A field of a window, as the readers take them, and the window itself.
                const Stretch window =
                    k % 4 == 0 ? line.rest(pos(rng)) : line.part(pos(rng), width(rng));
                expect_same_steps(line, ref, window);
                expect_same_steps(line, ref, P::part(window, pos(rng) % 40, width(rng) % 16));
                expect_same_steps(line, ref, line.skip_blanks(window));
                expect_same_steps(line, ref, line.trim_blanks(window));
                expect_same_plain_takes(line, ref, window, window.size(), pos(rng) % 40);
                expect_same_plain_takes(line, ref, window, width(rng) % 50, pos(rng) % 40);
                if (::testing::Test::HasFatalFailure()) {
                    return;
                }
            }
        }
    }
}

// A provider line damaged at random: bytes overwritten, cut short, pieces put in or taken out.
std::string damaged(std::string line, LineMaker& maker) {
    switch (maker.number(0, 4)) {
        case 0:
            for (int k = maker.number(1, 30); k > 0 && !line.empty(); --k) {
                line[static_cast<std::size_t>(maker.number(0, int(line.size()) - 1))] =
                    static_cast<char>(maker.number(0, 255));
            }
            break;
        case 1:
            line.resize(static_cast<std::size_t>(maker.number(0, int(line.size()))));
            break;
        case 2:
            line.insert(static_cast<std::size_t>(maker.number(0, int(line.size()))),
                        maker.line(static_cast<std::size_t>(maker.number(1, 80))));
            break;
        case 3:
            if (!line.empty()) {
                const auto at = static_cast<std::size_t>(maker.number(0, int(line.size()) - 1));
                line.erase(at, static_cast<std::size_t>(maker.number(1, 80)));
            }
            break;
        default:
            break;
    }
    return line;
}

// The readers' fields come out the same whichever way the line was mapped and read: the plain way
// takes each field character by character, through the steps held against the reference above.
TEST(ProviderLineReference, ReadersGiveTheSameFieldsWhicheverWayALineIsRead) {
    testing::RandomMeeting meeting(77);
    LineMaker maker(78);
    for (int day = 0; day < 6; ++day) {
        const auto races = meeting.day(1, 3, 6);
        for (const ProviderKind kind : {ProviderKind::qd3, ProviderKind::qd2}) {
            for (const auto& race : races) {
                for (int k = 0; k < 4; ++k) {
                    const std::string race_line = damaged(demo::race_list_line(race, kind), maker);
                    const std::string result_line =
                        damaged(demo::race_result_line(race, kind), maker);
                    const ProviderLine plain_race(race_line, LineScan::plain);
                    const ProviderLine plain_result(result_line, LineScan::plain);
                    for (const LineScan scan : scans_here()) {
                        EXPECT_EQ(read_race_list_line(ProviderLine(race_line, scan), kind),
                                  read_race_list_line(plain_race, kind));
                        EXPECT_EQ(read_race_result_line(ProviderLine(result_line, scan), kind),
                                  read_race_result_line(plain_result, kind));
                    }
                }
                for (const auto& runner : race.runners) {
                    const std::string runner_line =
                        damaged(demo::runner_list_line(race, runner, kind), maker);
                    const std::string horse_line = damaged(demo::horse_data_line(runner), maker);
                    const std::string result_line =
                        damaged(demo::runner_result_line(race, runner), maker);
                    const ProviderLine plain_runner(runner_line, LineScan::plain);
                    const ProviderLine plain_horse(horse_line, LineScan::plain);
                    const ProviderLine plain_result(result_line, LineScan::plain);
                    for (const LineScan scan : scans_here()) {
                        EXPECT_EQ(read_runner_list_line(ProviderLine(runner_line, scan), kind),
                                  read_runner_list_line(plain_runner, kind));
                        EXPECT_EQ(read_horse_data_line(ProviderLine(horse_line, scan)),
                                  read_horse_data_line(plain_horse));
                        EXPECT_EQ(read_runner_result_line(ProviderLine(result_line, scan)),
                                  read_runner_result_line(plain_result));
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace turvane::import
