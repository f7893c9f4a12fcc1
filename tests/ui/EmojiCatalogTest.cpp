// The emoji table made at build time from the Unicode data: its size, known emoji with their
// group and name, skin-tone variants attached to their base, and the name search.

#include "emoji/EmojiCatalog.h"
#include "emoji/EmojiPlatform.h"

#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>

using namespace tournel;

namespace {

const EmojiCatalog& catalog() { return EmojiCatalog::instance(); }

std::string str(const QString& s) { return s.toStdString(); }

bool hasModifier(const QString& emoji) {
    for (const char32_t c : emoji.toUcs4())
        if (c >= 0x1F3FB && c <= 0x1F3FF)
            return true;
    return false;
}

} // namespace

TEST(EmojiCatalog, SizeIsPlausible) {
    // Unicode 15.0 has 3655 fully-qualified emoji, about half of them skin-tone forms.
    EXPECT_GE(catalog().size(), 1500);
    EXPECT_LE(catalog().size(), 3000);
    EXPECT_GE(catalog().variantCount(), 1500);
    EXPECT_GE(catalog().size() + catalog().variantCount(), 3500);
    EXPECT_EQ(catalog().groups().front(), QStringLiteral("Smileys & Emotion"));
    EXPECT_EQ(catalog().groups().back(), QStringLiteral("Flags"));
    // The components (skin tones and hair styles alone) are no emoji to choose.
    EXPECT_FALSE(catalog().groups().contains(QStringLiteral("Component")));
}

