#pragma once

// A small QR Code encoder for short texts such as a mailto: link: byte mode, error correction
// level M, versions 1 to 6 (up to 106 bytes), the mask with the lowest penalty.

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace tournel {

class QrCode {
public:
    /// The symbol of `data`, or an invalid one (size 0) when the text is too long.
    static QrCode encodeBytes(const QByteArray& data);

    /// The largest number of bytes a version holds at level M (0 outside 1..6).
    static int byteCapacity(int version);
    /// The Reed-Solomon error correction codewords of `data` (generator of GF(256) with the
    /// polynomial x^8 + x^4 + x^3 + x^2 + 1).
    static std::vector<std::uint8_t> reedSolomonRemainder(const std::vector<std::uint8_t>& data,
                                                          int ecCodewords);
    /// The 15 format bits (level M and `mask`), with their BCH code and the standard XOR mask.
    static int formatBits(int mask);

    bool isValid() const { return _size > 0; }
    int version() const { return _version; }
    int mask() const { return _mask; }
    /// Modules per side (21 for version 1, 4 more per version).
    int size() const { return _size; }
    /// Whether the module at column `x`, row `y` is dark.
    bool module(int x, int y) const { return _modules[std::size_t(y * _size + x)]; }

private:
    QrCode() = default;

    void _drawFunctionPatterns();
    void _drawFinder(int cx, int cy);
    void _drawAlignment(int cx, int cy);
    void _drawFormatBits(int mask);
    void _setFunction(int x, int y, bool dark);
    void _placeCodewords(const std::vector<std::uint8_t>& codewords);
    void _applyMask(int mask);
    long _penalty() const;

    int _version = 0;
    int _size = 0;
    int _mask = -1;
    std::vector<bool> _modules;
    std::vector<bool> _isFunction;
};

} // namespace tournel
