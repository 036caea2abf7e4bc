/*
 * Builds the second opinion's raw features for one race card in two stages. file_history first
 * notes which jockeys, trainers and last-run races the card's runners need. It then walks every
 * slot of every horse record once, reading the date, finish and field size in place, and adds each
 * placed run dated before the race day to the matching tallies and last-600m lists. race_features
 * turns those tallies, each runner's own earlier runs and the card's figures into one Features row
 * per runner, so it needs the FileHistory built by file_history for the same card.
 */
#include "opinion/runner_features.hpp"

#include <algorithm>
#include <cmath>

namespace turvane::opinion {

namespace {

using base::numeric_value;

// One entry of the feature table: the name used in the coefficients file and the label shown on
// screen.
struct Names {
    std::string_view name;
    const char32_t* label;
};

// Entries follow the Feature enum's order, because feature_name and feature_label index this array
// by the enum value.
constexpr std::array<Names, kFeatureCount> kNames{{
    {"jockey", U"騎手"},
    {"age", U"年齢"},
    {"recent-finish", U"近3走"},
    {"early-position", U"前走位置"},
    {"time-gap", U"推定差"},
    {"last-600m", U"前走上り"},
    {"weight-carried", U"斤量"},
    {"trainer", U"調教師"},
    {"last-run-won", U"前走勝"},
    {"first-run", U"初出走"},
    {"graded-last-run", U"前走重賞"},
    {"filly", U"牝馬"},
    {"draw", U"馬番"},
}};

// The shrinkage of the strengths: as many expected wins as this at the average rate.
constexpr double kShrink = 3.0;

// The runs of a record dated before the day, latest first.
std::vector<horsedb::RunSlot> runs_before(const horsedb::HorseRecord& record, double day) {
    // Slots are read in slot order from 1, so the result is latest first only as far as slot 1
    // holds the latest run. Undated slots and runs on or after the day are dropped, which keeps
    // race-day results out of every feature.
    std::vector<horsedb::RunSlot> runs;
    for (int i = 1; i <= horsedb::kSlotCount; ++i) {
        horsedb::RunSlot slot = record.slot(i);
        if (slot.dated() && numeric_value(slot.race_date()) < day) {
            runs.push_back(std::move(slot));
        }
    }
    return runs;
}

// Callers treat a result of 0 as a field with no value.
double value_of(const horsedb::RunSlot& run, horsedb::Field field) {
    return numeric_value(run.field(field));
}

// A finished run with a place and a field size.
bool placed(const horsedb::RunSlot& run) {
    // Both figures must be positive: a run with a place but no field size cannot give a share of
    // the field.
    return value_of(run, horsedb::slot_field::finish_position) > 0 &&
           value_of(run, horsedb::slot_field::field_size) > 0;
}

// Runs of different horses in the same race give the same key, which is how their last-600m times
// are grouped. The parts are joined without separators.
Text race_key(const horsedb::RunSlot& run) {
    return run.course() + run.race_date() + run.surface() + run.distance() + run.race_class() +
           run.race_short_name();
}

// The last 600 m of a finished run, in tenths; 0 when the slot has none.
double last_600m_of(const horsedb::RunSlot& run) {
    // A run without a place gives 0 even when its slot holds a time, so such runs never enter the
    // last-600m lists.
    return placed(run) ? value_of(run, horsedb::slot_field::last3f) : 0.0;
}

// A name with no tally scores 0, the same as an empty tally: log(3 / 3).
double tally_strength(const std::map<Text, Tally, std::less<>>& tallies, const Text& who) {
    const auto found = tallies.find(who);
    return found == tallies.end() ? 0.0 : strength(found->second);
}

// The walk over the whole file reads three fields of every slot; these read the usual forms
// directly and leave any other text to numeric_value.
double whole_field(TextView text) {
    // Digits accumulate left to right and spaces anywhere are skipped, so " 12" gives 12 and an
    // empty field gives 0. Any other character hands the whole text to numeric_value.
    double value = 0;
    for (const char32_t c : text) {
        if (c >= U'0' && c <= U'9') {
            value = value * 10 + static_cast<double>(c - U'0');
        } else if (c != U' ') {
            return numeric_value(text);
        }
    }
    return value;
}

// A date as "YYMM.DD", compared as text.
bool plain_date(TextView d) {
    // At this fixed width, text order is date order, for example "2403.10" < "2405.01".
    return d.size() == 7 && d[4] == U'.' && std::all_of(d.begin(), d.end(), [](char32_t c) {
               return c == U'.' || (c >= U'0' && c <= U'9');
           });
}

// A dated slot before the day; an undated slot is not.
bool dated_before(TextView date, TextView day, bool plain_day) {
    // Fast path when both texts are plain: compare them as text, with "0000.00" marking an undated
    // slot.
    if (plain_day && plain_date(date)) {
        return date < day && date != U"0000.00";
    }
    // Otherwise both sides go through numeric_value, and a 0 means undated.
    const double value = numeric_value(date);
    return value != 0 && value < numeric_value(day);
}

// The fields of a run slot's bytes, cut in one walk from its start: the fields are asked for in
// the order of their positions.
class SlotCursor {
  public:
    // Field positions are 1-based and count characters, not bytes. at_ is the byte offset that
    // matches characters_, the number of characters already passed.
    explicit SlotCursor(std::string_view slot) : slot_(slot) {}
    std::string_view cut(horsedb::Field f) {
        // Only moves forward over the gap since the previous field. There is no rewind, so fields
        // must be cut in increasing position.
        if (f.pos - 1 > characters_) {
            at_ = base::skip_cp932(slot_, at_, f.pos - 1 - characters_);
        }
        const std::size_t end = base::skip_cp932(slot_, at_, f.len);
        const std::string_view bytes = slot_.substr(at_, end - at_);
        at_ = end;
        // The next cut starts from the end of this field.
        characters_ = f.pos - 1 + f.len;
        return bytes;
    }

