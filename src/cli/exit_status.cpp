/*
 * Turns a command's success code into kExitFileFailed when the refusal tally holds a failed step,
 * printing the count and the first refusal to err.
 */
#include "cli/exit_status.hpp"

#include <ostream>

#include "base/cp932.hpp"
#include "base/refusal_tally.hpp"

namespace turvane::cli {

int exit_status(int code, std::ostream& err) {
    if (code != kExitDone) {
        return code;
    }
    if (const auto refusal = base::first_refusal()) {
        err << "turvane-cli: " << base::refusal_count()
            << (base::refusal_count() == 1 ? " step" : " steps")
            << " failed; the first: " << base::to_utf8(*refusal) << '\n';
        return kExitFileFailed;
    }
    return code;
}

}  // namespace turvane::cli
