/*
 * Implements the picker grid. Each row holds a catalog entry index plus an optional fixed emoji
 * string. _rebuild fills the rows from one of three sources, checked in order: search results
 * while the search text holds anything but spaces, the recent list when the category is
 * RecentCategory, otherwise the catalog range of the chosen group. Setters change state and then
 * call _rebuild, which resets the whole model. The skin tone is not stored in rows; emojiAt
 * applies it when a row is read, so a tone change only needs dataChanged.
 */
#include "emoji/EmojiListModel.h"

#include "emoji/EmojiCatalog.h"
#include "emoji/EmojiPlatform.h"
#include "emoji/EmojiRecent.h"
#include "l10n/Retranslation.h"

#include <QCoreApplication>
#include <QVariantMap>

namespace tournel {

namespace {

// Must equal the QT_TRANSLATE_NOOP context used in the tables below, or translate() finds none of
// their strings.
constexpr auto kContext = "EmojiPicker";

// The Unicode groups the picker knows, with the emoji that stands for each in the category
// bar. A group that a later Unicode version adds keeps its English name and its first emoji.
struct KnownGroup {
    const char* name;
    const char* icon;
};
// Matched against the catalog's group names by their English text; a catalog group missing here
// keeps its untranslated name and uses its first emoji as icon.
constexpr KnownGroup kKnownGroups[] = {
    {QT_TRANSLATE_NOOP("EmojiPicker", "Smileys & Emotion"), "😀"},
    {QT_TRANSLATE_NOOP("EmojiPicker", "People & Body"), "👋"},
    {QT_TRANSLATE_NOOP("EmojiPicker", "Animals & Nature"), "🐻"},
    {QT_TRANSLATE_NOOP("EmojiPicker", "Food & Drink"), "🍔"},
    {QT_TRANSLATE_NOOP("EmojiPicker", "Travel & Places"), "🚗"},
    {QT_TRANSLATE_NOOP("EmojiPicker", "Activities"), "⚽"},
    {QT_TRANSLATE_NOOP("EmojiPicker", "Objects"), "💡"},
    {QT_TRANSLATE_NOOP("EmojiPicker", "Symbols"), "🔣"},
    {QT_TRANSLATE_NOOP("EmojiPicker", "Flags"), "🚩"},
};

// Indexed by skin tone 0..5, so the order must follow SkinTone.
constexpr const char* kToneNames[] = {
    QT_TRANSLATE_NOOP("EmojiPicker", "Default skin tone"),
    QT_TRANSLATE_NOOP("EmojiPicker", "Light skin tone"),
    QT_TRANSLATE_NOOP("EmojiPicker", "Medium-light skin tone"),
    QT_TRANSLATE_NOOP("EmojiPicker", "Medium skin tone"),
    QT_TRANSLATE_NOOP("EmojiPicker", "Medium-dark skin tone"),
    QT_TRANSLATE_NOOP("EmojiPicker", "Dark skin tone"),
};

QString translated(const char* source) { return QCoreApplication::translate(kContext, source); }

} // namespace

// The recent list is loaded first because the opening category depends on it: a non-empty list
// opens on RecentCategory, an empty one on group 0. _rebuild must come after _category is set.
EmojiListModel::EmojiListModel(QObject* parent) : QAbstractListModel(parent) {
    _recent = EmojiRecent::load();
    _category = _recent.isEmpty() ? 0 : RecentCategory;
    _rebuild();
    connect(Retranslation::instance(), &Retranslation::changed, this, &EmojiListModel::textsChanged);
}

int EmojiListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant EmojiListModel::data(const QModelIndex& index, int role) const {
    // Also rejects rows past the end, since _rows may have shrunk since the view took the index.
    if (!index.isValid() || index.row() >= _rows.size())
        return {};
    const Row& row = _rows[index.row()];
    const EmojiEntry& entry = EmojiCatalog::instance().at(row.entry);
    switch (role) {
    case Qt::DisplayRole:
        // The display text drops U+FE0F for drawing, while EmojiRole keeps the full sequence for
        // inserting.
        return emojiDisplayText(emojiAt(index.row()));
    case EmojiRole:
        return emojiAt(index.row());
    case NameRole:
        return entry.name;
    case HasSkinTonesRole:
        // Recent rows show the emoji exactly as it was chosen, so the tone choice does not apply
        // to them even when the entry has variants.
        return row.fixed.isEmpty() && entry.hasSkinTones();
    default:
        return {};
    }
}

QHash<int, QByteArray> EmojiListModel::roleNames() const {
    return {{Qt::DisplayRole, "display"},
            {EmojiRole, "emoji"},
            {NameRole, "name"},
            {HasSkinTonesRole, "hasSkinTones"}};
}

void EmojiListModel::setCategory(int category) {
    const int groups = int(EmojiCatalog::instance().groups().size());
    // RecentCategory (-1) is the only accepted value outside 0..groups-1; other values are
    // ignored.
    if (category != RecentCategory && (category < 0 || category >= groups))
        return;
    const bool changed = category != _category;
    _category = category;
    // A search clears and rebuilds even when the category is unchanged. Example: searching "cat"
    // while on group 2, then choosing group 2 again, shows group 2 without emitting
    // categoryChanged.
    if (!_searchText.isEmpty()) {
        _searchText.clear();
        emit searchTextChanged();
    } else if (!changed) {
        return;
    }
    _rebuild();
    if (changed)
        emit categoryChanged();
}

void EmojiListModel::setSearchText(const QString& text) {
    if (text == _searchText)
        return;
    const bool wasSearching = searching();
    _searchText = text;
    // Rebuilds only when searching was or becomes true: "" to "  " changes the text but keeps the
    // category rows, while "ca" to "cat" rebuilds.
    if (wasSearching || searching())
        _rebuild();
    emit searchTextChanged();
}

bool EmojiListModel::searching() const { return !_searchText.trimmed().isEmpty(); }

void EmojiListModel::setSkinTone(int tone) {
    if (tone < 0 || tone > 5 || tone == _skinTone)
        return;
    _skinTone = tone;
    // Rows stay the same; only the texts that emojiAt derives from the tone change. The guard
    // avoids index(-1) on an empty model.
    if (!_rows.isEmpty())
        emit dataChanged(index(0), index(int(_rows.size()) - 1), {Qt::DisplayRole, EmojiRole});
    emit skinToneChanged();
}

QVariantList EmojiListModel::categories() const {
    const EmojiCatalog& catalog = EmojiCatalog::instance();
    QVariantList list;
    list.append(QVariantMap{{QStringLiteral("category"), int(RecentCategory)},
                            {QStringLiteral("name"), translated(QT_TRANSLATE_NOOP("EmojiPicker", "Recently used"))},
                            {QStringLiteral("icon"), QString()}});
    for (int g = 0; g < catalog.groups().size(); ++g) {
        const QString& group = catalog.groups()[g];
        QString name = group;
        QString icon;
        for (const KnownGroup& known : kKnownGroups) {
            if (group == QLatin1String(known.name)) {
                name = translated(known.name);
                icon = QString::fromUtf8(known.icon);
            }
        }
        // A group unknown to kKnownGroups shows its first entry as icon; an empty group gets "".
        if (icon.isEmpty()) {
            const auto [first, end] = catalog.groupRange(g);
            icon = first < end ? catalog.at(first).emoji : QString();
        }
        list.append(QVariantMap{{QStringLiteral("category"), g},
                                {QStringLiteral("name"), name},
                                {QStringLiteral("icon"), emojiDisplayText(icon)}});
    }
    return list;
}

QVariantList EmojiListModel::skinTones() const {
    const EmojiCatalog& catalog = EmojiCatalog::instance();
    // If the catalog lacks this hand, indexOf gives -1 and every sample comes from
    // withSkinTone(-1, ...).
    const int hand = catalog.indexOf(u"👋");
    QVariantList list;
    for (int tone = 0; tone <= 5; ++tone) {
        list.append(QVariantMap{{QStringLiteral("tone"), tone},
                                {QStringLiteral("name"), translated(kToneNames[tone])},
                                {QStringLiteral("sample"),
                                 emojiDisplayText(catalog.withSkinTone(hand, SkinTone(tone)))}});
    }
    return list;
}

QString EmojiListModel::emojiAt(int row) const {
    if (row < 0 || row >= _rows.size())
        return {};
    const Row& r = _rows[row];
    // Recent rows return their stored text; other rows return the entry's variant in the current
    // tone, or the base emoji when it has none.
    return r.fixed.isEmpty() ? EmojiCatalog::instance().withSkinTone(r.entry, SkinTone(_skinTone))
                             : r.fixed;
}

QString EmojiListModel::choose(int row) {
    const QString emoji = emojiAt(row);
    addRecent(emoji);
    return emoji;
}

void EmojiListModel::addRecent(const QString& emoji) {
    // Emoji that are neither an entry nor one of its variants are not recorded.
    if (EmojiCatalog::instance().indexOf(emoji) < 0)
        return;
    const QStringList list = EmojiRecent::pushed(_recent, emoji);
    // Pushing the emoji already at the front gives an equal list, so nothing is saved or emitted.
    if (list == _recent)
        return;
    _recent = list;
    EmojiRecent::save(_recent);
    // During a search the rows come from the search, so the recent rows are only rebuilt while
    // they are the ones shown.
    if (_category == RecentCategory && !searching())
        _rebuild();
    emit recentChanged();
}

void EmojiListModel::_rebuild() {
    const EmojiCatalog& catalog = EmojiCatalog::instance();
    // Kept before the reset so that countChanged fires only when the number of rows actually
    // moves.
    const int before = int(_rows.size());
    beginResetModel();
    _rows.clear();
    if (searching()) {
        for (int entry : catalog.search(_searchText))
            _rows.append(Row{entry, {}});
    } else if (_category == RecentCategory) {
        for (const QString& emoji : _recent) {
            const int entry = catalog.indexOf(emoji);
            // Stored emoji that are no longer in the catalog are skipped, so this tab may show
            // fewer rows than _recent holds.
            if (entry >= 0)
                _rows.append(Row{entry, emoji});
        }
    } else {
        const auto [first, end] = catalog.groupRange(_category);
        _rows.reserve(end - first);
        for (int entry = first; entry < end; ++entry)
            _rows.append(Row{entry, {}});
    }
    endResetModel();
    if (before != _rows.size())
        emit countChanged();
}

} // namespace tournel
