#pragma once

// A small RFC 4180 writer: fields separated by commas, records ended by CRLF, a field quoted
// (with its quotes doubled) when it holds a comma, a quote, CR or LF. Files are UTF-8 with a
// byte order mark, so that spreadsheet programs read accented names correctly.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tournel {

class CsvWriter {
public:
    /// One field as it appears in the file.
    static QByteArray field(const QString& value);
    /// One record, CRLF included.
    static QByteArray record(const QStringList& fields);

    void addRecord(const QStringList& fields) {
        _data += record(fields);
        ++_records;
    }
    qsizetype recordCount() const { return _records; }
    /// The whole text as UTF-8, with the byte order mark in front.
    QByteArray data() const;
    /// Writes the text to `path`, replacing the file only once everything is written.
    /// Returns false and fills `error` (when given) on failure.
    bool writeTo(const QString& path, QString* error = nullptr) const;

private:
    QByteArray _data;
    qsizetype _records = 0;
};

} // namespace tournel
