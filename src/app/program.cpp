#include "app/program.hpp"

namespace turvane::app {

Program::Program(Services s) : services(std::move(s)), printer(services.printer) {
    static screen::NullEventLog no_log;
    if (services.log == nullptr) {
        services.log = &no_log;
    }
    form1.status.attach(services.log);
    form4.status.attach(services.log);
}

}  // namespace turvane::app
