/*
 * Reads, writes and applies the second opinion's coefficients: per feature a mean, a spread, a
 * weight and a standard error, together with a source text and a race count. coefficients_text
 * writes the tab-separated layout that parse_coefficients reads back, where '#' lines are
 * comments. The built-in defaults are parsed once from compiled-in text. folder_coefficients falls
 * back on them only when the data folder has no file, and keep_coefficients writes a new file
 * through a folder commit.
 */
#include "opinion/coefficients.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "base/cp932.hpp"
#include "base/folder_commit.hpp"
#include "base/text_file.hpp"

namespace turvane::opinion {

namespace {

// The default text is compiled in, so the defaults need no file.
constexpr char kDefaultsText[] =
#include "opinion/default_coefficients.inc"
    ;

base::Failure bad(int line) {
    return base::Failure{base::from_utf8("second_opinion.coefficients line " +
                                         std::to_string(line) + " is not a line of its layout")};
}

bool number(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // strtod gives 0 for an empty field and leaves end at its start, so the empty check is needed.
    // Trailing characters such as "1.5x", and infinities and NaN, are refused.
    return !text.empty() && *end == 0 && std::isfinite(value);
}

}  // namespace

const Coefficients& default_coefficients() {
    // Parsed on first use only. A text that fails to parse gives a default-constructed
    // Coefficients.
    static const Coefficients defaults = [] {
        auto parsed = parse_coefficients(kDefaultsText);
        return parsed ? *parsed : Coefficients{};
    }();
    return defaults;
}

Vector standardised(const Features& raw, const Coefficients& c) {
    Vector z(kFeatureCount);
    for (std::size_t f = 0; f < raw.size(); ++f) {
        // A z-score: raw 12, mean 10 and spread 4 give 0.5. A spread of 0 or less divides by 1
        // instead.
        z[f] = (raw[f] - c.mean[f]) / (c.spread[f] > 0 ? c.spread[f] : 1.0);
    }
    return z;
}

std::string coefficients_text(const Coefficients& c) {
    std::string text =
        "# Turvane second opinion: feature, mean, spread, weight per spread, standard error\n";
    text += "source\t" + c.source + "\n";
    text += "races\t" + std::to_string(c.races) + "\n";
    for (int f = 0; f < kFeatureCount; ++f) {
        const auto i = static_cast<std::size_t>(f);
        char buffer[160];
        // One line per feature with the six tab-separated fields that parse_coefficients expects,
        // in feature order.
        std::snprintf(buffer, sizeof buffer, "feature\t%s\t%.6g\t%.6g\t%.6f\t%.6f\n",
                      std::string(feature_name(f)).c_str(), c.mean[i], c.spread[i], c.weight[i],
                      c.standard_error[i]);
        text += buffer;
    }
    return text;
}

base::Result<Coefficients> parse_coefficients(std::string_view text) {
    Coefficients c;
    std::array<bool, kFeatureCount> seen{};
    int number_of_line = 0;
    for (const std::string& line : base::split_lines(text)) {
        // Blank and comment lines are counted too, so an error names the file's own line, counting
        // from 1.
        ++number_of_line;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, '\t');) {
            f.push_back(field);
        }
        if (f.size() == 2 && f[0] == "source") {
            c.source = f[1];
        } else if (f.size() == 2 && f[0] == "races") {
            double races = 0;
            // The count must be a non-negative finite number, and the cast drops any fraction:
            // 12.7 becomes 12.
            if (!number(f[1], races) || races < 0) {
                return bad(number_of_line);
            }
            c.races = static_cast<int>(races);
        } else if (f.size() == 6 && f[0] == "feature") {
            const auto feature = feature_named(f[1]);
            std::array<double, 4> values{};
            for (std::size_t i = 0; i < 4; ++i) {
                if (!number(f[2 + i], values[i])) {
                    return bad(number_of_line);
                }
            }
            // An unknown feature name or a spread of 0 or less is refused. Weight and standard
            // error may be any finite value.
            if (!feature || values[1] <= 0) {
                return bad(number_of_line);
            }
            const auto i = static_cast<std::size_t>(*feature);
            c.mean[i] = values[0];
            c.spread[i] = values[1];
            c.weight[i] = values[2];
            c.standard_error[i] = values[3];
            // A later line for the same feature overwrites the earlier values.
            seen[i] = true;
        } else {
            // Any other line fails the whole parse, including source or races with the wrong
            // number of fields.
            return bad(number_of_line);
        }
    }
    for (int f = 0; f < kFeatureCount; ++f) {
        // Every feature must appear at least once, or the parse fails.
        if (!seen[static_cast<std::size_t>(f)]) {
            return base::Failure{base::from_utf8("second_opinion.coefficients has no feature " +
                                                 std::string(feature_name(f)))};
        }
    }
    return c;
}

base::Result<Coefficients> folder_coefficients(const base::DataFolder& data) {
    if (!data.exists(kCoefficientsFileName)) {
        // A missing file is not an error. The built-in defaults stand in for it.
        return default_coefficients();
    }
    const auto bytes = base::read_bytes(data.path_of(kCoefficientsFileName));
    if (!bytes) {
        return base::Failure{U"cannot read second_opinion.coefficients"};
    }
    // A file that is present but does not parse is refused rather than replaced by the defaults.
    return parse_coefficients(*bytes);
}

base::Outcome keep_coefficients(const base::DataFolder& data, const Coefficients& c) {
    base::FolderCommit commit(data.directory());
    (void)commit.stage(data.path_of(kCoefficientsFileName), coefficients_text(c));
    return commit.commit();
}

}  // namespace turvane::opinion
