#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <stdexcept>

namespace tournel {

/// The environment file's keys and values, in file order (first occurrence of a key wins).
class EnvFile {
public:
    /// Parses the text of an environment file.
    static EnvFile parse(const QString& text);
    /// Reads and parses a file (a resource path such as ":/env/.env.prod" works too).
    /// Throws EnvFileError when the file is missing or empty.
    static EnvFile load(const QString& path);

    bool contains(const QString& key) const { return _values.contains(key); }
    QString value(const QString& key, const QString& fallback = {}) const {
        return _values.value(key, fallback);
    }
    QStringList keys() const { return _order; }

private:
    QMap<QString, QString> _values;
    QStringList _order;
};

class EnvFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace tournel
