/*
 * Sums scored races into groups and prints them as a column-aligned table; also computes rolling
 * shares. scorecard always puts "all" first, then sorts races into a std::map keyed by group_name,
 * so the other groups follow in name order. summarise gives each order Wilson intervals for its
 * shares, a t interval for its mean correlation, and random-pick baselines. scorecard_text pads
 * its cells to widths counted in CP932 columns.
 */
#include "scorecard/scorecard.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "base/cp932.hpp"

namespace turvane::scorecard {

namespace {

// The 97.5 % quantile of the standard normal distribution, used for two-sided 95 % intervals.
constexpr double kZ975 = 1.959963984540054;

std::string fixed(double value, int decimals) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// A share of 0.4567 prints as "45.7%".
std::string percent(double share) {
    return fixed(100.0 * share, 1) + "%";
}

// The text padded with blanks to `width` columns; a kanji or kana takes two, as on the screen.
std::string cell(std::string text, std::size_t width) {
    // Width is counted after conversion to CP932, where two-byte characters take two columns. Text
    // already wider than width is kept whole.
    const auto shown = static_cast<std::size_t>(base::cp932_width(base::from_utf8(text)));
    if (shown < width) {
        text.append(width - shown, ' ');
    }
    return text;
}

// The words of the table: the command line's English, or the desktop's Japanese.
struct TableWords {
    const char* program;
    const char* favourite;
    const char* opinion;
    const char* random;
    const char* top_pick_won;
    const char* winner_in_top3;
    const char* correlation;
    const char* winner_log_chance;
};

constexpr TableWords kEnglish{"program",          "favourite",        "second opinion",
                              "random",           "top pick won",     "winner in top 3",
                              "rank correlation", "winner log chance"};
constexpr TableWords kJapanese{"予想",          "1番人気",       "第二の見解", "無作為",
                               "予想1位の勝率", "勝ち馬が3位内", "順位相関",   "勝ち馬の対数勝率"};

// A group's heading: "all: 24 races" or "全体: 24レース".
std::string heading(const ScorecardGroup& g, TableLanguage language) {
    // English adds the plural. Japanese translates the fixed group names, and course, class and
    // month names pass through unchanged.
    if (language == TableLanguage::english) {
        return g.name + ": " + std::to_string(g.races) + (g.races == 1 ? " race" : " races");
    }
    std::string name = g.name;
    if (name == "all") {
        name = "全体";
    } else if (name == "turf") {
        name = "芝";
    } else if (name == "dirt") {
        name = "ダート";
    } else if (name.ends_with(" runners")) {
        // "13-15 runners" loses its last 8 characters, " runners", and becomes "13-15頭".
        name = name.substr(0, name.size() - 8) + "頭";
    }
    return name + ": " + std::to_string(g.races) + "レース";
}

std::string share_cell(const ShareFigure& f) {
    // A group with no races shows a dash rather than 0 %.
    if (f.count == 0) {
        return "-";
    }
    return percent(f.share) + " [" + fixed(100.0 * f.low, 1) + ", " + fixed(100.0 * f.high, 1) +
           "]";
}

std::string mean_cell(const MeanFigure& f) {
    if (f.count == 0) {
        return "-";
    }
    std::string text = fixed(f.mean, 3);
    // The interval is shown only when mean_figure produced one, which needs two or more values.
    if (f.low && f.high) {
        text += " [" + fixed(*f.low, 3) + ", " + fixed(*f.high, 3) + "]";
    }
    return text;
}

std::string group_name(const RaceScore& s, Grouping grouping) {
    switch (grouping) {
        case Grouping::none:
            return "all";
        case Grouping::course:
            return base::to_utf8(s.course);
        case Grouping::surface:
            // The surface code "/" is shown as dirt and "*" as turf; any other code is shown as it
            // is.
            return s.surface == U"/"   ? "dirt"
                   : s.surface == U"*" ? "turf"
                                       : base::to_utf8(s.surface);
        case Grouping::race_class:
            return base::to_utf8(base::trim(s.race_class));
        case Grouping::month:
            // A YYYYMMDD date becomes "YYYY-MM".
            return base::to_utf8(s.date.substr(0, 4)) + "-" + base::to_utf8(s.date.substr(4, 2));
        case Grouping::field_size:
            // The bands are zero-padded so that the map orders them by size; a field of 10 falls
            // in "09-12 runners".
            return s.field_size <= 8    ? "01-08 runners"
                   : s.field_size <= 12 ? "09-12 runners"
                   : s.field_size <= 15 ? "13-15 runners"
                                        : "16-18 runners";
    }
    return "all";
}

// Degrees of freedom 1 to 30; beyond, the Cornish-Fisher expansion around the normal quantile
// is good to four decimals.
constexpr double kT975[] = {12.7062, 4.3027, 3.1824, 2.7764, 2.5706, 2.4469, 2.3646, 2.3060,
                            2.2622,  2.2281, 2.2010, 2.1788, 2.1604, 2.1448, 2.1314, 2.1199,
                            2.1098,  2.1009, 2.0930, 2.0860, 2.0796, 2.0739, 2.0687, 2.0639,
                            2.0595,  2.0555, 2.0518, 2.0484, 2.0452, 2.0423};

}  // namespace

// Any other word, "none" included, gives nullopt.
std::optional<Grouping> grouping_named(std::string_view word) {
    if (word == "course")
        return Grouping::course;
    if (word == "surface")
        return Grouping::surface;
    if (word == "class")
        return Grouping::race_class;
    if (word == "month")
        return Grouping::month;
    if (word == "field-size")
        return Grouping::field_size;
    return std::nullopt;
}

// Example: 5 hits in 10 give p 0.5 and centre 0.5, with a half-width of about 0.2634. That makes
// the interval [23.7, 76.3] per cent.
ShareFigure share_figure(int hits, int count) {
    ShareFigure f;
    f.hits = hits;
    f.count = count;
    if (count == 0) {
        return f;
    }
    const double n = count;
    const double p = hits / n;
    const double z2 = kZ975 * kZ975;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ975 / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    f.share = p;
    // The clamps keep rounding from pushing the bounds outside 0 to 1.
    f.low = std::max(0.0, centre - half);
    f.high = std::min(1.0, centre + half);
    return f;
}

// df 1 to 30 is read from the table, and df 0 or below reads the df 1 entry. Larger df uses the
// Cornish-Fisher series in 1/df.
double t_quantile_975(int df) {
    if (df <= 30) {
        return kT975[std::max(df, 1) - 1];
    }
    const double z = kZ975;
    const double v = df;
    const double z3 = z * z * z;
    const double z5 = z3 * z * z;
    const double z7 = z5 * z * z;
    return z + (z3 + z) / (4 * v) + (5 * z5 + 16 * z3 + 3 * z) / (96 * v * v) +
           (3 * z7 + 19 * z5 + 17 * z3 - 15 * z) / (384 * v * v * v);
}

// The interval uses the sample standard deviation s (divided by n−1), with half-width t·s/√n. For
// {0.2, 0.4}: mean 0.3, s 0.1414, t 12.7062, so the interval is [-0.971, 1.571].
MeanFigure mean_figure(const std::vector<double>& values) {
    MeanFigure f;
    f.count = static_cast<int>(values.size());
    if (values.empty()) {
        return f;
    }
    double sum = 0;
    for (double v : values) {
        sum += v;
    }
    f.mean = sum / f.count;
    if (f.count >= 2) {
        double squares = 0;
        for (double v : values) {
            squares += (v - f.mean) * (v - f.mean);
        }
        const double half = t_quantile_975(f.count - 1) * std::sqrt(squares / (f.count - 1)) /
                            std::sqrt(static_cast<double>(f.count));
        f.low = f.mean - half;
        f.high = f.mean + half;
    }
    return f;
}

// figures takes an accessor that returns a pointer to a race's OrderScore. A nullptr skips that
// race, so a share's count covers only the races that have the order.
ScorecardGroup summarise(std::string name, const std::vector<RaceScore>& scores) {
    ScorecardGroup g;
    g.name = std::move(name);
    g.races = static_cast<int>(scores.size());
    const auto figures = [&](auto order) {
        int won = 0;
        int top3 = 0;
        int races = 0;
        std::vector<double> correlations;
        for (const RaceScore& s : scores) {
            const OrderScore* scored = order(s);
            if (scored == nullptr) {
                continue;
            }
            const OrderScore& o = *scored;
            ++races;
            won += o.top_pick_won ? 1 : 0;
            top3 += o.winner_in_top3 ? 1 : 0;
            if (o.correlation) {
                correlations.push_back(*o.correlation);
            }
        }
        // A correlation lies between -1 and 1, and so does any interval of their mean.
        MeanFigure correlation = mean_figure(correlations);
        // Clamping turns an interval such as [-0.971, 1.571] into [-0.971, 1].
        if (correlation.low && correlation.high) {
            correlation.low = std::max(*correlation.low, -1.0);
            correlation.high = std::min(*correlation.high, 1.0);
        }
        return OrderFigures{share_figure(won, races), share_figure(top3, races), correlation};
    };
    g.program = figures([](const RaceScore& s) { return &s.program; });
    g.favourite = figures([](const RaceScore& s) { return &s.favourite; });
    const auto opinion = [](const RaceScore& s) { return s.opinion ? &*s.opinion : nullptr; };
    // The accessor's pointer converts to bool. If no race has an opinion, g.opinion stays empty
    // and the table leaves out its column.
    if (std::any_of(scores.begin(), scores.end(), opinion)) {
        g.opinion = figures(opinion);
        std::vector<double> logs;
        for (const RaceScore& s : scores) {
            // The opinion's log chance and the random baseline use the same races. A field of 12
            // adds −log 12 ≈ −2.485 to the baseline.
            if (s.opinion && s.opinion_log_chance) {
                logs.push_back(*s.opinion_log_chance);
                g.random_log_chance -= std::log(std::max(s.field_size, 1));
            }
        }
        g.opinion_log_chance = mean_figure(logs);
        if (!logs.empty()) {
            g.random_log_chance /= static_cast<double>(logs.size());
        }
    }
    // The random shares cover every race in the group, whether or not it has an opinion. A field
    // of 2 gives 0.5 to win and 1 for the top three.
    for (const RaceScore& s : scores) {
        const double field = std::max(s.field_size, 1);
        g.random_win += 1.0 / field;
        g.random_top3 += std::min(3.0, field) / field;
    }
    if (g.races > 0) {
        g.random_win /= g.races;
        g.random_top3 /= g.races;
    }
    return g;
}

std::vector<RaceScore> races_between(const std::vector<RaceScore>& scores,
                                     const std::optional<Text>& from,
                                     const std::optional<Text>& to) {
    std::vector<RaceScore> kept;
    for (const RaceScore& s : scores) {
        // Comparing the strings orders dates correctly only because YYYYMMDD has a fixed width; an
        // empty optional leaves that end open.
        if ((!from || s.date >= *from) && (!to || s.date <= *to)) {
            kept.push_back(s);
        }
    }
    return kept;
}

std::vector<ScorecardGroup> scorecard(const std::vector<RaceScore>& scores, Grouping grouping) {
    // "all" is always present, even with no grouping or no races.
    std::vector<ScorecardGroup> groups{summarise("all", scores)};
    if (grouping == Grouping::none) {
        return groups;
    }
    std::map<std::string, std::vector<RaceScore>> by_group;
    for (const RaceScore& s : scores) {
        by_group[group_name(s, grouping)].push_back(s);
    }
    for (const auto& [name, members] : by_group) {
        groups.push_back(summarise(name, members));
    }
    return groups;
}

std::string scorecard_text(const std::vector<ScorecardGroup>& groups, TableLanguage language) {
    const TableWords& w = language == TableLanguage::english ? kEnglish : kJapanese;
    std::string text;
    for (const ScorecardGroup& g : groups) {
        text += heading(g, language) + "\n";
        // An empty group prints its heading only.
        if (g.races == 0) {
            continue;
        }
        // The second opinion's column only where it was recorded, so that a scorecard of
        // earlier races reads as it did.
        const auto third = [&](auto cell_of, auto member) {
            return g.opinion ? cell(cell_of((*g.opinion).*member), 26) : std::string();
        };
        text += "  " + cell("", 18) + cell(w.program, 26) + cell(w.favourite, 26) +
                (g.opinion ? cell(w.opinion, 26) : "") + w.random + "\n";
        text += "  " + cell(w.top_pick_won, 18) + cell(share_cell(g.program.top_pick_won), 26) +
                cell(share_cell(g.favourite.top_pick_won), 26) +
                third(share_cell, &OrderFigures::top_pick_won) + percent(g.random_win) + "\n";
        text += "  " + cell(w.winner_in_top3, 18) + cell(share_cell(g.program.winner_in_top3), 26) +
                cell(share_cell(g.favourite.winner_in_top3), 26) +
                third(share_cell, &OrderFigures::winner_in_top3) + percent(g.random_top3) + "\n";
        // A random order's expected correlation is printed as the fixed value 0.000.
        text += "  " + cell(w.correlation, 18) + cell(mean_cell(g.program.correlation), 26) +
                cell(mean_cell(g.favourite.correlation), 26) +
                third(mean_cell, &OrderFigures::correlation) + "0.000\n";
        if (g.opinion) {
            // The blank 52-column cell stands for the program and favourite columns, which have no
            // log chance.
            text += "  " + cell(w.winner_log_chance, 18) + cell("", 52) +
                    cell(mean_cell(g.opinion_log_chance), 26) + fixed(g.random_log_chance, 3) +
                    "\n";
        }
    }
    return text;
}

// The scores must be in date order. A window of 0 or below acts as 1. Each step adds the new race
// and subtracts the one that left, so at race 150 of a 100-race window the sums cover races 51 to
// 150.
std::vector<RollingPoint> rolling_shares(const std::vector<RaceScore>& scores, int window) {
    std::vector<RollingPoint> points;
    const std::size_t w = static_cast<std::size_t>(std::max(window, 1));
    int sums[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const auto add = [&](const RaceScore& s, int sign) {
            sums[0] += sign * (s.program.top_pick_won ? 1 : 0);
            sums[1] += sign * (s.program.winner_in_top3 ? 1 : 0);
            sums[2] += sign * (s.favourite.top_pick_won ? 1 : 0);
            sums[3] += sign * (s.favourite.winner_in_top3 ? 1 : 0);
        };
        add(scores[i], 1);
        if (i >= w) {
            add(scores[i - w], -1);
        }
        const double n = static_cast<double>(std::min(i + 1, w));
        points.push_back(RollingPoint{scores[i].date, 100.0 * sums[0] / n, 100.0 * sums[1] / n,
                                      100.0 * sums[2] / n, 100.0 * sums[3] / n});
    }
    return points;
}

}  // namespace turvane::scorecard
