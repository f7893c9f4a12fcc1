#pragma once

#include "identifiers/Identifiers.h"
#include "masterdetail/NameForm.h"
#include "model/Zone.h"

namespace tournel {

/// The zones panel's one field, shared by the add form and the edit section.
class ZoneForm : public tournel::NameForm {
    Q_OBJECT
    QML_NAMED_ELEMENT(ZoneForm)
    QML_UNCREATABLE("The zones panel's state makes it.")
public:
    using NameForm::NameForm;

    void fill(const Zone& zone) { setName(zone.name); }
    /// A new zone: its id made from the name, and the name.
    ZoneCreate createBody() const { return {generateZoneId(name()), name()}; }
    ZoneUpdate updateBody() const { return {name()}; }
};

} // namespace tournel
