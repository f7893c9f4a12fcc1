#include "QrCodeItem.h"

#include <QPainter>

#include <algorithm>

namespace tournel {

namespace {
constexpr int kQuietZone = 4;
}

QrCodeItem::QrCodeItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(false);
}

void QrCodeItem::setText(const QString& text) {
    if (_text == text)
        return;
    _text = text;
    _code = QrCode::encode(text.toUtf8());
    emit textChanged();
    update();
}

void QrCodeItem::setDarkColor(const QColor& color) {
    if (_dark == color)
        return;
    _dark = color;
    emit darkColorChanged();
    update();
}

void QrCodeItem::setLightColor(const QColor& color) {
    if (_light == color)
        return;
    _light = color;
    emit lightColorChanged();
    update();
}

void QrCodeItem::paint(QPainter* painter) {
    if (!valid())
        return;
    const int modules = _code.size() + 2 * kQuietZone;
    const int side = int(std::min(width(), height()));
    const int scale = std::max(1, side / modules);
    const int drawn = scale * modules;
    const int left = (int(width()) - drawn) / 2;
    const int top = (int(height()) - drawn) / 2;
    painter->fillRect(QRect(left, top, drawn, drawn), _light);
    for (int y = 0; y < _code.size(); ++y) {
        for (int x = 0; x < _code.size(); ++x) {
            if (_code.module(x, y))
                painter->fillRect(QRect(left + (x + kQuietZone) * scale, top + (y + kQuietZone) * scale,
                                        scale, scale),
                                  _dark);
        }
    }
}

} // namespace tournel
