#include "QrCode.h"

#include <QPainter>

#include <qrencode.h>

namespace tournel {

QrCode QrCode::encode(const QByteArray& data) {
    QrCode code;
    if (data.isEmpty())
        return code;
    std::unique_ptr<QRcode, decltype(&QRcode_free)> symbol(
        QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char*>(data.constData()),
                          0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!symbol)
        return code;
    code._size = symbol->width;
    code._modules = QByteArray(reinterpret_cast<const char*>(symbol->data), symbol->width * symbol->width);
    return code;
}

QImage QrCode::toImage(int scale, int quietZone, QColor dark, QColor light) const {
    if (!isValid() || scale < 1)
        return {};
    const int side = (_size + 2 * quietZone) * scale;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(light);
    QPainter painter(&image);
    for (int y = 0; y < _size; ++y)
        for (int x = 0; x < _size; ++x)
            if (module(x, y))
                painter.fillRect((x + quietZone) * scale, (y + quietZone) * scale, scale, scale, dark);
    return image;
}

} // namespace tournel
