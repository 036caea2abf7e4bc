// turvane: the desktop program.
//   turvane [--data DIR] [--today YYYY-MM-DD]
//   turvane --chart horse NAME|course CC --out FILE.png [--data DIR]
#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "base/clock.hpp"
#include "base/data_folder.hpp"
#include "base/folder_commit.hpp"
#include "base/folder_lock.hpp"
#include "gui/chart_window.hpp"
#include "gui/desktop.hpp"
#include "gui/first_start.hpp"
#include "gui/japanese_translations.hpp"
#include "gui/qt_text.hpp"

int main(int argc, char** argv) {
    using namespace turvane;
    // A chart drawn to a file and the help text need no screen: without one, Qt runs offscreen.
    const bool screenless = std::any_of(argv + 1, argv + argc, [](const char* arg) {
        // The joined form --chart=KIND is matched too, since the parser accepts a value after an
        // equals sign; 8 is the length of that prefix.
        return std::strcmp(arg, "--chart") == 0 || std::strncmp(arg, "--chart=", 8) == 0 ||
               std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0 ||
               std::strcmp(arg, "-?") == 0 || std::strcmp(arg, "--help-all") == 0;
    });
    // Offscreen is chosen only when no display is available and no platform was already named; it
    // has to be set before QApplication is constructed to take effect.
    if (screenless && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Turvane"));
    // These two names form the default scope of QSettings, which holds the data folder remembered
    // at a first start.
    QApplication::setOrganizationName(QStringLiteral("Turvane"));
    // The result is ignored: without the translations the program runs the same.
    gui::install_japanese_translations(application);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Turvane, the race-day desktop program for JRA horse racing (Japanese interface).\n"
        "It loads the provider's meeting, horse data and results files into the horse database\n"
        "of the data folder, keeps the course standards current, rates the runners of a race\n"
        "you pick, predicts the finishing order with estimated times, and shows and prints the\n"
        "analysis. turvane-cli does the same from the command line."));
    parser.addHelpOption();
    const QCommandLineOption data_option(
        QStringLiteral("data"),
        QStringLiteral("The data folder (default: $TURVANE_DATA, else ~/TURVA)."),
        QStringLiteral("DIR"));
    const QCommandLineOption today_option(QStringLiteral("today"),
                                          QStringLiteral("Take DATE as today's date."),
                                          QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption chart_option(
        QStringLiteral("chart"),
        QStringLiteral("Draw a chart to the --out file and quit: horse NAME (a horse's run "
                       "indices) or course CC (a course's standards)."),
        QStringLiteral("KIND"));
    const QCommandLineOption out_option(QStringLiteral("out"),
                                        QStringLiteral("The PNG file --chart writes."),
                                        QStringLiteral("FILE"));
    parser.addOption(data_option);
    parser.addOption(today_option);
    parser.addOption(chart_option);
    parser.addOption(out_option);
    parser.addPositionalArgument(QStringLiteral("NAME|CC"),
                                 QStringLiteral("With --chart: the horse or the course."));
    // process handles --help itself and ends the program, and also ends it with an error on
    // unknown options.
    parser.process(application);

    std::unique_ptr<base::Clock> clock = std::make_unique<base::SystemClock>();
    if (parser.isSet(today_option)) {
        // A date that does not parse ends the run with exit code 2 before any window or folder is
        // touched.
        const auto date = base::parse_iso_date(parser.value(today_option).toStdString());
        if (!date) {
            std::cerr << "turvane: --today takes a date as YYYY-MM-DD\n";
            return 2;
        }
        // The fixed clock replaces the system clock that is later handed to the Desktop.
        clock = std::make_unique<base::FixedClock>(*date);
    }
    std::optional<std::string> data_dir;
    if (parser.isSet(data_option)) {
        data_dir = parser.value(data_option).toStdString();
    }
    std::filesystem::path folder = base::DataFolder::choose(data_dir);
    // Without a folder named on the command line or in $TURVANE_DATA, the one chosen at an
    // earlier first start.
    if (!data_dir && qEnvironmentVariableIsEmpty("TURVANE_DATA") &&
        !std::filesystem::exists(folder)) {
        // The remembered folder only replaces the default, and only while the default is missing;
        // remembered_data_folder already drops a remembered path that is no longer a directory.
        folder = gui::remembered_data_folder().value_or(folder);
    }
    // A chart run skips the first-start question, so it can run without anyone answering a dialog.
    if (!parser.isSet(chart_option) && !std::filesystem::exists(folder)) {
        const auto chosen = gui::first_start_folder(folder);
        if (!chosen) {
            // Quitting at the question is a normal end, exit code 0.
            return 0;
        }
        folder = *chosen;
    }
    const base::DataFolder data(folder);
    if (parser.isSet(chart_option)) {
        // Reads only, as turvane-cli's lookup does, so it takes no lock.
        if (parser.positionalArguments().size() != 1 || !parser.isSet(out_option)) {
            std::cerr << "turvane: --chart horse NAME --out FILE.png, or --chart course CC "
                         "--out FILE.png\n";
            return 2;
        }
        // The chart function's result is returned as the process exit code.
        return gui::draw_chart_file(data, parser.value(chart_option),
                                    parser.positionalArguments().front(), parser.value(out_option));
    }
    // The program may write for as long as it runs: one program at a time on a folder, and a save
    // a crash interrupted finished before anything is read.
    auto lock = base::FolderLock::take(data, "turvane");
    // Exit code 3 marks a data-folder problem, apart from 2 for bad arguments.
    if (!lock) {
        QMessageBox::critical(nullptr, QStringLiteral("Turvane"), gui::to_qstring(lock.message()));
        return 3;
    }
    // Recovery of an interrupted save is attempted only when held() reports the lock as held, and
    // before the Desktop is built and reads anything.
    if (lock->held()) {
        if (const auto recovered = base::recover_interrupted_commit(data.directory()); !recovered) {
            QMessageBox::critical(nullptr, QStringLiteral("Turvane"),
                                  gui::to_qstring(recovered.message()));
            return 3;
        }
    }

    // The lock is declared before the Desktop, so it is destroyed after it and stays taken for the
    // Desktop's whole life.
    gui::Desktop desktop(data, *clock);
    // Queued, so quit runs after the code that emitted finished has returned rather than in the
    // middle of it.
    QObject::connect(&desktop, &gui::Desktop::finished, &application, &QApplication::quit,
                     Qt::QueuedConnection);
    desktop.open();
    // The event loop runs until finished triggers quit; its result is the exit code.
    return QApplication::exec();
}
