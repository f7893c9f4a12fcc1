/*
 * Encodes a byte string as a QR Code symbol at level M. encodeBytes picks the smallest version
 * that fits, builds the bit stream and codewords, and splits them into blocks with Reed-Solomon
 * correction, interleaved. It then draws the function patterns, which _setFunction marks in
 * _isFunction so that _placeCodewords and _applyMask skip them. Next it places the codeword bits
 * and tries all eight masks, keeping the one with the lowest _penalty.
 */
#include "QrCode.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace tournel {

namespace {

// Block structure of one version; the empty row at index 0 lets kLayouts be indexed by version
// directly.
struct Layout {
    int ecPerBlock;
    int blocks;
    int dataPerBlock;  // every block of these versions at level M has the same length
};

// Level M, versions 1 to 6.
constexpr std::array<Layout, 7> kLayouts = {{
    {0, 0, 0},
    {10, 1, 16},
    {16, 1, 28},
    {26, 1, 44},
    {18, 2, 32},
    {24, 2, 43},
    {16, 4, 27},
}};
constexpr int kMaxVersion = 6;

// Version 4, for example, has 2 blocks of 32, so 64 data codewords.
int dataCodewords(int version) {
    return kLayouts[std::size_t(version)].blocks * kLayouts[std::size_t(version)].dataPerBlock;
}

// GF(256) multiplication modulo x^8 + x^4 + x^3 + x^2 + 1.
std::uint8_t gfMultiply(std::uint8_t a, std::uint8_t b) {
    // Shift-and-add multiplication: walks b from its top bit, doubling the running product and
    // adding a wherever b has a one.
    int result = 0;
    for (int i = 7; i >= 0; --i) {
        // (result >> 7) is the bit the shift pushes to position 8; when it is set, the XOR with
        // 0x11D brings the product back below 256.
        result = (result << 1) ^ ((result >> 7) * 0x11D);
        result ^= ((b >> i) & 1) * a;
    }
    return std::uint8_t(result);
}

// Coefficients of the generator polynomial of the given degree, highest first, leading 1 left out.
std::vector<std::uint8_t> generator(int degree) {
    // Starts from the polynomial 1 and multiplies by (x + 2^i) for i from 0 to degree - 1; in
    // GF(256), adding and subtracting are both XOR.
    std::vector<std::uint8_t> result(std::size_t(degree), 0);
    result.back() = 1;
    std::uint8_t root = 1;
    for (int i = 0; i < degree; ++i) {
        for (std::size_t j = 0; j < result.size(); ++j) {
            // Multiplies the right-aligned polynomial by (x + root) in place. result[j + 1] holds
            // the next lower power, which the factor x moves up to j. After degree steps the
            // leading 1 has moved out of the vector, which is why it is left out.
            result[j] = gfMultiply(result[j], root);
            if (j + 1 < result.size())
                result[j] ^= result[j + 1];
        }
        root = gfMultiply(root, 0x02);
    }
    return result;
}

// The eight mask conditions over column x and row y; true flips a data module, and any mask
// outside 0 to 6 takes the last rule.
bool maskBit(int mask, int x, int y) {
    switch (mask) {
    case 0: return (x + y) % 2 == 0;
    case 1: return y % 2 == 0;
    case 2: return x % 3 == 0;
    case 3: return (x + y) % 3 == 0;
    case 4: return (x / 3 + y / 2) % 2 == 0;
    case 5: return x * y % 2 + x * y % 3 == 0;
    case 6: return (x * y % 2 + x * y % 3) % 2 == 0;
    default: return ((x + y) % 2 + x * y % 3) % 2 == 0;
    }
}

} // namespace

// Version 1 holds 16 data codewords, so (128 - 12) / 8 = 14 bytes; version 6 holds 108, so (864 -
// 12) / 8 = 106.
int QrCode::byteCapacity(int version) {
    if (version < 1 || version > kMaxVersion)
        return 0;
    // 4 bits of mode and 8 bits of length come before the bytes.
    return (dataCodewords(version) * 8 - 12) / 8;
}

