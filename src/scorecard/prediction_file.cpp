/*
 * Writes and reads the per-day predictions and scores files. The *_text functions render records
 * as tab-separated lines under a comment header. The parse_* functions read them back through
 * small field parsers, and any field they refuse fails the whole file with the line's number.
 * record_prediction reads the day's file, replaces or appends one race and writes it all back, and
 * write_text makes the folder first and writes atomically. read_all_scores gathers every .scores
 * file in the folder and sorts the races.
 */
#include "scorecard/prediction_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <tuple>

#include "base/cp932.hpp"
#include "base/path_text.hpp"
#include "base/text_file.hpp"

namespace turvane::scorecard {

namespace {

using base::Failure;

// Splits at every tab, so empty fields survive: "a\t\tb" gives {"a", "", "b"}. A line without tabs
// gives one field, so f[0] always exists.
std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // When no tab is left, npos as the length takes the rest of the line.
        fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

// Only ASCII digits are allowed, at most nine of them, so stoi stays within int: "007" gives 7,
// while "", "-1" and "1e3" are refused.
std::optional<int> whole_number(const std::string& text) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(text);
}

std::optional<bool> flag(const std::string& text) {
    if (text == "1" || text == "0") {
        return text == "1";
    }
    return std::nullopt;
}

// The outer empty optional means unreadable text; an inner empty value means "-", a race without a
// correlation. The text must parse fully and lie in -1..1.
std::optional<std::optional<double>> correlation_of(const std::string& text) {
    if (text == "-") {
        return std::optional<double>();
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != 0 || value < -1.0 || value > 1.0) {
        return std::nullopt;
    }
    return std::optional<double>(value);
}

// The reverse of correlation_of: "-" for none, otherwise six decimals.
std::string correlation_text(const std::optional<double>& value) {
    if (!value) {
        return "-";
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6f", *value);
    return buffer;
}

std::string number_text(double value, const char* format) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The whole text must parse, and infinities and NaN are refused.
std::optional<double> number_of(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != 0 || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// "-" stands for an empty list; otherwise each comma-separated piece must be a number or the whole
// list fails: "3,5" gives {3, 5}, while "" and "3," give nothing.
std::optional<std::vector<double>> numbers_of(const std::string& text) {
    std::vector<double> values;
    if (text == "-") {
        return values;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const auto value =
            number_of(text.substr(start, comma == std::string::npos ? comma : comma - start));
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
        if (comma == std::string::npos) {
            return values;
        }
        start = comma + 1;
    }
}

std::string numbers_text(const std::vector<double>& values, const char* format) {
    std::string text;
    for (const double value : values) {
        text += (text.empty() ? "" : ",") + number_text(value, format);
    }
    // An empty list is written as "-", which numbers_of reads back as empty.
    return text.empty() ? "-" : text;
}

std::string join(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) {
        line += (line.empty() ? "" : "\t") + field;
    }
    // Each joined record ends with its own newline.
    return line + "\n";
}

std::string utf8(TextView text) {
    return base::to_utf8(text);
}

Failure bad_line(const char* file, std::size_t line) {
    return Failure{base::from_utf8(std::string(file) + " line " + std::to_string(line) +
                                   " is not a line of its layout")};
}

constexpr char kPredictionsHeader[] =
    "# Turvane predictions: race, then its runners in predicted order\n";
constexpr char kScoresHeader[] =
    "# Turvane scores: top pick won, winner in top 3, rank correlation; program, then "
    "favourite, then second opinion with the winner's log chance and the winners\n";

base::Outcome write_text(const std::filesystem::path& path, const std::string& text) {
    std::error_code error;
    // create_directories reports no error for a folder that already exists.
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        return Failure{U"cannot make the folder " +
                       base::from_utf8(base::utf8_of(path.parent_path()))};
    }
    return base::write_bytes_atomic(path, text);
}

}  // namespace

