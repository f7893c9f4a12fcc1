/*
 * Reads and writes decimal numbers the same way in every language. Parsing checks the whole text
 * against a fixed grammar before converting it in the C locale, and formatting uses
 * `std::to_chars` for round-trip output.
 */
#include "masterdetail/DecimalText.h"

#include <QLocale>
#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace tournel {

std::optional<double> parseDecimal(QStringView text) {
    static const QRegularExpression number(
        QStringLiteral(R"(^[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?$)"));
    const QString trimmed = text.trimmed().toString();
    // The pattern has to match the whole trimmed text, so "1,5" or "1.5x" fails here before any
    // conversion.
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The C locale: no group separators, a point as the decimal mark.
    const double value = QLocale::c().toDouble(trimmed, &ok);
    // A text can match the pattern and still overflow: "1e400" fits the grammar but gives nothing
    // here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString formatDecimal(double value) {
    if (!std::isfinite(value))
        return QString::number(value);
    char buffer[64];
    const double magnitude = std::fabs(value);
    // Fixed notation is used for 0 and for 1e-6 ≤ |v| < 1e21. Other values take the shortest form,
    // so 1e-7 gives "1e-07".
    const bool fixed = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21);
    const auto result = fixed ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + sizeof buffer, value);
    QString out = QString::fromLatin1(buffer, result.ptr - buffer);
    // Whole numbers print without a point (500 gives "500") and get ".0" appended, while exponent
    // forms are left as they are.
    if (!out.contains(QLatin1Char('.')) && !out.contains(QLatin1Char('e')))
        out += QStringLiteral(".0");
    return out;
}

} // namespace tournel
