/*
 * Reads the notebook's lines once, and marker lookups are answered from those lines, so a whole
 * table of runners costs one file read.
 */
#include "race/notebook_marker.hpp"

#include "base/text_file.hpp"

namespace turvane::race {

std::vector<Text> read_notebook(const base::DataFolder& data) {
    auto lines = base::read_lines(data.path_of(kNotebookFileName));
    return lines ? std::move(*lines) : std::vector<Text>();
}

Text LDLOOK_marker(const std::vector<Text>& notebook, TextView marker_key) {
    for (const Text& line : notebook) {
        // substr takes fewer than 9 characters from a short line, which then matches only a key
        // just as short.
        if (TextView(line).substr(0, 9) == marker_key) {
            return kNotebookMarker;
        }
    }
    return Text();
}

}  // namespace turvane::race
