#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

#include <memory>

namespace tournel {

/// A QR code symbol made by libqrencode: byte mode, error correction level M, the smallest
/// version that holds the text.
class QrCode {
public:
    /// The symbol of `data`, or an invalid one (size 0) when it cannot be encoded.
    static QrCode encode(const QByteArray& data);

    bool isValid() const { return _size > 0; }
    /// Modules per side (21 for version 1, 4 more per version).
    int size() const { return _size; }
    /// Whether the module at column `x`, row `y` is dark.
    bool module(int x, int y) const { return (_modules[y * _size + x] & 1) != 0; }
    /// The symbol with a light quiet zone of `quietZone` modules, `scale` pixels per module.
    QImage toImage(int scale, int quietZone, QColor dark = Qt::black, QColor light = Qt::white) const;

private:
    int _size = 0;
    QByteArray _modules;  // one byte per module, bit 0 dark
};

} // namespace tournel
