#pragma once

#include "ReferenceRows.h"
#include "identifiers/Identifiers.h"
#include "masterdetail/RecordPanelState.h"
#include "masterdetail/NameForm.h"
#include "model/Category.h"
#include "model/Item.h"
#include "model/MachineType.h"

#include <QHash>

namespace tournel {

/// The machine types panel's one field.
class MachineTypeForm : public tournel::NameForm {
    Q_OBJECT
    QML_NAMED_ELEMENT(MachineTypeForm)
    QML_UNCREATABLE("The machine types panel's state makes it.")
public:
    using NameForm::NameForm;

    void fill(const MachineType& type) { setName(type.name); }
    /// A new type takes no items.
    MachineTypeCreate createBody() const { return {generateMachineTypeId(name()), name(), {}}; }
    MachineTypeUpdate updateBody() const { return {name()}; }
};

/// State of the machine types panel: the live machine types, every item and category, the
/// name form, and the selected type's items by category, each ticked when the type uses it.
/// A tick is sent at once and followed by a reload; several items may be on their way at once,
/// one tick per item at a time.
class MachineTypesContentState : public tournel::RecordPanelState<MachineType, MachineTypeForm> {
    Q_OBJECT
    QML_ELEMENT
    /// The live machine types (`MachineTypeRow`s), in API order.
    Q_PROPERTY(tournel::RowListModelBase* machineTypes READ machineTypes CONSTANT)
    /// The selected type's items by category (`ItemTickRow`s); empty without a selection.
    Q_PROPERTY(tournel::RowListModelBase* itemTicks READ itemTicks CONSTANT)
    Q_PROPERTY(tournel::MachineTypeForm* form READ form CONSTANT)
    /// No item at all was loaded.
    Q_PROPERTY(bool noItems READ noItems NOTIFY loaded)
public:
    explicit MachineTypesContentState(QObject* parent = nullptr);

    MachineTypeListModel* machineTypes() { return &_typeModel; }
    ItemTickListModel* itemTicks() { return &_tickModel; }
    MachineTypeForm* form() { return &_recordForm; }
    bool noItems() const { return _items.isEmpty(); }
    /// The item ids whose tick is being sent.
    QList<QString> pendingItems() const { return _pending.keys(); }

    /// Ticks (adds to the selected type) or unticks an item: refused without a selected type
    /// or while that item's tick is on its way. On success waits for the reload; on failure
    /// shows the error. True on success.
    QCoro::Task<bool> tickItem(QString itemId, bool ticked);
    Q_INVOKABLE void setItemTicked(const QString& itemId, bool ticked) { tickItem(itemId, ticked); }

    QString deleteQuestion(const QString& id) const override;

    /// "0 item", "1 item", "{n} items".
    static QString itemCountText(int count);

protected:
    QCoro::Task<Storer> _fetch(ApiService& api, SnapshotTrace trace) override;
    int _recordCount() const override { return int(_records.size()); }
    QString _message(Message message) const override;
    /// A creation closes the pane; an update keeps it open on the type.
    void _afterSave(bool created) override;

private:
    void _showTicks();

    QList<Item> _items;
    QList<Category> _categories;
    /// Item id -> the tick being sent.
    QHash<QString, bool> _pending;
    MachineTypeListModel _typeModel;
    ItemTickListModel _tickModel;
};

} // namespace tournel
