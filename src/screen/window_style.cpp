/*
 * Maps windows to their names and back, turns console palette indices into colours, and gives each
 * window its background, font and borderless flag.
 */
#include "screen/window_style.hpp"

namespace turvane::screen {

Text window_name(WindowId window) {
    switch (window) {
        case WindowId::Form1:
            return U"Form1";
        case WindowId::Form2:
            return U"Form2";
        case WindowId::Form3:
            return U"Form3";
        case WindowId::Form4:
            return U"Form4";
        case WindowId::Form5:
            return U"Form5";
        case WindowId::Form7:
            return U"Form7";
    }
    // Reached only by a value outside the enumerators, which then reads as Form1.
    return U"Form1";
}

std::optional<WindowId> window_from_name(TextView name) {
    // Case is ignored because both sides are upper-cased before comparing, so "form4" finds Form4.
    // A name that matches no window gives nothing.
    for (WindowId window : kAllWindows) {
        if (base::compare_text(base::upper_case(name), base::upper_case(window_name(window))) ==
            0) {
            return window;
        }
    }
    return std::nullopt;
}

Rgb console_colour(int index) {
    static constexpr std::array<std::uint32_t, 16> palette = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    // Out-of-range indices, negative ones included, give black instead of reading past the table.
    if (index < 0 || index >= static_cast<int>(palette.size())) {
        return rgb(0x000000);
    }
    return rgb(palette[static_cast<std::size_t>(index)]);
}

WindowStyle window_style(WindowId window) {
    switch (window) {
        case WindowId::Form1:
            return {rgb(0xFFFFC0), kGothicFont, 11.25f, false};
        case WindowId::Form2:
            return {rgb(0xFFE0C0), kGothicFont, 11.25f, false};
        case WindowId::Form3:
            return {rgb(0xC0FFFF), kGothicFont, 9.75f, false};
        case WindowId::Form4:
            return {rgb(0xC0FFC0), kGothicFont, 11.25f, false};
        case WindowId::Form5:
            // Form5 has no font name and is the only borderless window.
            return {rgb(0xFFFFFF), Text(), 9.0f, true};
        case WindowId::Form7:
            return {rgb(0xC0FFC0), Text(), 9.0f, false};
    }
    // An unlisted value gets the default style: black background, no font, 9 points, with borders.
    return {};
}

}  // namespace turvane::screen