TEST(EmojiCatalog, KnownEmojiWithGroupAndName) {
    struct Case {
        const char* emoji;
        const char* name;
        const char* group;
    };
    const Case cases[] = {
        {"😀", "grinning face", "Smileys & Emotion"},
        {"☕", "hot beverage", "Food & Drink"},
        {"❤️", "red heart", "Smileys & Emotion"},
        {"👋", "waving hand", "People & Body"},
        {"🇫🇷", "flag: France", "Flags"},
        {"🏴󠁧󠁢󠁳󠁣󠁴󠁿", "flag: Scotland", "Flags"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int i = catalog().indexOf(QString::fromUtf8(c.emoji));
        ASSERT_GE(i, 0);
        EXPECT_EQ(str(catalog().at(i).emoji), c.emoji);
        EXPECT_EQ(str(catalog().at(i).name), c.name);
        EXPECT_EQ(str(catalog().groups().at(catalog().at(i).group)), c.group);
    }
    // Only fully-qualified forms: the heart without its presentation selector is not listed.
    EXPECT_EQ(catalog().indexOf(QString::fromUtf8("\u2764")), -1);
}

TEST(EmojiCatalog, GroupsAreContiguousRanges) {
    int expectedFirst = 0;
    for (int g = 0; g < catalog().groups().size(); ++g) {
        const auto [first, end] = catalog().groupRange(g);
        EXPECT_EQ(first, expectedFirst);
        EXPECT_LT(first, end);
        EXPECT_EQ(catalog().at(first).group, g);
        EXPECT_EQ(catalog().at(end - 1).group, g);
        expectedFirst = end;
    }
    EXPECT_EQ(expectedFirst, catalog().size());
}

TEST(EmojiCatalog, SkinToneFormsHangOnTheirBase) {
    struct Case {
        const char* base;
        SkinTone tone;
        const char* shown;
    };
    const Case cases[] = {
        {"👋", SkinTone::Medium, "👋🏽"},
        {"👋", SkinTone::None, "👋"},
        {"☝️", SkinTone::Dark, "☝🏿"},          // the base has a presentation selector, the form not
        {"🤝", SkinTone::Light, "🤝🏻"},
        {"💏", SkinTone::MediumDark, "💏🏾"},   // a couple: both persons in that tone
        {"🧑‍🤝‍🧑", SkinTone::MediumLight, "🧑🏼‍🤝‍🧑🏼"},
        {"🕵️‍♀️", SkinTone::Light, "🕵🏻‍♀️"},
        {"☕", SkinTone::Dark, "☕"},            // no skin tone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        const int base = catalog().indexOf(QString::fromUtf8(c.base));
        ASSERT_GE(base, 0);
        EXPECT_EQ(str(catalog().withSkinTone(base, c.tone)), c.shown);
        EXPECT_EQ(catalog().indexOf(QString::fromUtf8(c.shown)), base);
    }
    // Mixed tones belong to the same base.
    EXPECT_EQ(catalog().indexOf(QString::fromUtf8("🫱🏻‍🫲🏿")), catalog().indexOf(u"🤝"));
    EXPECT_EQ(catalog().at(catalog().indexOf(u"👋")).variants.size(), 5);

    // No skin-tone form stands as an emoji of its own, and every emoji with forms has all five.
    for (int i = 0; i < catalog().size(); ++i) {
        const EmojiEntry& e = catalog().at(i);
        EXPECT_FALSE(hasModifier(e.emoji)) << str(e.name);
        if (!e.variants.isEmpty()) {
            EXPECT_TRUE(std::all_of(e.sameTone.begin(), e.sameTone.end(), [](int v) { return v >= 0; }))
                << str(e.name);
        }
    }
}

TEST(EmojiCatalog, SearchByName) {
    struct Case {
        const char* query;
        const char* found;  // among the results
        bool first;         // and ranked first
    };
    const Case cases[] = {
        {"grinning face", "😀", true},
        {"GRINNING", "😀", true},
        {"smil fac", "🙂", false},
        {"hot bev", "☕", true},
        {"cat", "🐈", true},               // the exact name before "cat face"
        {"reunion", "🇷🇪", true},           // accents ignored
        {"cote d'ivoire", "🇨🇮", true},     // curly apostrophe in the data
        {"heart hands", "🫶", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const QList<int> found = catalog().search(QString::fromUtf8(c.query));
        const int expected = catalog().indexOf(QString::fromUtf8(c.found));
        ASSERT_GE(expected, 0);
        EXPECT_TRUE(found.contains(expected));
        if (c.first) {
            EXPECT_EQ(found.value(0), expected);
        }
    }
    for (const char* none : {"", "   ", "!?", "xyzzy"})
        EXPECT_TRUE(catalog().search(QString::fromUtf8(none)).isEmpty()) << none;

    // Words match from their start: "man" finds the men, not the women.
    const QList<int> men = catalog().search(u"man");
    EXPECT_TRUE(men.contains(catalog().indexOf(u"👨")));
    EXPECT_FALSE(men.contains(catalog().indexOf(u"👩")));
    // A search covers every group.
    const QList<int> hearts = catalog().search(u"heart");
    QSet<int> groups;
    for (int i : hearts)
        groups.insert(catalog().at(i).group);
    EXPECT_GE(groups.size(), 3);
}

TEST(EmojiPlatform, ShortcutNotePerSystem) {
    EXPECT_EQ(emojiShortcutNote(EmojiHost::MacOS), QStringLiteral("⌘ + Ctrl + Space"));
    EXPECT_EQ(emojiShortcutNote(EmojiHost::Windows), QStringLiteral("Win + ."));
    EXPECT_EQ(emojiShortcutNote(EmojiHost::Other), QString());
    // Drawn without presentation selectors, which would split the sequence.
    EXPECT_EQ(emojiDisplayText(u"❤️‍🔥"), QString::fromUtf8("\u2764\u200D\U0001F525"));
    EXPECT_EQ(emojiDisplayText(u"☕"), QStringLiteral("☕"));
#if defined(Q_OS_LINUX)
    EXPECT_EQ(emojiShortcutNote(), QString());
    EXPECT_EQ(emojiFontFamily(), QStringLiteral("Noto Color Emoji"));
#endif
}
