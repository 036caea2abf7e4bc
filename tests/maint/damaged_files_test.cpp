// Damaged database files are refused before anything is written: the handler that loads one stops
// with the file's name, its first bad line and what is wrong there, and every file of the data
// folder keeps its bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "base/cp932.hpp"
#include "base/text_file.hpp"
#include "maint/cdkeisan.hpp"
#include "maint/noryoku.hpp"
#include "notebook/notebook_file.hpp"
#include "shell/events.hpp"
#include "support/program_fixture.hpp"
#include "support/test_paths.hpp"

namespace turvane::maint {
namespace {

namespace fs = std::filesystem;

using base::Text;

// value() turns a missing scenario file into a test error rather than letting the case go on with
// no bytes.
std::string scenario_file(const std::string& folder, const std::string& name) {
    return base::read_bytes(test_support::test_data_folder() / "scenarios" / "data" / folder / name)
        .value();
}

// Every file of the folder and its bytes.
std::map<std::string, std::string> folder_bytes(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // An unreadable file is recorded as ?, so it still counts in both the before and the after
    // snapshot.
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = base::read_bytes(entry.path()).value_or("?");
    return files;
}

// The lines of a CP932 file with CR LF.
std::vector<std::string> lines_of(const std::string& bytes) {
    return base::split_lines(bytes);
}
std::string joined(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

std::string as_utf8(const std::string& bytes) {
    return base::to_utf8(base::decode_cp932(bytes));
}
std::string as_utf16_with_mark(const std::string& bytes) {
    // FF FE is the little-endian byte order mark. Each character then takes two bytes, low byte
    // first, which holds for characters up to U+FFFF.
    std::string out = "\xFF\xFE";
    for (const char32_t c : base::decode_cp932(bytes)) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>((c >> 8) & 0xFF);
    }
    return out;
}
std::string cr_only(const std::string& bytes) {
    std::string out;
    // Rejoins the lines with CR alone instead of CR LF.
    for (const std::string& line : lines_of(bytes))
        out += line + "\r";
    return out;
}
std::string line_2_date(const std::string& bytes) {
    std::vector<std::string> lines = lines_of(bytes);
    lines[1].replace(0, 7, "24A3.1X");
    return joined(lines);
}
std::string megabyte_line_1(const std::string& bytes) {
    return std::string(1 << 20, '1') + "\r\n" + bytes;
}
// Bytes of no text at all, from a fixed sequence so the case is the same every run.
std::string binary(const std::string&) {
    std::string out;
    unsigned state = 12345;
    for (int i = 0; i < 4000; ++i) {
        // Unsigned arithmetic wraps, so the same 4000 states come every run; bits 16 to 23 of each
        // state give one byte.
        state = state * 1103515245 + 12345;
        out += static_cast<char>((state >> 16) & 0xFF);
    }
    return out;
}
std::string emptied(const std::string&) {
    return "";
}

enum class Action { recompute, start, horse_import, course_data, note };

struct Case {
    const char* label;
    const char* data;  // the scenario data folder the case starts from
    const char* file;
    // Maps the scenario file's bytes to the damaged bytes written in its place.
    std::function<std::string(const std::string&)> damage;
    Action action;
    const char32_t* expected;  // the start of the refusal
    const char32_t* what;      // a word of what is wrong
};

// expected must begin the message and what must appear somewhere in it. The binary case expects no
// line number, and the empty course file case expects a different message with no line number.
const Case kCases[] = {
    {"utf8", "recompute", "UDATA.BAS", as_utf8, Action::recompute, U"UDATA.BAS の1行目", U"UTF-8"},
    {"utf16", "recompute", "UDATA.BAS", as_utf16_with_mark, Action::recompute, U"UDATA.BAS の1行目",
     U"UTF-16"},
    {"cr_only", "recompute", "UDATA.BAS", cr_only, Action::recompute, U"UDATA.BAS の1行目",
     U"CR だけ"},
    {"far_too_long", "recompute", "UDATA.BAS", megabyte_line_1, Action::recompute,
     U"UDATA.BAS の1行目", U"長すぎます"},
    {"binary", "recompute", "UDATA.BAS", binary, Action::recompute, U"UDATA.BAS の", U"UDATA.BAS"},
    {"horse_file_at_start", "basic", "UDATA.BAS", cr_only, Action::start, U"UDATA.BAS の1行目",
     U"CR だけ"},
    {"course_row_date", "recompute", "CD01.BAS", line_2_date, Action::recompute,
     U"CD01.BAS の2行目", U"YYMM.DD"},
    {"course_long_line", "recompute", "CD01.BAS", megabyte_line_1, Action::recompute,
     U"CD01.BAS の1行目", U"長すぎます"},
    {"course_utf16", "recompute", "CD01.BAS", as_utf16_with_mark, Action::recompute,
     U"CD01.BAS の1行目", U"UTF-16"},
    {"empty_course_data", "recompute", "CD01.BAS", emptied, Action::recompute,
     U"コースデータファイル CD01.BAS にデータがありません", U"CD01.BAS"},
    {"id_file", "meeting", "UID.BAS", as_utf8, Action::horse_import, U"UID.BAS の1行目", U"UTF-8"},
    {"calendar", "cdkeisan", "KALENDAR.BAS", cr_only, Action::course_data, U"KALENDAR.BAS の1行目",
     U"CR だけ"},
    {"notebook", "meeting", "DHDATA.BAS", as_utf16_with_mark, Action::note, U"DHDATA.BAS の1行目",
     U"UTF-16"},
};

// The refusal the action gives: the returned message or the main screen's status line.
Text run(Action action, testing::ProgramFixture& f) {
    app::Program& program = *f.program;
    switch (action) {
        case Action::recompute: {
            // The recompute case needs a race date set before NORYOKU runs.
            program.settings.race_date_text = U"2403.11";
            const base::Outcome outcome = NORYOKU(program);
            // On success the string (done) is returned; it fails the prefix check and shows up in
            // the failure output.
            return outcome ? Text(U"(done)") : outcome.message();
        }
        case Action::start:
            shell::start(program);
            return program.form1.status.text();
        case Action::horse_import:
            shell::start(program);
            shell::change_text(program, screen::WindowId::Form1, U"Text1", U"0912.20");
            // Queues a nullopt answer for the prompt that the click below asks.
            f.answer(std::nullopt);
            shell::click(program, screen::WindowId::Form1, U"K_UMALOAD");
            return program.form1.status.text();
        case Action::course_data: {
            const base::Outcome outcome = CDKEISAN(program);
            return outcome ? Text(U"(done)") : outcome.message();
        }
        case Action::note: {
            const base::Outcome outcome = notebook::append_note(program.data(), U"NEW NOTE");
            return outcome ? Text(U"(done)") : outcome.message();
        }
    }
    // Only a value outside the enum gets here, and the empty text fails both checks.
    return Text();
}

TEST(DamagedFiles, AreRefusedWithNameAndLineAndLeftAsTheyAre) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        // Each case gets a fresh fixture with its own folder, so no case sees the files of
        // another.
        testing::ProgramFixture f({2009, 12, 21});
        for (const auto& entry : fs::directory_iterator(test_support::test_data_folder() /
                                                        "scenarios" / "data" / c.data))
            fs::copy_file(entry.path(), f.folder() / entry.path().filename());
        // The meeting cases also need the two qd3 files, which are taken from the horses_first
        // scenario.
        if (std::string(c.data) == "meeting")
            for (const char* name : {"qel_den2.qd3", "qel_uma.qd3"})
                fs::copy_file(
                    test_support::test_data_folder() / "scenarios" / "data" / "horses_first" / name,
                    f.folder() / name);
        // Only the named file is damaged; every other file stays a copy of the scenario.
        const std::string damaged = c.damage(scenario_file(c.data, c.file));
        {
            // Binary mode writes CR and LF exactly as built. The inner block closes the stream so
            // the bytes are on disk before the snapshot is taken.
            std::ofstream out(f.folder() / c.file, std::ios::binary);
            out << damaged;
        }
        // The snapshot holds names and bytes, so the later equality also fails if any file was
        // added or removed.
        const auto before = folder_bytes(f.folder());

        const Text message = run(c.action, f);

        // rfind at position 0 is a prefix test: it returns 0 only when expected begins the
        // message.
        EXPECT_EQ(message.rfind(c.expected, 0), 0u) << base::to_utf8(message);
        EXPECT_NE(message.find(c.what), Text::npos) << base::to_utf8(message);
        EXPECT_EQ(folder_bytes(f.folder()), before);
    }
}

}  // namespace
}  // namespace turvane::maint
