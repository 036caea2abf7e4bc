/*
 * Plays one saved scenario script against a data folder rebuilt for each fuzz input. scenario()
 * reads and caches the script along with its "#! " directives. play_scenario_with clears the
 * process's work folder, applies the directives in order, writes the fuzz bytes over any file of
 * the same name, and then runs the script with a fixed clock, discarding the transcript. two_parts
 * splits one input into two byte strings.
 */
#include "fuzz_session.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "base/clock.hpp"
#include "base/data_folder.hpp"
#include "cli/script_session.hpp"

namespace turvane::fuzz {

namespace fs = std::filesystem;

namespace {

const fs::path kScenarios = fs::path(TURVANE_SOURCE_DIR) / "tests" / "scenarios";

std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A folder of this process's own, in memory where the machine has a tmpfs: the sessions save
// their files, and a disk's flushes would slow every run.
fs::path work_folder() {
    // Computed once per process; the process id keeps parallel fuzzing jobs out of each other's
    // folders.
    static const fs::path folder = [] {
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        return base / ("turvane-fuzz-" + std::to_string(getpid()));
    }();
    return folder;
}

struct Scenario {
    std::string text;
    std::vector<std::string> lines;  // its "#! ..." lines
    // This date is used when the script has no today directive.
    base::CalendarDate today{2009, 12, 12};
};

const Scenario& scenario(const std::string& name) {
    static std::map<std::string, Scenario> loaded;
    auto found = loaded.find(name);
    if (found != loaded.end())
        return found->second;
    Scenario made;
    made.text = file_text(kScenarios / (name + ".script"));
    std::istringstream lines(made.text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("#! ", 0) != 0)
            continue;
        made.lines.push_back(line.substr(3));
        if (line.rfind("#! today ", 0) == 0) {
            const std::string date = line.substr(9);
            // The date after "#! today " is read as four digits, a separator, two digits, a
            // separator and two digits; std::stoi throws if any of these parts holds no number.
            made.today = {std::stoi(date.substr(0, 4)), std::stoi(date.substr(5, 2)),
                          std::stoi(date.substr(8, 2))};
        }
    }
    return loaded.emplace(name, std::move(made)).first->second;
}

}  // namespace

void play_scenario_with(const std::string& script, const std::vector<FileInput>& files) {
    const Scenario& played = scenario(script);
    const fs::path folder = work_folder();
    // Cleared first so that nothing written for the previous input carries over into this one.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const std::string& line : played.lines) {
        const auto space = line.find(' ');
        const std::string what = line.substr(0, space);
        const std::string arg = space == std::string::npos ? "" : line.substr(space + 1);
        // data copies a saved folder's files in, remove deletes a path and add creates an empty
        // file; other directives, such as today, are skipped here.
        if (what == "data")
            fs::copy(kScenarios / "data" / arg, folder,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        else if (what == "remove")
            fs::remove_all(folder / arg);
        else if (what == "add")
            write_file(folder / arg, {});
    }
    // Written after the directives, so the fuzz bytes replace any file of that name the data copy
    // brought in.
    for (const FileInput& file : files)
        write_file(folder / file.name, file.bytes);
    const base::FixedClock clock(played.today);
    std::ostringstream transcript;
    cli::run_script(played.text, base::DataFolder(folder), clock, transcript);
}

std::pair<std::string_view, std::string_view> two_parts(const std::uint8_t* data,
                                                        std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const auto cut = all.find("\n--\n");
    if (cut == std::string_view::npos)
        return {all, {}};
    // Splits at the first separator line; without one, all bytes go to the first part and the
    // second part is empty.
    return {all.substr(0, cut), all.substr(cut + 4)};
}

}  // namespace turvane::fuzz
