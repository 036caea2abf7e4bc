// The coefficients of the second opinion: for each feature the mean and spread that standardise
// it and the weight of the standardised value, with its standard error. The program ships
// defaults fitted on a season of real races; `turvane-cli second-opinion fit` fits the user's own
// into the data folder's coefficients file, which then serves in their place.
//
// The file is Turvane's own UTF-8 text with LF line ends, a "#" line a comment:
//   source  <words>
//   races   <number fitted on>
//   feature <name>  <mean>  <spread>  <weight>  <standard error>     (one line per feature)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/data_folder.hpp"
#include "base/result.hpp"
#include "opinion/conditional_logit.hpp"
#include "opinion/runner_features.hpp"

namespace turvane::opinion {

inline constexpr char kCoefficientsFileName[] = "second_opinion.coefficients";

struct Coefficients {
    Features mean{};
    Features spread{};  // 1 where the feature did not vary
    Features weight{};
    Features standard_error{};
    int races = 0;
    std::string source;  // "defaults", "fitted on ..."
};

// The shipped defaults.
const Coefficients& default_coefficients();

// (x - mean) / spread, feature by feature.
Vector standardised(const Features& raw, const Coefficients& c);

std::string coefficients_text(const Coefficients& c);
// Refused at a line the layout does not hold, or when a feature is missing.
base::Result<Coefficients> parse_coefficients(std::string_view text);

// The folder's coefficients when it has a file, else the defaults; a file that cannot be read is
// refused, so a damaged file is never silently replaced by the defaults.
base::Result<Coefficients> folder_coefficients(const base::DataFolder& data);

// Replaces the folder's coefficients file through a folder commit, so that the history keeps the
// file it replaced (the caller names the operation) and an undo takes the fit back.
base::Outcome keep_coefficients(const base::DataFolder& data, const Coefficients& c);

}  // namespace turvane::opinion