std::filesystem::path predictions_folder(const base::DataFolder& data) {
    return data.directory() / "predictions";
}

std::filesystem::path predictions_path(const base::DataFolder& data, TextView day) {
    return predictions_folder(data) / (utf8(day) + ".predictions");
}

std::filesystem::path scores_path(const base::DataFolder& data, TextView day) {
    return predictions_folder(data) / (utf8(day) + ".scores");
}

Text day_of_race_date(TextView yymm_dd) {
    // mid counts from 1: "2507.05" takes "2507" and "05", giving "250705".
    return base::mid(yymm_dd, 1, 4) + base::mid(yymm_dd, 6, 2);
}

Text day_of_result_date(TextView yyyymmdd) {
    // "20250705" drops the century and gives "250705".
    return base::mid(yyyymmdd, 3, 6);
}

std::string predictions_text(const std::vector<RacePrediction>& races) {
    std::string text = kPredictionsHeader;
    for (const RacePrediction& r : races) {
        text += join({"race", utf8(r.date), utf8(r.course), std::to_string(r.race_no),
                      utf8(r.surface), utf8(r.distance), utf8(r.race_class), utf8(r.going),
                      utf8(r.front), utf8(r.closer)});
        for (const PredictedRunner& runner : r.runners) {
            std::vector<std::string> fields{
                "runner",          std::to_string(runner.rank), std::to_string(runner.horse_number),
                utf8(runner.name), utf8(runner.time_text),      runner.has_estimate ? "1" : "0"};
            // The three opinion fields are added only for a ranked runner, which makes the 9-field
            // form that parse_predictions accepts beside the 6-field one.
            if (runner.opinion_rank > 0) {
                fields.push_back(std::to_string(runner.opinion_rank));
                fields.push_back(number_text(runner.win_chance, "%.6f"));
                fields.push_back(numbers_text(runner.features, "%.6g"));
            }
            text += join(fields);
        }
    }
    return text;
}

std::string scores_text(const std::vector<RaceScore>& scores) {
    std::string text = kScoresHeader;
    for (const RaceScore& s : scores) {
        // These 14 fields are the older layout; with the five below, this function always writes
        // 19.
        std::vector<std::string> fields{"score",
                                        utf8(s.date),
                                        utf8(s.course),
                                        std::to_string(s.race_no),
                                        utf8(s.surface),
                                        utf8(s.distance),
                                        utf8(s.race_class),
                                        std::to_string(s.field_size),
                                        s.program.top_pick_won ? "1" : "0",
                                        s.program.winner_in_top3 ? "1" : "0",
                                        correlation_text(s.program.correlation),
                                        s.favourite.top_pick_won ? "1" : "0",
                                        s.favourite.winner_in_top3 ? "1" : "0",
                                        correlation_text(s.favourite.correlation)};
        if (s.opinion) {
            fields.push_back(s.opinion->top_pick_won ? "1" : "0");
            fields.push_back(s.opinion->winner_in_top3 ? "1" : "0");
            fields.push_back(correlation_text(s.opinion->correlation));
        } else {
            // Three dashes for a race without an opinion keep the line at 19 fields.
            fields.insert(fields.end(), {"-", "-", "-"});
        }
        fields.push_back(s.opinion_log_chance ? number_text(*s.opinion_log_chance, "%.6f") : "-");
        // Winners are widened to double to reuse numbers_text, and "%.0f" writes 3 as "3"; no
        // winners gives "-".
        fields.push_back(numbers_text({s.winners.begin(), s.winners.end()}, "%.0f"));
        text += join(fields);
    }
    return text;
}

