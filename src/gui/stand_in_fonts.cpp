#include "gui/stand_in_fonts.hpp"

#include <QFontMetricsF>
#include <QPaintDevice>

#include "screen/window_style.hpp"

namespace turvane::gui {

QString stand_in_family(base::TextView program_font) {
    if (program_font == screen::kProportionalGothicFont) {
        return QString::fromLatin1(kProportionalGothicFamily);
    }
    if (program_font == screen::kProportionalMinchoFont) {
        return QString::fromLatin1(kProportionalMinchoFamily);
    }
    return QString::fromLatin1(kMonospacedFamily);
}

QFont stand_in_font(base::TextView program_font, double points, bool italic) {
    QFont font(stand_in_family(program_font));
    font.setPointSizeF(points > 0 ? points : 9.0);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    if (font.family() == QLatin1String(kMonospacedFamily)) {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    }
    return font;
}

QFont monospaced_font(double points) {
    return stand_in_font(screen::kGothicFont, points);
}

double column_width(double points, const QPaintDevice* device) {
    const QFont font = monospaced_font(points);
    const QFontMetricsF metrics =
        device != nullptr ? QFontMetricsF(font, device) : QFontMetricsF(font);
    return metrics.horizontalAdvance(QLatin1Char('0'));
}

QFont control_font(double points) {
    QFont font(QString::fromLatin1(kProportionalGothicFamily));
    font.setPointSizeF(points);
    return font;
}

}  // namespace turvane::gui
