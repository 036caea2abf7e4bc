// The program's windows and how they look: background colours, the font of printed text, and the
// 16-colour console palette that printed text is coloured from.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "base/text_number.hpp"

namespace turvane::screen {

using base::Text;
using base::TextView;

// The windows that carry a text surface, by the program's own form names.
enum class WindowId { Form1, Form2, Form3, Form4, Form5, Form7 };

inline constexpr std::array<WindowId, 6> kAllWindows = {WindowId::Form1, WindowId::Form2,
                                                        WindowId::Form3, WindowId::Form4,
                                                        WindowId::Form5, WindowId::Form7};

// "Form1", ...
Text window_name(WindowId window);
std::optional<WindowId> window_from_name(TextView name);

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// 0xRRGGBB as the window table writes it.
constexpr Rgb rgb(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

// The console palette: 0 black, 1 dark blue, 2 dark green, 3 dark cyan, 4 dark red, 5 dark
// magenta, 6 dark yellow, 7 light grey, 8 dark grey, 9 blue, 10 light green, 11 cyan, 12 red,
// 13 magenta, 14 light yellow, 15 white. An index outside 0..15 gives black.
Rgb console_colour(int index);

// The monospaced Gothic face that screen columns are aligned for.
inline constexpr char32_t kGothicFont[] = U"ＭＳ ゴシック";
inline constexpr char32_t kProportionalGothicFont[] = U"ＭＳ Ｐゴシック";
inline constexpr char32_t kProportionalMinchoFont[] = U"ＭＳ Ｐ明朝";

struct WindowStyle {
    Rgb background;
    // Empty: the toolkit's default face (Form7) or no printed text at all (Form5).
    Text font_name;
    float font_points = 9.0f;
    bool borderless = false;
};

WindowStyle window_style(WindowId window);

}  // namespace turvane::screen
