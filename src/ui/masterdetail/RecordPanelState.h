#pragma once

#include "masterdetail/MasterDetailState.h"

namespace tournel {

/// A master-detail panel whose records are one plain API resource (`ApiResource<Record>`) and
/// whose form (`Form`, a MasterDetailForm) fills itself from a record (`fill`) and makes the
/// create and update bodies (`createBody`, `updateBody`). It keeps the listed records and makes
/// the create, update and delete calls; the panel (a Q_OBJECT deriving from it) writes its load,
/// its texts and what differs.
template <class Record, class Form>
class RecordPanelState : public MasterDetailState {
public:
    using MasterDetailState::MasterDetailState;

    /// The records the form is filled from (those of the last successful load).
    const QList<Record>& records() const { return _records; }

protected:
    MasterDetailForm& _form() override { return _recordForm; }
    void _fillForm(const QString& id) override {
        if (const Record* record = findById(_records, id))
            _recordForm.fill(*record);
    }
    QCoro::Task<> _createRequest(ApiService& api) override {
        auto request = api.create<Record>(_recordForm.createBody());
        co_await std::move(request);
    }
    QCoro::Task<> _updateRequest(ApiService& api, QString id) override {
        return api.update<Record>(std::move(id), _recordForm.updateBody());
    }
    QCoro::Task<> _deleteRequest(ApiService& api, QString id) override {
        return api.remove<Record>(std::move(id));
    }
    /// The name of a listed record for a question, empty when it is not listed.
    template <class Field>
    QString _nameOf(const QString& id, Field Record::*field) const {
        const Record* record = findById(_records, id);
        return record ? record->*field : QString();
    }

    QList<Record> _records;
    Form _recordForm;
};

} // namespace tournel
