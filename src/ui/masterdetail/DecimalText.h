#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tournel {

/// A decimal number typed by the user, read the same way whatever the interface language: an
/// optional sign, digits with an optional point and fraction, an optional exponent ("2.5",
/// "-3", ".5", "1e3"). Anything else, the empty text, a comma ("1,5") or a value too large for
/// a double gives nothing. Surrounding white space is ignored.
std::optional<double> parseDecimal(QStringView text);

/// The shortest decimal text that reads back as the same number, always with a fraction part:
/// "1.0", "500.0", "0.25"; very large or very small values in exponent form ("1e+21").
QString formatDecimal(double value);

} // namespace tournel
