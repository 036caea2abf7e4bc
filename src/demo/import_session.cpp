#include "demo/import_session.hpp"

#include "shell/events.hpp"

namespace turvane::demo {

namespace {

using base::Failure;

class NoPrinter final : public screen::PrinterSink {
  public:
    void deliver(const screen::PrintedDocument&) override {}
};

NoPrinter no_printer;

}  // namespace

ImportSession::ImportSession(const base::DataFolder& folder)
    : program_(app::Services{folder, &clock_, &prompts_, &no_printer, &log_}) {}

base::Outcome ImportSession::start() {
    shell::start(program_);
    if (program_.settings.provider_format == 0) {
        return Failure{U"start-up: " + program_.form1.status.text()};
    }
    return base::success();
}

base::Outcome ImportSession::click(const char32_t* button, const char32_t* done_text,
                                   screen::WindowId window) {
    const std::size_t unanswered = prompts_.unanswered_count();
    if (!shell::click(program_, window, button)) {
        return Failure{Text(button) + U": the program has no such button"};
    }
    const Text& status = window == screen::WindowId::Form4 ? program_.form4.status.text()
                                                           : program_.form1.status.text();
    const bool done = status.find(done_text) != Text::npos;
    const bool answered = prompts_.queued_count() == 0 && prompts_.unanswered_count() == unanswered;
    while (prompts_.queued_count() > 0) {
        (void)prompts_.ask({});
    }
    if (!done || !answered) {
        return Failure{Text(button) + (answered ? U"" : U" (the questions were not as scripted)") +
                       U": " + status};
    }
    return base::success();
}

base::Outcome ImportSession::meeting_import(const Text& course_code, const Text& date) {
    shell::change_text(program_, screen::WindowId::Form1, U"Text2", course_code);
    if (!shell::click(program_, screen::WindowId::Form1, U"DEN_LOAD")) {
        return Failure{U"DEN_LOAD: the program has no such import"};
    }
    // The import sets the date box from the race list; the other imports need it.
    if (program_.settings.race_date_text != date) {
        return Failure{U"DEN_LOAD: " + program_.form1.status.text()};
    }
    return base::success();
}

base::Outcome ImportSession::horse_data_import(const CourseDataAnswers& answers) {
    if (!answers.calendar.empty()) {
        prompts_.queue(Text(U"Y"));
        for (const Text& month : answers.calendar) {
            prompts_.queue(month);
        }
    }
    prompts_.queue(Text(U"D"));
    for (const Text& entry : answers.entries) {
        prompts_.queue(entry);
    }
    prompts_.queue(Text());      // the list of days ends
    prompts_.queue(Text(U"Y"));  // run the computation
    prompts_.queue(Text(U"N"));  // no listing of the new rows
    prompts_.queue(Text(U"Y"));  // merge them into CD01
    // The answers always merge, so the recomputation must have run.
    return click(U"K_UMALOAD", U"馬データベースを更新しました。");
}

base::Outcome ImportSession::course_group_adjustment() {
    prompts_.queue(Text(U"A"));  // the automatic check and correction over two years
    return click(U"場別調整", U"調整を終了しました。", screen::WindowId::Form4);
}

base::Outcome ImportSession::results_import() {
    prompts_.queue(Text());  // the course data computation waits for the next horse data import
    return click(U"SEISEKI", U"成績データを馬データベースに追加しました。");
}

}  // namespace turvane::demo
