#pragma once

// The list rows of the visit frequencies, categories, items and machine types panels.

#include "masterdetail/RowListModel.h"
#include "model/VisitDefinition.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// A live visit definition. Its texts follow the language.
struct VisitDefinitionRow {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString visitId READ visitId)
    /// The full display name ("3×/wk (M-W-F)"); the id when the data cannot form one.
    Q_PROPERTY(QString displayName READ displayName)
    /// Days 0 to 6 for the compact week display (each valid day once).
    Q_PROPERTY(QVariantList selectedDays READ selectedDays)
    Q_PROPERTY(bool twiceDaily READ twiceDaily)
    /// What is wrong with the stored definition ("Unknown type: ...", "Inconsistent data"),
    /// empty when nothing is.
    Q_PROPERTY(QString problem READ problem)
public:
    VisitDefinition definition;

    QString visitId() const { return definition.visitId; }
    QString displayName() const;
    QVariantList selectedDays() const;
    bool twiceDaily() const;
    QString problem() const;
};

/// A live category.
struct CategoryRow {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString categoryId MEMBER categoryId)
    Q_PROPERTY(QString name MEMBER name)
    /// The category's emoji (`icon` is taken by the list's delegates).
    Q_PROPERTY(QString categoryIcon MEMBER categoryIcon)
public:
    QString categoryId;
    QString name;
    QString categoryIcon;
};

/// A line of the items list: a category's header, or one of its items.
struct ItemListRow {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(bool header MEMBER header)
    /// Header: the group's category id (empty for the uncategorized group); item: the item's own.
    Q_PROPERTY(QString categoryId MEMBER categoryId)
    Q_PROPERTY(QString categoryIcon MEMBER categoryIcon)
    /// The category's name; "Uncategorized" in the group of items without a known category.
    Q_PROPERTY(QString categoryName READ categoryName)
    /// In the group of items whose category id is absent, empty or matches no category record.
    Q_PROPERTY(bool uncategorized MEMBER uncategorized)
    /// Header: the number of items in the group.
    Q_PROPERTY(int groupCount MEMBER groupCount)
    Q_PROPERTY(QString itemId MEMBER itemId)
    Q_PROPERTY(QString name MEMBER name)
    /// "{unit} • Conversion: {factor}"
    Q_PROPERTY(QString detail READ detail)
    /// For an item whose category id matches no category: "Category not found: {id}".
    Q_PROPERTY(QString problem READ problem)
public:
    bool header = false;
    QString categoryId;
    QString categoryIcon;
    QString knownCategoryName;
    bool uncategorized = false;
    int groupCount = 0;
    QString itemId;
    QString name;
    QString unit;
    double conversionFactor = 0.0;

    QString categoryName() const;
    QString detail() const;
    QString problem() const;
};

/// A live machine type.
struct MachineTypeRow {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString machineTypeId MEMBER machineTypeId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int itemCount MEMBER itemCount)
    /// "0 item", "1 item", "2 items" (the same in both languages).
    Q_PROPERTY(QString itemCountText READ itemCountText)
public:
    QString machineTypeId;
    QString name;
    int itemCount = 0;

    QString itemCountText() const;
};

/// A line of the selected machine type's items: a category's header, or an item's check box.
struct ItemTickRow {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(bool header MEMBER header)
    Q_PROPERTY(QString categoryIcon MEMBER categoryIcon)
    Q_PROPERTY(QString categoryName MEMBER categoryName)
    /// Header: "({ticked}/{total})".
    Q_PROPERTY(QString countText MEMBER countText)
    Q_PROPERTY(QString itemId MEMBER itemId)
    Q_PROPERTY(QString name MEMBER name)
    /// The item is among the type's items (or is being ticked).
    Q_PROPERTY(bool ticked MEMBER ticked)
    /// The item's tick is being sent.
    Q_PROPERTY(bool pending MEMBER pending)
public:
    bool header = false;
    QString categoryIcon;
    QString categoryName;
    QString countText;
    QString itemId;
    QString name;
    bool ticked = false;
    bool pending = false;
};

using VisitDefinitionListModel = RowListModel<VisitDefinitionRow>;
using CategoryListModel = RowListModel<CategoryRow>;
using ItemListModel = RowListModel<ItemListRow>;
using MachineTypeListModel = RowListModel<MachineTypeRow>;
using ItemTickListModel = RowListModel<ItemTickRow>;

} // namespace tournel