std::vector<std::uint8_t> QrCode::reedSolomonRemainder(const std::vector<std::uint8_t>& data,
                                                       int ecCodewords) {
    // Long division of data times x^ecCodewords by the generator, in a shift register as long as
    // the remainder; with no data the remainder stays all zero.
    const std::vector<std::uint8_t> divisor = generator(ecCodewords);
    std::vector<std::uint8_t> result(std::size_t(ecCodewords), 0);
    for (std::uint8_t b : data) {
        // The incoming byte meets the top coefficient. The shift drops that coefficient and adds a
        // zero at the low end, then factor times the generator is subtracted.
        const std::uint8_t factor = b ^ result.front();
        result.erase(result.begin());
        result.push_back(0);
        for (std::size_t i = 0; i < result.size(); ++i)
            result[i] ^= gfMultiply(divisor[i], factor);
    }
    return result;
}

int QrCode::formatBits(int mask) {
    // Five data bits: the two level bits above the three mask bits, so mask 5 gives 0b00101.
    const int data = (0b00 << 3) | mask;  // level M is 00
    int remainder = data;
    // Ten steps of division by the format generator leave a 10-bit remainder.
    for (int i = 0; i < 10; ++i)
        remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537);
    return ((data << 10) | remainder) ^ 0x5412;
}

QrCode QrCode::encodeBytes(const QByteArray& data) {
    QrCode code;
    // Smallest version whose byte capacity holds the data: 15 bytes exceed version 1's 14 and fit
    // version 2's 26.
    int version = 1;
    while (version <= kMaxVersion && byteCapacity(version) < data.size())
        ++version;
    // Above 106 bytes this returns the default code, with size 0 (so isValid is false) and mask
    // -1.
    if (version > kMaxVersion)
        return code;

    // The bit stream: byte mode, length, bytes, terminator, padding.
    std::vector<bool> bits;
    auto append = [&bits](unsigned value, int count) {
        for (int i = count - 1; i >= 0; --i)
            bits.push_back(((value >> i) & 1) != 0);
    };
    // Mode indicator for byte mode, then an 8-bit count; data.size() is at most 106 here, so the
    // count fits.
    append(0b0100, 4);
    append(unsigned(data.size()), 8);
    for (char c : data)
        append(std::uint8_t(c), 8);
    const std::size_t capacityBits = std::size_t(dataCodewords(version)) * 8;
    // Terminator of up to four zero bits, fewer when the stream nearly fills the capacity.
    append(0, int(std::min<std::size_t>(4, capacityBits - bits.size())));
    // Zero bits up to the next byte boundary.
    append(0, int((8 - bits.size() % 8) % 8));
    // Pad bytes alternate between 0xEC and 0x11: XOR with their combined XOR switches from one to
    // the other.
    for (std::uint8_t pad = 0xEC; bits.size() < capacityBits; pad ^= 0xEC ^ 0x11)
        append(pad, 8);

    // The stream is now exactly capacityBits long; bits are packed most significant first.
    std::vector<std::uint8_t> codewords(bits.size() / 8, 0);
    for (std::size_t i = 0; i < bits.size(); ++i)
        codewords[i / 8] |= std::uint8_t(bits[i] ? 1 << (7 - i % 8) : 0);

    // Blocks with their error correction, interleaved.
    const Layout& layout = kLayouts[std::size_t(version)];
    std::vector<std::vector<std::uint8_t>> dataBlocks, ecBlocks;
    for (int b = 0; b < layout.blocks; ++b) {
        // Consecutive slices of the data codewords; version 6 gives four blocks of 27, each with
        // its own 16 error correction codewords.
        const auto begin = codewords.begin() + b * layout.dataPerBlock;
        dataBlocks.emplace_back(begin, begin + layout.dataPerBlock);
        ecBlocks.push_back(reedSolomonRemainder(dataBlocks.back(), layout.ecPerBlock));
    }
    std::vector<std::uint8_t> interleaved;
    // Byte i of every block in turn, all data bytes before all error correction bytes; version 4
    // gives d0[0], d1[0], d0[1], d1[1] and so on.
    for (int i = 0; i < layout.dataPerBlock; ++i)
        for (const auto& block : dataBlocks)
            interleaved.push_back(block[std::size_t(i)]);
    for (int i = 0; i < layout.ecPerBlock; ++i)
        for (const auto& block : ecBlocks)
            interleaved.push_back(block[std::size_t(i)]);

    code._version = version;
    code._size = version * 4 + 17;
    code._modules.assign(std::size_t(code._size * code._size), false);
    code._isFunction.assign(std::size_t(code._size * code._size), false);
    // Function patterns come first, so placement skips their modules.
    code._drawFunctionPatterns();
    code._placeCodewords(interleaved);

    // The mask with the lowest penalty.
    long best = std::numeric_limits<long>::max();
    int bestMask = 0;
    // Each trial draws the format bits for its mask before scoring, because those modules count in
    // the penalty.
    for (int mask = 0; mask < 8; ++mask) {
        code._applyMask(mask);
        code._drawFormatBits(mask);
        const long penalty = code._penalty();
        if (penalty < best) {
            best = penalty;
            bestMask = mask;
        }
        // Masking XORs only data modules, so a second pass restores them; the last trial's format
        // bits are overwritten below.
        code._applyMask(mask);  // undoes it
    }
    code._applyMask(bestMask);
    code._drawFormatBits(bestMask);
    code._mask = bestMask;
    return code;
}

