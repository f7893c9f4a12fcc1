#pragma once

#include <QObject>
#include <QString>
#include <qcorotask.h>

namespace tournel {

/// The signed-in session: holds the employee's name, observable by every view.
class AuthController : public QObject {
    Q_OBJECT
    /// Name of the signed-in employee; empty until loaded or after logout.
    Q_PROPERTY(QString employeeName READ employeeName NOTIFY employeeNameChanged)
public:
    explicit AuthController(QObject* parent = nullptr);

    QString employeeName() const { return _employeeName; }
    void setEmployeeName(const QString& name);

    /// Loads "employee_name" from the preferences (started on registration, not awaited).
    QCoro::Task<> onInit();

signals:
    void employeeNameChanged();

private:
    QString _employeeName;
};

} // namespace tournel
