/*
 * Steps the imports share, read from the program's state. The provider format setting picks the
 * kind, and the kind names the file read from the data folder. The rest are status texts, date
 * wording and checks on the main-screen boxes.
 */
#include "import/import_steps.hpp"

#include "base/text_file.hpp"

namespace turvane::import {

base::Text no_provider_kind_status(const app::Program& program) {
    if (!program.database_files_refusal.empty()) {
        return program.database_files_refusal;
    }
    return program.data().in_message(kNoProviderKind);
}

std::optional<ProviderKind> provider_kind(const app::Program& program) {
    switch (program.settings.provider_format) {
        case 3:
            return ProviderKind::qd3;
        case 2:
            return ProviderKind::qd2;
        // Any value other than 3 or 2 gives no kind, not just 0.
        default:
            return std::nullopt;
    }
}

std::optional<std::string> read_provider_file(const app::Program& program, ProviderFile file,
                                              ProviderKind kind) {
    const std::string name = provider_file_name(file, kind);
    // A missing file gives nothing before any read is tried.
    if (!program.data().exists(name)) {
        return std::nullopt;
    }
    return base::read_bytes(program.data().path_of(name));
}

base::Text date_in_words(base::TextView yyyymmdd) {
    return base::mid(yyyymmdd, 3, 2) + U"年" + base::mid(yyyymmdd, 5, 2) + U"月" +
           base::mid(yyyymmdd, 7, 2) + U"日";
}

void hide_opening_picture(app::Program& program) {
    program.form1.controls.at(U"Picture1").visible = false;
}

bool date_box_complete(const app::Program& program) {
    // Only the length is checked, as in "0912.20"; the characters themselves are not.
    return program.form1.controls.at(U"Text1").text.size() == 7;
}

}  // namespace turvane::import
