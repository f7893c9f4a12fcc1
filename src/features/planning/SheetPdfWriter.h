#pragma once

// The printed sheets of planning (the van loading sheet, the day sheets): A4 portrait PDF pages
// written top to bottom with a title, headings, plain and bold lines, and tables whose columns
// are fractions of the page width. A line that does not fit opens a new page; a table row is
// never split.

#include <QList>
#include <QString>

#include <memory>

class QPdfWriter;
class QPainter;

namespace tournel {

class SheetPdfWriter {
public:
    struct Column {
        double from = 0;   ///< left edge, fraction of the width
        double to = 1;     ///< right edge, fraction of the width
        bool right = false; ///< right-aligned (numbers)
    };
    enum class Style { Body, Bold, Muted };

    SheetPdfWriter();
    ~SheetPdfWriter();

    /// Opens `path` for writing with the document's title; false when the file cannot be written.
    bool begin(const QString& path, const QString& documentTitle);
    /// Ends the document; false when the painter failed.
    bool end();

    void title(const QString& text);
    void heading(const QString& text);
    void line(const QString& text, Style style = Style::Body, double indent = 0);
    /// One row of a table: the texts in their columns (elided when too long), on one line.
    void row(const QList<Column>& columns, const QStringList& texts, Style style = Style::Body);
    /// A thin rule under the last line.
    void rule();
    /// Empty space of `lines` body lines.
    void space(double lines = 1);
    /// Starts the next page (nothing when the current page is still empty).
    void newPage();
    /// Starts a new page unless `lines` body lines still fit on this one.
    void keepTogether(int lines);

private:
    struct Fonts;
    int _height(Style style) const;
    void _ensure(int height);

    std::unique_ptr<QPdfWriter> _writer;
    std::unique_ptr<QPainter> _painter;
    std::unique_ptr<Fonts> _fonts;
    int _y = 0;
    int _width = 0;
    int _pageHeight = 0;
};

} // namespace tournel
