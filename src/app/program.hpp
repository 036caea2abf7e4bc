// Program: the state every handler works on — the day's settings, the window models, the tables —
// and the services it reaches the outside world through: the data folder, the clock, the prompt
// source, the printer and the event log of the session.
//
// The tables' types come from the horse database and course data modules; those modules' data
// types include only the base layer, so holding them here makes no cycle.
#pragma once

#include "app/day_settings.hpp"
#include "app/windows.hpp"
#include "base/clock.hpp"
#include "base/csv_table.hpp"
#include "base/data_folder.hpp"
#include "horsedb/horse_file.hpp"
#include "screen/event_log.hpp"
#include "screen/printer_document.hpp"
#include "screen/prompt.hpp"

namespace turvane::app {

struct Services {
    base::DataFolder data;
    const base::Clock* clock = nullptr;
    screen::PromptSource* prompts = nullptr;
    screen::PrinterSink* printer = nullptr;
    screen::EventLog* log = nullptr;
};

struct Program {
    explicit Program(Services services);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Services services;
    DaySettings settings;
    Form1 form1;
    Form4 form4;
    TextWindow form2 = notebook_window();
    Form3 form3;
    TextWindow form7{screen::WindowId::Form7, U"参考レース"};
    screen::PrinterDocument printer;

    horsedb::HorseTable horses;
    horsedb::IdTable ids;
    // The record the display, the analysis and the maintenance screens work on, and its slots.
    horsedb::HorseRecord current_record;
    horsedb::RunSlots run_slots;
    // The horse whose result table the main screen showed last (成績グラフ charts it); the
    // same-course view walks current_record over other horses and leaves this one alone.
    horsedb::HorseRecord shown_horse;

    // The prediction table of the last analysis as its CSV export writes it; empty before the
    // first. The table on the screen goes when the analysis ends, the export stays possible.
    base::CsvTable last_prediction;

    // 1 once the course data computation is under way, 0 when the user declined at one of its
    // prompts; left as it was when it refused to start. The imports read it after the computation
    // to decide on the recomputation and clear it; the management window only reads it.
    int CourseDataChanged = 0;

    // The status line start-up stopped with when CD01.BAS or UDATA.BAS was missing: it stopped
    // before it looked for the provider files, so the imports repeat this instead of calling the
    // provider files missing. Empty when start-up got past that check.
    Text database_files_refusal;

    // Every refusal of a file an action went on without (an ID file or a notebook that shows
    // more), in the order they came: the status line shows each, a command writes them to its
    // error output.
    std::vector<Text> refused_files;
    // Set when the user pressed キャンセル (or Esc) at a prompt of the operation under way: the
    // operation ends there and writes nothing more. Cleared when the next operation starts.
    bool operation_cancelled = false;

    const base::DataFolder& data() const { return services.data; }
    // Shows the refusal on the status line in place of what it said (under an earlier refusal,
    // which stays), once, and keeps it in refused_files.
    void note_refusal(screen::StatusLine& status, const Text& refusal);
    screen::PromptSource& prompts() { return *services.prompts; }
    screen::EventLog& log() { return *services.log; }
};

}  // namespace turvane::app
