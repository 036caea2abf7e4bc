/*
 * Converts text to UTF-8 for a terminal. Each C0 control and DEL becomes caret notation, and each
 * C1 control becomes "^?".
 */
#include "cli/terminal_text.hpp"

#include "base/cp932.hpp"

namespace turvane::cli {

std::string terminal_text(base::TextView text) {
    base::Text shown;
    shown.reserve(text.size());
    for (const char32_t c : text) {
        if (c < 0x20 || c == 0x7F) {
            shown += U'^';
            // Adding 0x40 maps ESC (0x1B) to '[' and NUL to '@'. DEL is written as "^?".
            shown += c == 0x7F ? U'?' : static_cast<char32_t>(c + 0x40);
        } else if (c >= 0x80 && c < 0xA0) {
            // The C1 controls, which some terminals obey too.
            shown += U'^';
            shown += U'?';
        } else {
            shown += c;
        }
    }
    return base::to_utf8(shown);
}

}  // namespace turvane::cli
