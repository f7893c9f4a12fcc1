/*
 * Draws a 256-pixel PNG tile for a zoom/x/y address from formulas alone. Each pixel centre is
 * turned into latitude and longitude by inverse Web Mercator, coloured as land or water by isLand,
 * and shaded along a 64-pixel grid and a grey top and left edge. The tile is then labelled with
 * its own z/x/y in a 3×5 pixel font. Out-of-range addresses and encoding failures give an empty
 * optional; otherwise the string holds the PNG bytes.
 */
#include "Tiles.h"

#include <QBuffer>
#include <QImage>

#include <cmath>
#include <string_view>

namespace tournel::devserver {

namespace {

constexpr int kSize = 256;

// A 3×5 pixel font for the tile label; each glyph is five rows of three bits.
struct Glyph {
    char c;
    unsigned char rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'/', {1, 1, 2, 4, 4}}, {'z', {0, 7, 1, 2, 7}},
};

const unsigned char* glyph(char c) {
    for (const Glyph& g : kGlyphs)
        if (g.c == c)
            return g.rows;
    return nullptr;
}

void drawText(QImage& img, std::string_view text, int scale, QRgb colour) {
    const int advance = 4 * scale;
    // A glyph is three columns plus a one-column gap, all times scale, and the last gap is
    // dropped. Example: "3/5/2" at scale 4 gives advance 16, width 76, left 90 and top 118. The
    // pale box reaches 2 scale units beyond the text on every side.
    const int width = static_cast<int>(text.size()) * advance - scale;
    const int left = (kSize - width) / 2;
    const int top = (kSize - 5 * scale) / 2;
    // A pale box behind the label.
    for (int y = top - 2 * scale; y < top + 7 * scale; ++y)
        for (int x = left - 2 * scale; x < left + width + 2 * scale; ++x)
            if (x >= 0 && x < kSize && y >= 0 && y < kSize)
                img.setPixel(x, y, qRgb(250, 250, 246));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char* rows = glyph(text[i]);
        if (!rows)
            continue;
        for (int r = 0; r < 5; ++r)
            for (int b = 0; b < 3; ++b)
                if (rows[r] & (4 >> b))
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            img.setPixel(left + static_cast<int>(i) * advance + b * scale + dx,
                                         top + r * scale + dy, colour);
    }
}

bool isLand(double lat, double lon) {
    // La Réunion as an ellipse, plus a loose pattern of "continents" elsewhere.
    const double dLat = (lat + 21.115) / 0.20, dLon = (lon - 55.536) / 0.29;
    // The offsets are measured in half-axes of 0.20° latitude and 0.29° longitude, so a sum below
    // 1 lies inside the ellipse.
    if (dLat * dLat + dLon * dLon < 1.0)
        return true;
    return std::sin(lon / 23.0) + std::cos(lat / 17.0) > 1.15;
}

} // namespace

std::optional<std::string> renderTile(int z, long long x, long long y) {
    if (z < 0 || z > 22)
        return std::nullopt;
    // The tile count per side at zoom z. Capping z at 22 keeps n and n×256 exact.
    const long long n = 1LL << z;
    if (x < 0 || y < 0 || x >= n || y >= n)
        return std::nullopt;

    QImage img(kSize, kSize, QImage::Format_RGB32);
    const double world = static_cast<double>(n) * kSize;
    for (int py = 0; py < kSize; ++py) {
        const double gy = static_cast<double>(y) * kSize + py + 0.5;
        const double lat = std::atan(std::sinh(M_PI * (1.0 - 2.0 * gy / world))) * 180.0 / M_PI;
        for (int px = 0; px < kSize; ++px) {
            const double gx = static_cast<double>(x) * kSize + px + 0.5;
            const double lon = gx / world * 360.0 - 180.0;
            QRgb c = isLand(lat, lon) ? qRgb(236, 232, 220) : qRgb(170, 211, 223);
            // Every 64th row and column is darkened by 18 per channel, and row and column 0 turn
            // grey, so the quarter lines and tile edges show.
            if (px % 64 == 0 || py % 64 == 0)
                c = qRgb(qRed(c) - 18, qGreen(c) - 18, qBlue(c) - 18);
            if (px == 0 || py == 0)
                c = qRgb(150, 150, 150);
            img.setPixel(px, py, c);
        }
    }
    const std::string label = std::to_string(z) + "/" + std::to_string(x) + "/" + std::to_string(y);
    // "22/4194303/4194303" has 18 characters, so scale 3 gives width 213, which fits within 256
    // pixels.
    drawText(img, label, label.size() > 14 ? 3 : 4, qRgb(90, 70, 60));

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!img.save(&buffer, "PNG"))
        return std::nullopt;
    return bytes.toStdString();
}

} // namespace tournel::devserver
