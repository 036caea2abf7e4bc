// The faces the program names and the installed Japanese fonts that show them: on Windows the
// faces themselves (ＭＳ ゴシック, ＭＳ Ｐゴシック, ＭＳ Ｐ明朝), elsewhere IPA Gothic for the
// monospaced Gothic, IPA PGothic and IPA PMincho for the proportional faces. Screen and printer
// columns are half-width cells of the monospaced face.
#pragma once

#include <QFont>

#include "base/text_number.hpp"

class QPaintDevice;

namespace turvane::gui {

inline constexpr char kMonospacedFamily[] = "IPAGothic";
inline constexpr char kProportionalGothicFamily[] = "IPAPGothic";
inline constexpr char kProportionalMinchoFamily[] = "IPAPMincho";
inline constexpr char kWindowsMonospacedFamily[] = "ＭＳ ゴシック";
inline constexpr char kWindowsProportionalGothicFamily[] = "ＭＳ Ｐゴシック";
inline constexpr char kWindowsProportionalMinchoFamily[] = "ＭＳ Ｐ明朝";

// The installed family for a face the program names; the monospaced one for any other name and
// for the toolkit's default face (an empty name), so printed columns still line up.
QString stand_in_family(base::TextView program_font);

// The stand-in at a size in points. Horizontal hinting is off so that glyph advances keep their
// design widths and columns stay exact at every size.
QFont stand_in_font(base::TextView program_font, double points, bool italic = false);
QFont monospaced_font(double points);

// The width of one column for text of that size on the device (the screen when none): a half-width
// character cell of the monospaced face.
double column_width(double points, const QPaintDevice* device = nullptr);

// The face of buttons, labels and boxes.
QFont control_font(double points = 10.0);

}  // namespace turvane::gui
