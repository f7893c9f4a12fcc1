#include "SheetPdfWriter.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tournel {

struct SheetPdfWriter::Fonts {
    QFont title, heading, body, bold, muted;
};

SheetPdfWriter::SheetPdfWriter() = default;
SheetPdfWriter::~SheetPdfWriter() {
    if (_painter && _painter->isActive())
        _painter->end();
}

bool SheetPdfWriter::begin(const QString& path, const QString& documentTitle) {
    // QPdfWriter reports no failure to open its file: try it first.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();

    _writer = std::make_unique<QPdfWriter>(path);
    _writer->setPageSize(QPageSize(QPageSize::A4));
    _writer->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    _writer->setResolution(300);
    _writer->setTitle(documentTitle);
    _writer->setCreator(QStringLiteral("Tournel"));

    _fonts = std::make_unique<Fonts>();
    _fonts->title = QFont(QStringLiteral("DejaVu Sans"));
    _fonts->title.setPointSizeF(18);
    _fonts->title.setBold(true);
    _fonts->heading = _fonts->title;
    _fonts->heading.setPointSizeF(12);
    _fonts->body = _fonts->title;
    _fonts->body.setPointSizeF(10);
    _fonts->body.setBold(false);
    _fonts->bold = _fonts->body;
    _fonts->bold.setBold(true);
    _fonts->muted = _fonts->body;
    _fonts->muted.setPointSizeF(9);

    _painter = std::make_unique<QPainter>();
    if (!_painter->begin(_writer.get()))
        return false;
    const QRect page = _painter->viewport();
    _width = page.width();
    _pageHeight = page.height();
    _y = 0;
    return true;
}

bool SheetPdfWriter::end() {
    return _painter && _painter->end();
}

int SheetPdfWriter::_height(Style style) const {
    const QFont& f = style == Style::Bold ? _fonts->bold : style == Style::Muted ? _fonts->muted : _fonts->body;
    return QFontMetrics(f, _writer.get()).height();
}

void SheetPdfWriter::_ensure(int height) {
    if (_y > 0 && _y + height > _pageHeight)
        newPage();
}

void SheetPdfWriter::newPage() {
    if (_y == 0)
        return;
    _writer->newPage();
    _y = 0;
}

void SheetPdfWriter::keepTogether(int lines) {
    _ensure(lines * _height(Style::Body));
}

void SheetPdfWriter::space(double lines) {
    _y += int(lines * _height(Style::Body));
}

namespace {

void drawText(QPainter& painter, QPaintDevice* device, const QFont& font, const QRect& box, const QString& text,
              bool right) {
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QString shown = QFontMetrics(font, device).elidedText(text, Qt::ElideRight, box.width());
    painter.drawText(box, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, shown);
}

} // namespace

void SheetPdfWriter::title(const QString& text) {
    const int h = QFontMetrics(_fonts->title, _writer.get()).height();
    _ensure(h);
    drawText(*_painter, _writer.get(), _fonts->title, QRect(0, _y, _width, h), text, false);
    _y += h;
}

void SheetPdfWriter::heading(const QString& text) {
    const int h = QFontMetrics(_fonts->heading, _writer.get()).height();
    _ensure(h + _height(Style::Body));
    drawText(*_painter, _writer.get(), _fonts->heading, QRect(0, _y, _width, h), text, false);
    _y += h;
}

void SheetPdfWriter::line(const QString& text, Style style, double indent) {
    const int h = _height(style);
    _ensure(h);
    const QFont& f = style == Style::Bold ? _fonts->bold : style == Style::Muted ? _fonts->muted : _fonts->body;
    const int x = int(indent * _width);
    drawText(*_painter, _writer.get(), f, QRect(x, _y, _width - x, h), text, false);
    _y += h;
}

void SheetPdfWriter::row(const QList<Column>& columns, const QStringList& texts, Style style) {
    const int h = _height(style);
    _ensure(h);
    const QFont& f = style == Style::Bold ? _fonts->bold : style == Style::Muted ? _fonts->muted : _fonts->body;
    const int gap = _width / 100;
    for (qsizetype i = 0; i < columns.size() && i < texts.size(); ++i) {
        const int left = int(columns[i].from * _width), right = int(columns[i].to * _width);
        drawText(*_painter, _writer.get(), f, QRect(left, _y, std::max(1, right - left - gap), h), texts[i],
                 columns[i].right);
    }
    _y += h;
}

void SheetPdfWriter::rule() {
    _painter->setPen(Qt::black);
    _painter->drawLine(0, _y, _width, _y);
}

} // namespace tournel
