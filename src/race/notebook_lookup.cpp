#include "race/notebook_lookup.hpp"

#include "notebook/note_layout.hpp"
#include "notebook/notebook_file.hpp"

namespace turvane::race {

namespace {

using base::Text;
using base::TextView;
using notebook::strip_blanks;

}  // namespace

Text notebook_key(TextView horse_name) {
    return base::left(horse_name, 9);
}

Text LDLOOK(app::Program& program, TextView marker_key) {
    // A missing notebook reads as an empty one, and so does one that is refused, which the status
    // line says: the notes are shown beside the record and the table, never needed by them.
    auto notes = notebook::read_notebook(program.data());
    if (!notes)
        program.note_refusal(program.form1.status, notes.message());
    const std::vector<Text> lines = notes ? std::move(*notes) : std::vector<Text>{};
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