  private:
    std::string_view slot_;
    std::size_t at_ = 0;
    std::size_t characters_ = 0;
};

// A short field's text: its bytes widened in place when they are ASCII (digits and dates, with
// no allocation), else decoded.
class SmallText {
  public:
    // Up to 8 ASCII bytes are widened one by one into the inline buffer. Longer or non-ASCII bytes
    // are decoded into decoded_.
    explicit SmallText(std::string_view bytes) {
        if (bytes.size() <= chars_.size() && std::all_of(bytes.begin(), bytes.end(), [](char b) {
                return static_cast<unsigned char>(b) < 0x80;
            })) {
            std::copy(bytes.begin(), bytes.end(), chars_.begin());
            view_ = TextView(chars_.data(), bytes.size());
        } else {
            decoded_ = base::decode_cp932(bytes);
            view_ = decoded_;
        }
    }
    // view_ points into this object's own storage, so a copy would point at the original; copying
    // is therefore deleted.
    SmallText(const SmallText&) = delete;
    SmallText& operator=(const SmallText&) = delete;
    TextView view() const { return view_; }

  private:
    std::array<char32_t, 8> chars_{};
    Text decoded_;
    TextView view_;
};

}  // namespace

std::string_view feature_name(int feature) {
    // at() throws std::out_of_range for an index outside 0 to kFeatureCount - 1.
    return kNames.at(static_cast<std::size_t>(feature)).name;
}

TextView feature_label(int feature) {
    return kNames.at(static_cast<std::size_t>(feature)).label;
}

std::optional<int> feature_named(std::string_view name) {
    // Exact, case-sensitive match by linear search over the table.
    for (int f = 0; f < kFeatureCount; ++f) {
        if (feature_name(f) == name) {
            return f;
        }
    }
    return std::nullopt;
}

double strength(const Tally& tally) {
    // An empty tally gives log(3 / 3) = 0. For example, 2 wins against 1 expected win give log(5 /
    // 4) ≈ 0.22, and 0 wins against 2 give log(3 / 5) ≈ -0.51.
    return std::log((tally.wins + kShrink) / (tally.expected + kShrink));
}

FileHistory file_history(const horsedb::HorseTable& horses, const horsedb::IdTable& ids,
                         const CardRace& race) {
    const double day = numeric_value(race.race_date);
    // What the race's runners need: their jockeys and trainers, and their last runs' races. The
    // file is walked once, its slots read in place; only runs of these are tallied.
    FileHistory history;
    // The dates of the last runs that have a time. They serve as a cheap check before a slot is
    // decoded and its race key is built.
    std::vector<Text> last_dates;
    for (const CardRunner& runner : race.runners) {
        // emplace keeps the first entry, so runners with the same jockey share one tally.
        history.jockeys.emplace(runner.jockey, Tally{});
        // A blank trainer gets no tally, so its runners score 0 through tally_strength.
        if (!base::trim(runner.trainer).empty()) {
            history.trainers.emplace(runner.trainer, Tally{});
        }
        const std::vector<horsedb::RunSlot> runs = runs_before(runner.record, day);
        // Only the latest run counts: if it has no last-600m time, the runner gets no list, even
        // when an older run has a time.
        if (!runs.empty() && last_600m_of(runs.front()) > 0) {
            history.last_600m.emplace(race_key(runs.front()), std::vector<double>{});
            last_dates.push_back(runs.front().race_date());
        }
    }
    // Drops a blank jockey name, which would otherwise collect the runs of every slot whose jockey
    // field is blank.
    history.jockeys.erase(Text(3, U' '));
    std::map<Text, Text, std::less<>> trainer_by_name;
    // Maps horse names from the ID file to the card's trainers, so a trainer's tally counts the
    // runs of the horses listed under that trainer. For a duplicate name, the first ID record
    // wins.
    for (const horsedb::IdRecord& id : ids.records()) {
        const Text trainer = id.trainer_short();
        if (history.trainers.contains(trainer)) {
            trainer_by_name.emplace(base::trim(id.horse_name()), trainer);
        }
    }
    const bool plain_day = plain_date(race.race_date);
    // The jockeys by the bytes the file holds them in: the pass compares a slot's bytes and
    // decodes no field it does not keep.
    std::map<std::string, Tally*, std::less<>> jockey_by_bytes;
    // The pointers into history.jockeys stay valid because std::map nodes never move and no jockey
    // is added or erased after this point.
    for (auto& [jockey, tally] : history.jockeys) {
        jockey_by_bytes.emplace(base::encode_cp932(jockey), &tally);
    }
    for (const horsedb::HorseRecord& record : horses.records()) {
        auto trainer = history.trainers.end();
        // Skips the name lookup entirely when no card trainer was found in the ID file.
        if (!trainer_by_name.empty()) {
            const auto found =
                trainer_by_name.find(base::trim(record.field(horsedb::header_field::horse_name)));
            if (found != trainer_by_name.end()) {
                trainer = history.trainers.find(found->second);
            }
        }
        for (int i = 1; i <= horsedb::kSlotCount; ++i) {
            // Slot i starts after the header and i - 1 earlier slots. field_bytes takes a 1-based
            // position, hence start + 1.
            const std::size_t start = horsedb::kHeaderLength + horsedb::kSlotLength * (i - 1);
            const std::string_view slot = record.field_bytes({start + 1, horsedb::kSlotLength});
            // An empty slot ends this record's walk, so later slots are not read.
            if (slot.empty()) {
                break;
            }
            // The cuts below come in the order date, finish, field size, jockey, as SlotCursor
            // requires; reordering them would read the wrong bytes.
            SlotCursor cursor(slot);
            const SmallText date_text(cursor.cut(horsedb::slot_field::race_date));
            const TextView date = date_text.view();
            if (!dated_before(date, race.race_date, plain_day)) {
                continue;
            }
            const double finish =
                whole_field(SmallText(cursor.cut(horsedb::slot_field::finish_position)).view());
            const double size =
                whole_field(SmallText(cursor.cut(horsedb::slot_field::field_size)).view());
            if (finish <= 0 || size <= 0) {
                continue;
            }
            // A win counts 1, and the expected wins are 1 / field size, for example 0.0625 for a
            // field of 16.
            const Tally run{finish == 1 ? 1.0 : 0.0, 1.0 / size};
            const auto add = [&run](Tally& tally) {
                tally.wins += run.wins;
                tally.expected += run.expected;
            };
            // The jockey bytes are cut only after the date and place checks pass, and are compared
            // without being decoded.
            if (const auto jockey =
                    jockey_by_bytes.find(cursor.cut(horsedb::slot_field::jockey_short));
                jockey != jockey_by_bytes.end()) {
                add(*jockey->second);
            }
            if (trainer != history.trainers.end()) {
                add(trainer->second);
            }
            // Only a slot whose date matches a card runner's last-run date is decoded whole. Its
            // time joins a list only when its race key is one of the card's and the run has a
            // time.
            if (std::find(last_dates.begin(), last_dates.end(), date) != last_dates.end()) {
                const horsedb::RunSlot whole = record.slot(i);
                const auto times = history.last_600m.find(race_key(whole));
                if (times != history.last_600m.end() && last_600m_of(whole) > 0) {
                    times->second.push_back(last_600m_of(whole));
                }
            }
        }
    }
    return history;
}

std::vector<Features> race_features(const CardRace& race, const FileHistory& history) {
    const double day = numeric_value(race.race_date);
    // The first two characters of "YYMM.DD" give the two-digit year.
    const int race_year = static_cast<int>(numeric_value(base::left(race.race_date, 2)));
    // At least 1, so the draw share never divides by zero.
    const double field = std::max<double>(1.0, static_cast<double>(race.runners.size()));
    // fastest and slowest span only the runners with an estimate. timed records whether any runner
    // had one.
    double fastest = 0;
    double slowest = 0;
    bool timed = false;
    for (const CardRunner& runner : race.runners) {
        if (runner.estimated_tenths) {
            fastest =
                timed ? std::min(fastest, *runner.estimated_tenths) : *runner.estimated_tenths;
            slowest =
                timed ? std::max(slowest, *runner.estimated_tenths) : *runner.estimated_tenths;
            timed = true;
        }
    }

    std::vector<Features> rows;
    for (const CardRunner& runner : race.runners) {
        Features x{};
        const std::vector<horsedb::RunSlot> runs = runs_before(runner.record, day);
        x[jockey] = tally_strength(history.jockeys, runner.jockey);
        x[trainer] = tally_strength(history.trainers, runner.trainer);
        const double birth = numeric_value(runner.record.field(horsedb::header_field::birth_yy));
        // Adding 100 before the modulo handles the century wrap: race year 02 and birth year 98
        // give (2 - 98 + 100) % 100 = 4. The result is clamped to 2 to 10, and an unknown birth
        // year gives 4.
        x[age] = birth > 0 ? std::clamp<double>((race_year - static_cast<int>(birth) + 100) % 100,
                                                2.0, 10.0)
                           : 4.0;
        // Without a placed run the share of an average runner.
        double shares = 0;
        // Averages up to three placed runs, latest first; unplaced runs are skipped without using
        // up a place. Example: 3rd of 12 and 1st of 10 give (0.25 + 0.1) / 2 = 0.175.
        int placed_runs = 0;
        for (const horsedb::RunSlot& run : runs) {
            if (placed_runs == 3) {
                break;
            }
            if (placed(run)) {
                shares += value_of(run, horsedb::slot_field::finish_position) /
                          value_of(run, horsedb::slot_field::field_size);
                ++placed_runs;
            }
        }
        x[recent_finish] = placed_runs > 0 ? shares / placed_runs : 0.55;
        // A runner without a last run, or without the data for these two features, keeps the
        // middle value 0.5.
        x[early_position] = 0.5;
        x[last_600m] = 0.5;
        if (!runs.empty()) {
            const horsedb::RunSlot& last = runs.front();
            const double size = value_of(last, horsedb::slot_field::field_size);
            const double early = value_of(last, horsedb::slot_field::early_position);
            if (size > 0 && early > 0) {
                // The share is capped at 1.
                x[early_position] = std::min(early / size, 1.0);
            }
            if (const double mine = last_600m_of(last); mine > 0) {
                const auto found = history.last_600m.find(race_key(last));
                // A list with a single time gives no rank, so the runner keeps 0.5.
                if (found != history.last_600m.end() && found->second.size() > 1) {
                    const auto& times = found->second;
                    const double faster = static_cast<double>(std::count_if(
                        times.begin(), times.end(), [&](double t) { return t < mine; }));
                    // Example: times {350, 352, 355} with mine 352 give 1 faster time, so (1 +
                    // 0.5) / 3 = 0.5.
                    x[last_600m] = (faster + 0.5) / static_cast<double>(times.size());
                }
            }
            // Reads only the finish, so a win counts even when the field size is missing.
            x[last_run_won] = value_of(last, horsedb::slot_field::finish_position) == 1 ? 1 : 0;
            const Text grade = last.race_class();
            // Classes "A", "B" and "C" count as graded.
            x[graded_last_run] = grade == U"A" || grade == U"B" || grade == U"C" ? 1 : 0;
        }
        x[first_run] = runs.empty() ? 1 : 0;
        // A runner the program could not time is put a second behind its slowest.
        x[time_gap] = runner.estimated_tenths ? (*runner.estimated_tenths - fastest) / 10.0
                      : timed                 ? (slowest - fastest) / 10.0 + 1.0
                                              : 0.0;
        // An unknown weight is taken as 55 kg.
        x[weight_carried] = runner.weight_carried > 0 ? runner.weight_carried : 55.0;
        x[filly] = runner.sex_code == U"1" ? 1 : 0;
        // Example: horse 8 in a card of 16 gives 0.5; an unknown number also gives 0.5.
        x[draw] = runner.horse_number > 0 ? runner.horse_number / field : 0.5;
        rows.push_back(x);
    }
    return rows;
}

}  // namespace turvane::opinion
