/*
 * Keeps one injected fault and a call count shared by every file call; injecting resets the count,
 * and only the call whose count equals the fault's at fails or ends the process.
 */
#include "base/file_faults.hpp"

#include "base/platform.hpp"

namespace turvane::base {

namespace {

std::optional<FileFault> injected;
long counted = 0;

}  // namespace

void inject_file_fault(std::optional<FileFault> fault) {
    injected = fault;
    counted = 0;
}

long file_calls_counted() {
    return counted;
}

int file_call(FileCall) {
    ++counted;
    // The count is raised before this test, so the first call is 1 and a fault with at 0 never
    // fires.
    if (!injected || counted != injected->at) {
        return 0;
    }
    if (injected->kill) {
        platform::end_at_once();
    }
    return injected->error;
}

}  // namespace turvane::base
