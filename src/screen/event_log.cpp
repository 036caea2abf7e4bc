/*
 * Rewrites a text so that each line break becomes one visible mark, keeping every logged event on
 * a single line.
 */
#include "screen/event_log.hpp"

namespace turvane::screen {

Text with_visible_line_breaks(TextView text) {
    Text shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r' || c == U'\n') {
            shown += kLineBreakMark;
            // CR LF gives one mark, but LF followed by CR gives two.
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') {
                ++i;
            }
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace turvane::screen
