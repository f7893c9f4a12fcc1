// The QR code encoder: Reed-Solomon codewords of the standard's worked example, format bits,
// version choice, and the fixed patterns of the symbol.

#include "about/QrCode.h"

#include <gtest/gtest.h>

using tournel::QrCode;

namespace {

TEST(QrCode, ReedSolomonOfTheHelloWorldExample) {
    // "HELLO WORLD" at 1-M: 16 data codewords and their 10 error correction codewords.
    const std::vector<std::uint8_t> data = {32, 91, 11, 120, 209, 114, 220, 77, 67, 64, 236, 17, 236, 17, 236, 17};
    const std::vector<std::uint8_t> ec = {196, 35, 39, 119, 235, 215, 231, 226, 93, 23};
    EXPECT_EQ(QrCode::reedSolomonRemainder(data, 10), ec);
}

TEST(QrCode, FormatBitsOfLevelM) {
    // Level M with masks 0 and 5, from the standard's table of format information.
    EXPECT_EQ(QrCode::formatBits(0), 0b101010000010010);
    EXPECT_EQ(QrCode::formatBits(5), 0b100000011001110);
}

TEST(QrCode, SmallestVersionThatHoldsTheText) {
    const struct {
        int bytes;
        int version;
    } rows[] = {{0, 1}, {14, 1}, {15, 2}, {26, 2}, {27, 3}, {42, 3}, {43, 4}, {62, 4}, {63, 5}, {84, 5}, {85, 6}, {106, 6}};
    for (const auto& r : rows) {
        const QrCode code = QrCode::encodeBytes(QByteArray(r.bytes, 'a'));
        ASSERT_TRUE(code.isValid()) << r.bytes;
        EXPECT_EQ(code.version(), r.version) << r.bytes;
        EXPECT_EQ(code.size(), 17 + 4 * r.version);
    }
    EXPECT_FALSE(QrCode::encodeBytes(QByteArray(107, 'a')).isValid());
}

TEST(QrCode, FixedPatternsAndFormatInformation) {
    const QrCode code = QrCode::encodeBytes("mailto:contact@tournel.app");
    ASSERT_TRUE(code.isValid());
    const int n = code.size();
    ASSERT_EQ(n, 25);

    // The three finders: dark ring, light ring, dark 3x3 centre, light separator.
    for (auto [ox, oy] : {std::pair{0, 0}, std::pair{n - 7, 0}, std::pair{0, n - 7}}) {
        for (int y = -1; y <= 7; ++y) {
            for (int x = -1; x <= 7; ++x) {
                const int mx = ox + x, my = oy + y;
                if (mx < 0 || my < 0 || mx >= n || my >= n)
                    continue;
                const int d = std::max(std::abs(x - 3), std::abs(y - 3));
                EXPECT_EQ(code.module(mx, my), d != 2 && d != 4) << mx << "," << my;
            }
        }
    }
    // Timing patterns alternate, the dark module is set, the alignment pattern sits at (18, 18).
    for (int i = 8; i < n - 8; ++i) {
        EXPECT_EQ(code.module(i, 6), i % 2 == 0);
        EXPECT_EQ(code.module(6, i), i % 2 == 0);
    }
    EXPECT_TRUE(code.module(8, n - 8));
    EXPECT_TRUE(code.module(18, 18));
    EXPECT_FALSE(code.module(17, 18));
    EXPECT_TRUE(code.module(16, 18));

    // Both copies of the format information read back as level M with the chosen mask.
    int first = 0, second = 0;
    const std::pair<int, int> firstCopy[15] = {{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 5}, {8, 7}, {8, 8},
                                               {7, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 8}, {0, 8}};
    for (int i = 0; i < 15; ++i) {
        first |= int(code.module(firstCopy[i].first, firstCopy[i].second)) << i;
        const bool bit = i < 8 ? code.module(n - 1 - i, 8) : code.module(8, n - 15 + i);
        second |= int(bit) << i;
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, QrCode::formatBits(code.mask()));
    EXPECT_EQ((first ^ 0x5412) >> 13, 0b00);  // level M
}

} // namespace
