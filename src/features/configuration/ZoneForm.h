#pragma once

#include "identifiers/Identifiers.h"
#include "masterdetail/MasterDetailForm.h"
#include "model/Zone.h"

namespace tournel {

/// The zones panel's one field, shared by the add form and the edit section.
class ZoneForm : public tournel::MasterDetailForm {
    Q_OBJECT
    QML_NAMED_ELEMENT(ZoneForm)
    QML_UNCREATABLE("The zones panel's state makes it.")
    /// The zone's name.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
public:
    using MasterDetailForm::MasterDetailForm;

    QString name() const { return _name; }
    void setName(const QString& name) {
        if (_name != name) {
            _name = name;
            emit nameChanged();
        }
    }
    void fill(const Zone& zone) { setName(zone.name); }
    void clear() override { setName({}); }
    void trim() override { setName(_name.trimmed()); }
    QString validate() const override { return _name.isEmpty() ? tr("Name is required") : QString(); }
    /// A new zone: its id made from the name, and the name.
    ZoneCreate createBody() const { return {generateZoneId(_name), _name}; }
    ZoneUpdate updateBody() const { return {_name}; }

signals:
    void nameChanged();

private:
    QString _name;
};

} // namespace tournel
