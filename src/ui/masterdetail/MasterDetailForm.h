#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// The form of a master-detail panel's right pane. A panel's form (`ZoneForm`, ...) derives
/// from it and holds the fields as properties the view binds to, fills them from a record, and
/// makes the create and update bodies from them.
class MasterDetailForm : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MasterDetailForm)
    QML_UNCREATABLE("A panel's form is made by its state.")
public:
    using QObject::QObject;

    /// Empties the fields, or puts back the panel's initial values.
    virtual void clear() = 0;
    /// Removes the white space around every text field.
    virtual void trim() {}
    /// The message of a form that may not be sent, empty when it may.
    virtual QString validate() const = 0;
};

} // namespace tournel