base::Result<std::vector<RacePrediction>> parse_predictions(std::string_view text) {
    std::vector<RacePrediction> races;
    std::size_t number = 0;
    for (const std::string& line : base::split_lines(text)) {
        ++number;
        // Comment and empty lines are skipped but still counted, so the reported number is the
        // line's place in the file.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::vector<std::string> f = fields_of(line);
        if (f[0] == "race" && f.size() == 10) {
            const auto race_no = whole_number(f[3]);
            if (!race_no) {
                return bad_line("predictions", number);
            }
            RacePrediction race;
            race.date = base::from_utf8(f[1]);
            race.course = base::from_utf8(f[2]);
            race.race_no = *race_no;
            race.surface = base::from_utf8(f[4]);
            race.distance = base::from_utf8(f[5]);
            race.race_class = base::from_utf8(f[6]);
            race.going = base::from_utf8(f[7]);
            race.front = base::from_utf8(f[8]);
            race.closer = base::from_utf8(f[9]);
            races.push_back(std::move(race));
        } else if (f[0] == "runner" && (f.size() == 6 || f.size() == 9) && !races.empty()) {
            const auto rank = whole_number(f[1]);
            const auto horse_number = whole_number(f[2]);
            const auto estimate = flag(f[5]);
            if (!rank || !horse_number || !estimate) {
                return bad_line("predictions", number);
            }
            PredictedRunner runner{
                *rank, *horse_number, base::from_utf8(f[3]), base::from_utf8(f[4]), *estimate, 0, 0,
                {}};
            if (f.size() == 9) {
                const auto opinion_rank = whole_number(f[6]);
                const auto chance = number_of(f[7]);
                auto features = numbers_of(f[8]);
                // Rank 0 is refused because it means "no opinion", and the chance must lie in
                // 0..1; features may be "-", which gives an empty list.
                if (!opinion_rank || *opinion_rank == 0 || !chance || *chance < 0 || *chance > 1 ||
                    !features) {
                    return bad_line("predictions", number);
                }
                runner.opinion_rank = *opinion_rank;
                runner.win_chance = *chance;
                runner.features = std::move(*features);
            }
            races.back().runners.push_back(std::move(runner));
        } else {
            return bad_line("predictions", number);
        }
    }
    return races;
}

base::Result<std::vector<RaceScore>> parse_scores(std::string_view text) {
    std::vector<RaceScore> scores;
    std::size_t number = 0;
    for (const std::string& line : base::split_lines(text)) {
        ++number;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::vector<std::string> f = fields_of(line);
        // A score line has 14 fields in the older form or 19 with the opinion part.
        if (f[0] != "score" || (f.size() != 14 && f.size() != 19)) {
            return bad_line("scores", number);
        }
        const auto race_no = whole_number(f[3]);
        const auto field_size = whole_number(f[7]);
        const auto won = flag(f[8]);
        const auto top3 = flag(f[9]);
        const auto rho = correlation_of(f[10]);
        const auto favourite_won = flag(f[11]);
        const auto favourite_top3 = flag(f[12]);
        const auto favourite_rho = correlation_of(f[13]);
        if (!race_no || !field_size || !won || !top3 || !rho || !favourite_won || !favourite_top3 ||
            !favourite_rho) {
            return bad_line("scores", number);
        }
        scores.push_back(RaceScore{base::from_utf8(f[1]),
                                   base::from_utf8(f[2]),
                                   *race_no,
                                   base::from_utf8(f[4]),
                                   base::from_utf8(f[5]),
                                   base::from_utf8(f[6]),
                                   *field_size,
                                   {*won, *top3, *rho},
                                   {*favourite_won, *favourite_top3, *favourite_rho},
                                   std::nullopt,
                                   std::nullopt,
                                   {}});
        if (f.size() == 19) {
            RaceScore& score = scores.back();
            // Three dashes mean no opinion; if any of the three is not a dash, all three must
            // parse, so a lone "-" in a flag fails the line.
            if (f[14] != "-" || f[15] != "-" || f[16] != "-") {
                const auto opinion_won = flag(f[14]);
                const auto opinion_top3 = flag(f[15]);
                const auto opinion_rho = correlation_of(f[16]);
                if (!opinion_won || !opinion_top3 || !opinion_rho) {
                    return bad_line("scores", number);
                }
                score.opinion = OrderScore{*opinion_won, *opinion_top3, *opinion_rho};
            }
            if (f[17] != "-") {
                score.opinion_log_chance = number_of(f[17]);
                // The log of a chance of at most 1 is never above 0, for example ln 0.25 ≈ -1.386,
                // so a positive value fails the line.
                if (!score.opinion_log_chance || *score.opinion_log_chance > 0) {
                    return bad_line("scores", number);
                }
            }
            const auto winners = numbers_of(f[18]);
            if (!winners) {
                return bad_line("scores", number);
            }
            for (const double winner : *winners) {
                // Winners must be whole numbers from 1 to 99: "3.5" and "0" fail, and "3,5"
                // records a dead heat.
                if (winner < 1 || winner > 99 || winner != static_cast<int>(winner)) {
                    return bad_line("scores", number);
                }
                score.winners.push_back(static_cast<int>(winner));
            }
        }
    }
    return scores;
}

