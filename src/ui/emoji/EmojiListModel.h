#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// The emoji shown by the picker's grid: the recently used ones, one group of the catalog, or
/// the matches of a search over every group; emoji that have skin-tone variants are shown in
/// the chosen skin tone. Choosing an emoji puts it at the front of the recently used list,
/// which is kept in the preferences.
class EmojiListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    /// Shown category: `RecentCategory` or the index of a group (see `categories`). Opens on
    /// the recently used emoji when there are some, else on the first group. Choosing a category
    /// ends a search.
    Q_PROPERTY(int category READ category WRITE setCategory NOTIFY categoryChanged)
    /// Search text. While it holds anything but spaces the model lists the emoji of every group
    /// whose name matches it, whatever the category.
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    /// True while `searchText` holds anything but spaces.
    Q_PROPERTY(bool searching READ searching NOTIFY searchTextChanged)
    /// 0 none (the default yellow), 1 light, 2 medium-light, 3 medium, 4 medium-dark, 5 dark.
    Q_PROPERTY(int skinTone READ skinTone WRITE setSkinTone NOTIFY skinToneChanged)
    /// The category bar, recently used first: [{category, name, icon}]; `name` is translated,
    /// `icon` an emoji ("" for the recently used tab).
    Q_PROPERTY(QVariantList categories READ categories NOTIFY textsChanged)
    /// The skin-tone choices: [{tone, name, sample}]; `sample` is a hand in that tone.
    Q_PROPERTY(QVariantList skinTones READ skinTones NOTIFY textsChanged)
    /// The recently used emoji, most recent first, as chosen (with their skin tone).
    Q_PROPERTY(QStringList recent READ recent NOTIFY recentChanged)
    /// Number of shown emoji.
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum SpecialCategory { RecentCategory = -1 };
    Q_ENUM(SpecialCategory)

    enum Role {
        // Qt::DisplayRole ("display"): the text to draw, see `emojiDisplayText`.
        EmojiRole = Qt::UserRole + 1,  ///< the emoji as shown (in the skin tone)
        NameRole,                      ///< Unicode name, English
        HasSkinTonesRole,              ///< whether the skin tone applies to it
    };

    explicit EmojiListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int category() const { return _category; }
    void setCategory(int category);
    QString searchText() const { return _searchText; }
    void setSearchText(const QString& text);
    bool searching() const;
    int skinTone() const { return _skinTone; }
    void setSkinTone(int tone);
    QVariantList categories() const;
    QVariantList skinTones() const;
    QStringList recent() const { return _recent; }
    int count() const { return int(_rows.size()); }

    /// The emoji shown at a row, or "" when the row does not exist.
    Q_INVOKABLE QString emojiAt(int row) const;
    /// Chooses the emoji at a row: records it as recently used and returns it ("" for no row).
    Q_INVOKABLE QString choose(int row);
    /// Records an emoji of the catalog as recently used (ignored otherwise).
    Q_INVOKABLE void addRecent(const QString& emoji);

signals:
    void categoryChanged();
    void searchTextChanged();
    void skinToneChanged();
    void textsChanged();
    void recentChanged();
    void countChanged();

private:
    struct Row {
        int entry = -1;  // catalog index
        QString fixed;   // a recently used emoji, shown as chosen
    };
    void _rebuild();

    int _category = RecentCategory;
    QString _searchText;
    int _skinTone = 0;
    QStringList _recent;
    QList<Row> _rows;
};

} // namespace tournel
