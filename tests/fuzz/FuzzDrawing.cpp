#include "FuzzDrawing.h"

#include "LoadingSheet.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <unistd.h>

namespace tournel::fuzz {

namespace {

// The bytes as UTF-8 texts, cut at 0x1F; missing ones are empty.
QStringList textsOf(const std::uint8_t* data, std::size_t size) {
    QStringList texts;
    for (const QByteArray& t : QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\x1f'))
        texts << QString::fromUtf8(t);
    return texts;
}

// A loading sheet whose every text comes from the input: week label, dates and operator, then
// groups of four texts as item lines (name, quantity, unit, total) in sections of three lines,
// the rest as stops (name, address). Written as a PDF; writing must succeed.
void writeLoadingSheet(const std::uint8_t* data, std::size_t size) {
    static const QString path = QDir::temp().filePath(
        QStringLiteral("tournel-fuzz-sheet-%1.pdf").arg(QString::number(qint64(::getpid()))));
    const QStringList t = textsOf(data, size);
    qsizetype at = 0;
    auto next = [&] { return at < t.size() ? t[at++] : QString(); };
    LoadingSheet sheet;
    sheet.weekLabel = next();
    sheet.dateRange = next();
    sheet.operatorName = next();
    const qsizetype lines = (t.size() - at) / 2 / 4;
    for (qsizetype i = 0; i < lines; ++i) {
        if (i % 3 == 0)
            sheet.sections.append({next(), {}});
        LoadingSheet::Line line;
        line.name = next();
        line.quantity = next();
        line.unit = next();
        line.total = next();
        sheet.sections.last().lines.append(line);
    }
    while (at < t.size())
        sheet.stops.append({next(), next()});
    if (!writeLoadingSheetPdf(sheet, path))
        std::abort();
    QFile::remove(path);
}

} // namespace

const std::vector<Reader>& drawingReaders() {
    static const std::vector<Reader> all = {
        {"loading_sheet_pdf", writeLoadingSheet},
    };
    return all;
}

} // namespace tournel::fuzz
