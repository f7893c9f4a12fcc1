#include "emoji/EmojiCatalog.h"

#include "UiLog.h"

#include <QFile>

#include <algorithm>

namespace tournel {

namespace {
constexpr auto kResource = ":/tournel/emoji/emoji.txt";
constexpr QByteArrayView kHeader = "#tournel-emoji 1 ";
} // namespace

const EmojiCatalog& EmojiCatalog::instance() {
    static const EmojiCatalog catalog = [] {
        QFile file(QString::fromLatin1(kResource));
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcUi) << "Emoji table missing:" << kResource;
            return EmojiCatalog{};
        }
        return fromText(file.readAll());
    }();
    return catalog;
}

EmojiCatalog EmojiCatalog::fromText(QByteArrayView text) {
    EmojiCatalog c;
    if (!text.startsWith(kHeader)) {
        qCWarning(lcUi) << "Emoji table of an unknown form";
        return c;
    }
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf('\n', pos);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = text.sliced(pos, end - pos);
        pos = end + 1;
        if (line.isEmpty())
            continue;

        if (line.startsWith(kHeader)) {
            c._version = QString::fromUtf8(line.sliced(kHeader.size())).trimmed();
        } else if (line.front() == '@') {
            c._groups.append(QString::fromUtf8(line.sliced(1)));
            c._groupStarts.append(int(c._entries.size()));
        } else if (line.front() == '~') {
            const qsizetype tab = line.indexOf('\t');
            if (tab < 0 || c._entries.isEmpty())
                continue;
            EmojiEntry& base = c._entries.last();
            EmojiVariant variant{QString::fromUtf8(line.sliced(1, tab - 1)),
                                 QString::fromUtf8(line.sliced(tab + 1))};
            const QString& tones = variant.tones;
            if (!tones.isEmpty() && tones.count(tones.front()) == tones.size()) {
                const int tone = tones.front().digitValue();
                if (tone >= 1 && tone <= 5 && base.sameTone[tone - 1] < 0)
                    base.sameTone[tone - 1] = int(base.variants.size());
            }
            c._index.insert(variant.emoji, int(c._entries.size()) - 1);
            base.variants.append(std::move(variant));
            ++c._variantCount;
        } else if (!c._groups.isEmpty()) {
            const qsizetype tab = line.indexOf('\t');
            if (tab < 0)
                continue;
            EmojiEntry entry;
            entry.emoji = QString::fromUtf8(line.first(tab));
            entry.name = QString::fromUtf8(line.sliced(tab + 1));
            entry.group = int(c._groups.size()) - 1;
            entry.words = foldedWords(entry.name);
            c._index.insert(entry.emoji, int(c._entries.size()));
            c._entries.append(std::move(entry));
        }
    }
    return c;
}

std::pair<int, int> EmojiCatalog::groupRange(int group) const {
    if (group < 0 || group >= _groupStarts.size())
        return {0, 0};
    const int end = group + 1 < _groupStarts.size() ? _groupStarts[group + 1] : int(_entries.size());
    return {_groupStarts[group], end};
}

int EmojiCatalog::indexOf(QStringView emoji) const {
    return _index.value(emoji.toString(), -1);
}

QString EmojiCatalog::withSkinTone(int index, SkinTone tone) const {
    if (index < 0 || index >= _entries.size())
        return {};
    const EmojiEntry& entry = _entries[index];
    const int t = int(tone);
    if (t >= 1 && t <= 5 && entry.sameTone[t - 1] >= 0)
        return entry.variants[entry.sameTone[t - 1]].emoji;
    return entry.emoji;
}

QStringList EmojiCatalog::foldedWords(QStringView text) {
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QStringList words;
    QString word;
    for (const QChar ch : decomposed) {
        if (ch.isMark())
            continue;  // the accents of the decomposed letters
        if (ch.isLetterOrNumber()) {
            word.append(ch);
        } else if (!word.isEmpty()) {
            words.append(word.toCaseFolded());
            word.clear();
        }
    }
    if (!word.isEmpty())
        words.append(word.toCaseFolded());
    return words;
}

QList<int> EmojiCatalog::search(QStringView query) const {
    const QStringList terms = foldedWords(query);
    if (terms.isEmpty())
        return {};
    // Three ranks kept in catalog order: exact name, name beginning with the first word, others.
    QList<int> ranked[3];
    for (int i = 0; i < _entries.size(); ++i) {
        const QStringList& words = _entries[i].words;
        const bool all = std::all_of(terms.begin(), terms.end(), [&](const QString& term) {
            return std::any_of(words.begin(), words.end(),
                               [&](const QString& w) { return w.startsWith(term); });
        });
        if (!all)
            continue;
        const int rank = words == terms                             ? 0
                         : words.front().startsWith(terms.front()) ? 1
                                                                   : 2;
        ranked[rank].append(i);
    }
    return ranked[0] + ranked[1] + ranked[2];
}

} // namespace tournel
