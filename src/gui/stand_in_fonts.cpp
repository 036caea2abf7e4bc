/*
 * Chooses installed font families for the face names the program uses, and builds QFonts and
 * column widths from them. Each of the three families is resolved on first use and cached in a
 * function-local static. stand_in_font, monospaced_font, column_width and control_font all go
 * through these cached families.
 */
#include "gui/stand_in_fonts.hpp"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QStringList>

#include "screen/window_style.hpp"

namespace turvane::gui {

namespace {

// The Windows face itself where it is installed (on Windows), else its stand-in. The exact
// family list is asked, not the font matcher, which answers for aliases too.
QString installed_or(const char* windows_face, const char* stand_in) {
    const QString face = QString::fromUtf8(windows_face);
    // The check is an exact match in the installed family list.
    return QFontDatabase::families().contains(face) ? face : QString::fromLatin1(stand_in);
}

const QString& monospaced_family() {
    // The font list is read once, at the first call; families installed later are not seen.
    static const QString family = installed_or(kWindowsMonospacedFamily, kMonospacedFamily);
    return family;
}

const QString& proportional_gothic_family() {
    static const QString family =
        installed_or(kWindowsProportionalGothicFamily, kProportionalGothicFamily);
    return family;
}

const QString& proportional_mincho_family() {
    static const QString family =
        installed_or(kWindowsProportionalMinchoFamily, kProportionalMinchoFamily);
    return family;
}

}  // namespace

QString stand_in_family(base::TextView program_font) {
    if (program_font == screen::kProportionalGothicFont) {
        return proportional_gothic_family();
    }
    if (program_font == screen::kProportionalMinchoFont) {
        return proportional_mincho_family();
    }
    // Any other name, including an empty one, falls back to the monospaced family.
    return monospaced_family();
}

QFont stand_in_font(base::TextView program_font, double points, bool italic) {
    QFont font(stand_in_family(program_font));
    // A zero or negative size falls back to 9 points.
    font.setPointSizeF(points > 0 ? points : 9.0);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    // The comparison uses the family chosen by stand_in_family, so only monospaced fonts get the
    // typewriter hint and fixed pitch.
    if (font.family() == monospaced_family()) {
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
    // The width of "0" is measured on the given device, since a printer's resolution differs from
    // the screen's. Without a device the metrics are those for the screen.
    return metrics.horizontalAdvance(QLatin1Char('0'));
}

QFont control_font(double points) {
    QFont font(proportional_gothic_family());
    font.setPointSizeF(points);
    return font;
}

}  // namespace turvane::gui
