#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tournel {

/// The shared string table for QML views. Every text is re-read when the language changes.
class SharedStrings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString cancel READ cancel NOTIFY languageChanged)
    Q_PROPERTY(QString retry READ retry NOTIFY languageChanged)
    Q_PROPERTY(QString error READ error NOTIFY languageChanged)
    Q_PROPERTY(QString twiceDaily READ twiceDaily NOTIFY languageChanged)
    Q_PROPERTY(QString showMenu READ showMenu NOTIFY languageChanged)
    Q_PROPERTY(QStringList dayLetters READ dayLetters NOTIFY languageChanged)
    Q_PROPERTY(QStringList dayNames READ dayNames NOTIFY languageChanged)
    Q_PROPERTY(QString aboutTitle READ aboutTitle NOTIFY languageChanged)
    Q_PROPERTY(QString emailCopied READ emailCopied NOTIFY languageChanged)
public:
    explicit SharedStrings(QObject* parent = nullptr);

    QString cancel() const;
    QString retry() const;
    QString error() const;
    QString twiceDaily() const;
    QString showMenu() const;
    QStringList dayLetters() const;
    QStringList dayNames() const;
    QString aboutTitle() const;
    QString emailCopied() const;

    /// "{n}×/wk"
    Q_INVOKABLE QString timesPerWeek(int n) const;
    /// The seven marks of the compact week display: [{text, selected, landmark}], empty when
    /// no day is selected.
    Q_INVOKABLE QVariantList visitFrequencyMarks(const QVariantList& selectedDays) const;

signals:
    void languageChanged();
};

} // namespace tournel
