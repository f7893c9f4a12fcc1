#pragma once

#include "QrCode.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// Draws the QR code of `text` (dark modules on a light square with a quiet zone of four
/// modules), scaled to whole pixels per module and centred.
class QrCodeItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor darkColor READ darkColor WRITE setDarkColor NOTIFY darkColorChanged)
    Q_PROPERTY(QColor lightColor READ lightColor WRITE setLightColor NOTIFY lightColorChanged)
    /// The text fits a symbol (false when it is too long).
    Q_PROPERTY(bool valid READ valid NOTIFY textChanged)
public:
    explicit QrCodeItem(QQuickItem* parent = nullptr);

    QString text() const { return _text; }
    void setText(const QString& text);
    QColor darkColor() const { return _dark; }
    void setDarkColor(const QColor& color);
    QColor lightColor() const { return _light; }
    void setLightColor(const QColor& color);
    bool valid() const { return !_text.isEmpty() && _code.isValid(); }

    void paint(QPainter* painter) override;

signals:
    void textChanged();
    void darkColorChanged();
    void lightColorChanged();

private:
    QString _text;
    QrCode _code;
    QColor _dark = Qt::black;
    QColor _light = Qt::white;
};

} // namespace tournel