// Row-major index y * _size + x, the same as module() reads.
void QrCode::_setFunction(int x, int y, bool dark) {
    _modules[std::size_t(y * _size + x)] = dark;
    _isFunction[std::size_t(y * _size + x)] = true;
}

void QrCode::_drawFunctionPatterns() {
    // Timing patterns along row and column 6, dark on even positions; the finders drawn next
    // overwrite their ends.
    for (int i = 0; i < _size; ++i) {
        _setFunction(6, i, i % 2 == 0);
        _setFunction(i, 6, i % 2 == 0);
    }
    _drawFinder(3, 3);
    _drawFinder(_size - 4, 3);
    _drawFinder(3, _size - 4);
    // Versions 2 to 6 have a single alignment pattern, centred 7 modules in from the bottom and
    // right edges.
    if (_version >= 2)
        _drawAlignment(_size - 7, _size - 7);
    _drawFormatBits(0);  // reserves the format areas; drawn again with the chosen mask
}

void QrCode::_drawFinder(int cx, int cy) {
    // The 7x7 finder and its light separator.
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const int x = cx + dx, y = cy + dy;
            if (x < 0 || y < 0 || x >= _size || y >= _size)
                continue;
            // Distance 0 and 1 form the dark 3x3 core, 2 the light ring, 3 the dark border and 4
            // the light separator; separator cells outside the symbol are skipped.
            const int distance = std::max(std::abs(dx), std::abs(dy));
            _setFunction(x, y, distance != 2 && distance != 4);
        }
    }
}

// 5x5 pattern: dark centre and border, with a light ring at distance 1.
void QrCode::_drawAlignment(int cx, int cy) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            _setFunction(cx + dx, cy + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
}

void QrCode::_drawFormatBits(int mask) {
    const int bits = formatBits(mask);
    auto bit = [bits](int i) { return ((bits >> i) & 1) != 0; };
    // Around the top-left finder.
    for (int i = 0; i <= 5; ++i)
        _setFunction(8, i, bit(i));
    // Row 6 holds the timing pattern, so bit 6 goes to row 7.
    _setFunction(8, 7, bit(6));
    _setFunction(8, 8, bit(7));
    _setFunction(7, 8, bit(8));
    // Bits 9 to 14 run along row 8 from column 5 down to 0, skipping timing column 6.
    for (int i = 9; i < 15; ++i)
        _setFunction(14 - i, 8, bit(i));
    // The copy beside the two other finders.
    for (int i = 0; i < 8; ++i)
        _setFunction(_size - 1 - i, 8, bit(i));
    // Bits 8 to 14 go in column 8, rows size - 7 to size - 1, beside the bottom-left finder.
    for (int i = 8; i < 15; ++i)
        _setFunction(8, _size - 15 + i, bit(i));
    _setFunction(8, _size - 8, true);  // the dark module
}

