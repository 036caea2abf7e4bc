/*
 * Converts between the program's UTF-32 texts and QString, normalises line breaks both ways, maps
 * colours, and turns twips into pixels at a given DPI with rounding. Every function here is
 * stateless.
 */
#include "gui/qt_text.hpp"

#include <cmath>

namespace turvane::gui {

QString in_folder(const std::filesystem::path& folder, const QString& name) {
    // An empty folder gives the bare name. Otherwise std::filesystem joins the two, and its native
    // string becomes the QString.
    return folder.empty() ? name : QString::fromStdString((folder / name.toStdString()).string());
}

QString to_qstring(TextView text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

Text from_qstring(const QString& text) {
    const QList<uint> codes = text.toUcs4();
    Text out;
    out.reserve(static_cast<std::size_t>(codes.size()));
    for (const uint code : codes) {
        out.push_back(static_cast<char32_t>(code));
    }
    return out;
}

QString display_text(TextView text) {
    QString out = to_qstring(text);
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // CR LF pairs are replaced first, so that a pair does not turn into two breaks.
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

Text with_crlf(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Reducing to LF first keeps an existing CR LF from becoming CR CR LF.
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return from_qstring(out);
}

QColor to_qcolor(screen::Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QColor to_qcolor(unsigned rgb_value) {
    return to_qcolor(screen::rgb(rgb_value));
}

int twips_to_pixels(int twips, double dots_per_inch) {
    // lround rounds halves away from zero. For example, 1500 twips at 96 DPI is exactly 100
    // pixels.
    return static_cast<int>(std::lround(twips * dots_per_inch / kTwipsPerInch));
}

int pixels_to_twips(int pixels, double dots_per_inch) {
    // A zero or negative DPI gives 0 rather than dividing by it.
    if (dots_per_inch <= 0) {
        return 0;
    }
    return static_cast<int>(std::lround(pixels * kTwipsPerInch / dots_per_inch));
}

}  // namespace turvane::gui
