#include "storage/EnvFile.h"

#include <QFile>
#include <QRegularExpression>

namespace tournel {

namespace {

bool isKeyChar(QChar c, bool first) {
    return c == QLatin1Char('_') || (c.isLetter() && c.unicode() < 128) ||
           (!first && c.isDigit());
}

// Replaces $KEY and ${KEY} by earlier values (nothing when unknown); "\$" keeps a literal "$".
QString expand(const QString& value, const QMap<QString, QString>& known) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\\') && i + 1 < value.size() && value[i + 1] == QLatin1Char('$')) {
            out += QLatin1Char('$');
            ++i;
            continue;
        }
        if (c != QLatin1Char('$')) {
            out += c;
            continue;
        }
        qsizetype j = i + 1;
        const bool braced = j < value.size() && value[j] == QLatin1Char('{');
        if (braced)
            ++j;
        const qsizetype start = j;
        while (j < value.size() && isKeyChar(value[j], j == start))
            ++j;
        const QString name = value.mid(start, j - start);
        if (name.isEmpty() || (braced && (j >= value.size() || value[j] != QLatin1Char('}')))) {
            out += c;  // not a reference: keep the dollar sign as written
            continue;
        }
        out += known.value(name);
        i = braced ? j : j - 1;
    }
    return out;
}

} // namespace

EnvFile EnvFile::parse(const QString& text) {
    EnvFile env;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("export ")))
            line = line.mid(7).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        QString raw = line.mid(eq + 1).trimmed();
        if (key.isEmpty() || env._values.contains(key))
            continue;  // the first occurrence wins

        QString value;
        const QChar quote = raw.isEmpty() ? QChar() : raw[0];
        if ((quote == QLatin1Char('"') || quote == QLatin1Char('\'')) &&
            raw.indexOf(quote, 1) > 0) {
            // Quoted: the text up to the closing quote; anything after it is ignored.
            qsizetype end = 1;
            while (end < raw.size()) {
                if (raw[end] == QLatin1Char('\\') && end + 1 < raw.size() && raw[end + 1] == quote)
                    end += 2;
                else if (raw[end] == quote)
                    break;
                else
                    ++end;
            }
            value = raw.mid(1, end - 1);
            if (quote == QLatin1Char('\'')) {
                value.replace(QStringLiteral("\\'"), QStringLiteral("'"));
                // Single quotes keep their content literally.
            } else {
                value.replace(QStringLiteral("\\\""), QStringLiteral("\""));
                value.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
                value = expand(value, env._values);
            }
        } else {
            const qsizetype hash = raw.indexOf(QLatin1Char('#'));
            if (hash >= 0)
                raw = raw.left(hash).trimmed();
            value = expand(raw, env._values);
        }
        env._values.insert(key, value);
        env._order.append(key);
    }
    return env;
}

EnvFile EnvFile::load(const QString& path) {
    QFile file(path);
    if (!file.exists())
        throw EnvFileError("Environment file not found: " + path.toStdString());
    if (!file.open(QIODevice::ReadOnly))
        throw EnvFileError("Environment file cannot be read: " + path.toStdString());
    const QByteArray bytes = file.readAll();
    if (bytes.trimmed().isEmpty())
        throw EnvFileError("Environment file is empty: " + path.toStdString());
    return parse(QString::fromUtf8(bytes));
}

} // namespace tournel