// Puts bits, most significant first, into non-function modules along two-column strips that zigzag
// from the bottom-right corner.
void QrCode::_placeCodewords(const std::vector<std::uint8_t>& codewords) {
    std::size_t i = 0;
    const std::size_t totalBits = codewords.size() * 8;
    // Column pairs from the right, up and down in turn; column 6 is the timing pattern.
    for (int right = _size - 1; right >= 1; right -= 2) {
        if (right == 6)
            right = 5;
        for (int vert = 0; vert < _size; ++vert) {
            for (int j = 0; j < 2; ++j) {
                const int x = right - j;
                // Strips alternate direction; the first, at right = size - 1, runs upward: for
                // version 1, right = 20 gives 21 & 2 = 0.
                const bool upward = ((right + 1) & 2) == 0;
                const int y = upward ? _size - 1 - vert : vert;
                // Function modules are skipped without using up a bit.
                if (_isFunction[std::size_t(y * _size + x)])
                    continue;
                if (i < totalBits)
                    _modules[std::size_t(y * _size + x)] = ((codewords[i >> 3] >> (7 - (i & 7))) & 1) != 0;
                ++i;  // the remainder bits stay light
            }
        }
    }
}

// Flips each data module where the mask rule holds; function modules stay as drawn.
void QrCode::_applyMask(int mask) {
    for (int y = 0; y < _size; ++y) {
        for (int x = 0; x < _size; ++x) {
            const std::size_t k = std::size_t(y * _size + x);
            if (!_isFunction[k] && maskBit(mask, x, y))
                _modules[k] = !_modules[k];
        }
    }
}

// Scores a masked symbol by four rules; lower is better, and only the comparison between masks
// matters.
long QrCode::_penalty() const {
    long penalty = 0;
    auto at = [this](int x, int y) { return module(x, y); };

    // Runs of five or more modules of one colour, in rows and columns.
    for (int pass = 0; pass < 2; ++pass) {
        for (int a = 0; a < _size; ++a) {
            int run = 1;
            // b runs one past the end, so a run that reaches the edge is scored too.
            for (int b = 1; b <= _size; ++b) {
                const bool same = b < _size && (pass == 0 ? at(b, a) == at(b - 1, a)
                                                          : at(a, b) == at(a, b - 1));
                if (same) {
                    ++run;
                } else {
                    // A run of 5 costs 3, and each module beyond adds 1, so a run of 7 costs 5.
                    if (run >= 5)
                        penalty += 3 + (run - 5);
                    run = 1;
                }
            }
        }
    }
    // Blocks of 2x2 of one colour.
    for (int y = 0; y + 1 < _size; ++y)
        for (int x = 0; x + 1 < _size; ++x)
            if (at(x, y) == at(x + 1, y) && at(x, y) == at(x, y + 1) && at(x, y) == at(x + 1, y + 1))
                penalty += 3;
    // Finder-like sequences 1:1:3:1:1 with four light modules on one side.
    static const bool pattern[11] = {true, false, true, true, true, false, true, false, false, false, false};
    // Pass 0 reads rows and pass 1 columns; the pattern and its mirror each add 40 per matching
    // window.
    for (int pass = 0; pass < 2; ++pass) {
        for (int a = 0; a < _size; ++a) {
            for (int b = 0; b + 11 <= _size; ++b) {
                bool forward = true, backward = true;
                for (int k = 0; k < 11; ++k) {
                    const bool m = pass == 0 ? at(b + k, a) : at(a, b + k);
                    forward = forward && m == pattern[k];
                    backward = backward && m == pattern[10 - k];
                }
                penalty += (forward ? 40 : 0) + (backward ? 40 : 0);
            }
        }
    }
    // Balance of dark and light modules.
    const long dark = std::count(_modules.begin(), _modules.end(), true);
    const long total = long(_size) * _size;
    const long percent = dark * 100 / total;
    // Each full 5 points away from 50% dark costs 10: 58% gives 8 / 5 = 1, so 10.
    penalty += std::labs(percent - 50) / 5 * 10;
    return penalty;
}

} // namespace tournel
