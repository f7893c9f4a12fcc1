#pragma once

#include "masterdetail/MasterDetailForm.h"

namespace tournel {

/// A form whose one field is a required name (zones, machine types): trimmed before sending,
/// refused with "Name is required" when empty.
class NameForm : public MasterDetailForm {
    Q_OBJECT
    QML_NAMED_ELEMENT(NameForm)
    QML_UNCREATABLE("A panel's form is made by its state.")
    /// The record's name.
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
    void clear() override { setName({}); }
    void trim() override { setName(_name.trimmed()); }
    QString validate() const override { return _name.isEmpty() ? tr("Name is required") : QString(); }

signals:
    void nameChanged();

private:
    QString _name;
};

} // namespace tournel
