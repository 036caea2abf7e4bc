#include "race/notebook_lookup.hpp"

#include "base/text_file.hpp"

namespace turvane::race {

namespace {

using base::Text;
using base::TextView;

// Blanks removed at both ends: half-width blanks only.
Text strip_blanks(TextView text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && text[first] == U' ') {
        ++first;
    }
    while (last > first && text[last - 1] == U' ') {
        --last;
    }
    return Text(text.substr(first, last - first));
}

}  // namespace

Text notebook_key(TextView horse_name) {
    return base::left(horse_name, 9);
}

Text LDLOOK(app::Program& program, TextView marker_key) {
    // A missing notebook reads as an empty one.
    const std::vector<Text> lines = base::read_lines(program.data().path_of("\\TURVA\\DHDATA.BAS"))
                                        .value_or(std::vector<Text>{});
    const bool marker = program.settings.marker_mode == 1;
    const Text key = marker ? Text(marker_key) : notebook_key(program.current_record.horse_name());
    int entries = 0;
    for (const Text& line : lines) {
        if (base::left(line, 9) != key) {
            continue;
        }
        if (marker) {
            return U" ☆";
        }
        const Text entry = strip_blanks(base::mid(line, 11, 96));
        program.form1.surface.print({screen::Tab{4}, U"☆" + base::left(entry, 14), screen::Tab{22},
                                     strip_blanks(base::mid(entry, 15))});
        ++entries;
    }
    if (!marker && entries == 0) {
        program.form1.surface.print({U"   　特記事項無し"});
    }
    return Text();
}

}  // namespace turvane::race
