/*
 * Builds Program from its services, giving it a shared do-nothing event log when none is given, so
 * that log() is always usable. note_refusal gathers file refusals on a status line.
 */
#include "app/program.hpp"

#include <algorithm>

namespace turvane::app {

Program::Program(Services s) : services(std::move(s)), printer(services.printer) {
    static screen::NullEventLog no_log;
    if (services.log == nullptr) {
        services.log = &no_log;
    }
    form1.status.attach(services.log);
    form4.status.attach(services.log);
}

void Program::note_refusal(screen::StatusLine& status, const Text& refusal) {
    const Text& shown = status.text();
    const bool refusal_shown =
        std::any_of(refused_files.begin(), refused_files.end(),
                    [&](const Text& earlier) { return shown.find(earlier) != Text::npos; });
    // With an earlier refusal still showing, the new one is added on its own line under it;
    // otherwise it replaces the status text.
    if (shown.find(refusal) == Text::npos)
        status.set(refusal_shown ? shown + U"\r\n" + refusal : refusal);
    if (std::find(refused_files.begin(), refused_files.end(), refusal) == refused_files.end())
        refused_files.push_back(refusal);
}

}  // namespace turvane::app