base::Result<std::vector<RacePrediction>> read_predictions(const base::DataFolder& data,
                                                           TextView day) {
    const std::filesystem::path path = predictions_path(data, day);
    std::error_code error;
    // A missing file, or an error while checking for it, gives an empty day rather than a failure.
    if (!std::filesystem::exists(path, error)) {
        return std::vector<RacePrediction>{};
    }
    const auto bytes = base::read_bytes(path);
    if (!bytes) {
        return Failure{U"cannot read " + base::from_utf8(base::utf8_of(path))};
    }
    auto races = parse_predictions(*bytes);
    if (!races) {
        // The parser's message gets the file name in front of it.
        return Failure{base::from_utf8(base::utf8_of(path.filename())) + U": " + races.message()};
    }
    return races;
}

base::Outcome record_prediction(const base::DataFolder& data, const RacePrediction& race) {
    const Text day = day_of_race_date(race.date);
    auto races = read_predictions(data, day);
    // A day file that cannot be read stops the call before anything is written, so its contents
    // are not replaced.
    if (!races) {
        return Failure{races.message()};
    }
    // A race is identified by course and race number alone, since the date already chose the day's
    // file.
    const auto same = std::find_if(races->begin(), races->end(), [&](const RacePrediction& r) {
        return r.course == race.course && r.race_no == race.race_no;
    });
    if (same != races->end()) {
        *same = race;
    } else {
        races->push_back(race);
    }
    return write_text(predictions_path(data, day), predictions_text(*races));
}

base::Outcome write_scores(const base::DataFolder& data, TextView day,
                           const std::vector<RaceScore>& scores) {
    return write_text(scores_path(data, day), scores_text(scores));
}

base::Result<std::vector<RaceScore>> read_all_scores(const base::DataFolder& data) {
    std::vector<RaceScore> all;
    std::error_code error;
    const std::filesystem::path folder = predictions_folder(data);
    // A folder that does not exist gives no scores rather than a failure.
    if (!std::filesystem::is_directory(folder, error)) {
        return all;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".scores") {
            continue;
        }
        const auto bytes = base::read_bytes(entry.path());
        // Files come in directory order, and one unreadable or malformed file fails the whole
        // gathering.
        if (!bytes) {
            return Failure{U"cannot read " + base::from_utf8(base::utf8_of(entry.path()))};
        }
        auto scores = parse_scores(*bytes);
        if (!scores) {
            return Failure{base::from_utf8(base::utf8_of(entry.path().filename())) + U": " +
                           scores.message()};
        }
        all.insert(all.end(), scores->begin(), scores->end());
    }
    // "YYYYMMDD" text sorts in date order; std::sort is not stable, so races with equal keys keep
    // no particular order.
    std::sort(all.begin(), all.end(), [](const RaceScore& a, const RaceScore& b) {
        return std::tie(a.date, a.course, a.race_no) < std::tie(b.date, b.course, b.race_no);
    });
    return all;
}

}  // namespace turvane::scorecard
