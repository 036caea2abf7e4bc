/*
 * Turns the --today and --data options into the clock and the data folder a command uses. When
 * either option is unusable it writes a one-line reason to err and returns nothing.
 * chosen_clock_and_folder asks for the clock first, so a bad --today is reported and the folder is
 * never looked at.
 */
#include "cli/data_option.hpp"

#include <filesystem>

namespace turvane::cli {

std::optional<base::DataFolder> chosen_data_folder(const std::optional<std::string>& data_option,
                                                   std::ostream& err) {
    const std::filesystem::path directory = base::DataFolder::choose(data_option);
    // Only a --data that was given and is not empty is checked; a folder that DataFolder::choose
    // picks otherwise is returned as it is.
    if (data_option && !data_option->empty()) {
        std::error_code ec;
        if (!std::filesystem::exists(directory, ec)) {
            err << "turvane-cli: the data folder " << *data_option
                << " does not exist (--data names the folder that holds UDATA.BAS, CD01.BAS, "
                   "...)\n";
            return std::nullopt;
        }
        if (!std::filesystem::is_directory(directory, ec)) {
            err << "turvane-cli: " << *data_option
                << " is not a folder (--data names the data folder)\n";
            return std::nullopt;
        }
    }
    return base::DataFolder(directory);
}

std::optional<std::unique_ptr<base::Clock>> chosen_clock(const Arguments& arguments,
                                                         std::ostream& err) {
    const auto today = arguments.value("--today");
    if (!today) {
        return std::make_unique<base::SystemClock>();
    }
    // A --today that parse_iso_date rejects stops the command rather than falling back to the
    // system clock.
    const auto date = base::parse_iso_date(*today);
    if (!date) {
        err << "turvane-cli " << arguments.command->name
            << ": --today takes a date as YYYY-MM-DD\n";
        return std::nullopt;
    }
    return std::make_unique<base::FixedClock>(*date);
}

std::optional<ClockAndFolder> chosen_clock_and_folder(const Arguments& arguments,
                                                      std::ostream& err) {
    auto clock = chosen_clock(arguments, err);
    if (!clock) {
        return std::nullopt;
    }
    auto folder = chosen_data_folder(arguments.value("--data"), err);
    if (!folder) {
        return std::nullopt;
    }
    return ClockAndFolder{std::move(*clock), std::move(*folder)};
}

}  // namespace turvane::cli
