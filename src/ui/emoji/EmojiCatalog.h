#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace tournel {

/// The skin tones of the picker: none (the default yellow) then the five Unicode modifiers.
enum class SkinTone { None = 0, Light, MediumLight, Medium, MediumDark, Dark };

/// A skin-tone form of an emoji.
struct EmojiVariant {
    QString emoji;
    /// One digit per modifier in the sequence, 1 (light) to 5 (dark): "3", "14".
    QString tones;
};

/// A fully-qualified emoji without skin tone, with its variants.
struct EmojiEntry {
    QString emoji;
    /// Unicode name, English ("waving hand").
    QString name;
    /// Index in `EmojiCatalog::groups()`.
    int group = 0;
    QList<EmojiVariant> variants;
    /// For tones Light..Dark: the index in `variants` of the form whose every modifier is that
    /// tone, or -1.
    std::array<int, 5> sameTone{-1, -1, -1, -1, -1};
    /// The name's words, case and accents folded, for search.
    QStringList words;

    bool hasSkinTones() const { return sameTone[0] >= 0; }
};

/// The emoji table made at build time from the Unicode emoji test file: groups in the
/// Unicode (CLDR) order, each group's emoji in order, skin-tone variants attached to their base.
class EmojiCatalog {
public:
    /// The table bundled with the program, read once.
    static const EmojiCatalog& instance();
    /// Reads a table in the generated text form; an unreadable one gives an empty catalog.
    static EmojiCatalog fromText(QByteArrayView text);

    QString unicodeVersion() const { return _version; }
    /// Group names as in the Unicode data ("Smileys & Emotion", ...).
    const QStringList& groups() const { return _groups; }
    /// Number of emoji without skin tone.
    qsizetype size() const { return _entries.size(); }
    qsizetype variantCount() const { return _variantCount; }
    const EmojiEntry& at(qsizetype index) const { return _entries.at(index); }
    /// The entries of a group: [first, end).
    std::pair<int, int> groupRange(int group) const;

    /// Index of the entry of an emoji or of one of its skin-tone variants; -1 when unknown.
    int indexOf(QStringView emoji) const;
    /// The emoji of an entry in a skin tone: its variant of that tone, else the emoji itself.
    QString withSkinTone(int index, SkinTone tone) const;

    /// Entries whose name holds every word of the query as the start of one of its words,
    /// case and accents ignored ("Smil fac" finds "smiling face"). Exact names come first, then
    /// names that begin with the query's first word, each in catalog order. An empty query or
    /// one without letters or digits finds nothing.
    QList<int> search(QStringView query) const;

    /// Case-folded, accents removed; words split on anything that is not a letter or digit.
    static QStringList foldedWords(QStringView text);

private:
    QString _version;
    QStringList _groups;
    QList<EmojiEntry> _entries;
    QList<int> _groupStarts;
    QHash<QString, int> _index;
    qsizetype _variantCount = 0;
};

} // namespace tournel
