// The edge between the program's texts and Qt: strings both ways, line breaks for labels, colours,
// and screen twips to pixels.
#pragma once

#include <QColor>
#include <QString>
#include <filesystem>

#include "base/text_number.hpp"
#include "screen/window_style.hpp"

namespace turvane::gui {

using base::Text;
using base::TextView;

QString to_qstring(TextView text);

// The file `name` in `folder`, as a save dialog suggests it.
QString in_folder(const std::filesystem::path& folder, const QString& name);
Text from_qstring(const QString& text);

// A status or message text for a label: its CR LF (or lone CR) line breaks as "\n".
QString display_text(TextView text);
// A multi-line box's text back to the program's CR LF line breaks.
Text with_crlf(const QString& text);

QColor to_qcolor(screen::Rgb rgb);
QColor to_qcolor(unsigned rgb_value);

// 1440 twips to the inch; screen positions in twips become pixels at the screen's logical DPI.
inline constexpr double kTwipsPerInch = 1440.0;
int twips_to_pixels(int twips, double dots_per_inch);
int pixels_to_twips(int pixels, double dots_per_inch);

}  // namespace turvane::gui
