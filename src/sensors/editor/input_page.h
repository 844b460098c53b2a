#pragma once

#include "sensors/library/definition_bindings.h"

namespace keldra {

/// The page of the sensor editor that holds the fields of one channel kind. It starts hidden.
class InputPage : public Page, public DefinitionBindings<Sensor_Record> {
protected:
    InputPage(Form& host, const QString& name);
};

/// The texts with "n/a" in some rows. Those stay in the list, because a row's position is what is stored.
QStringList notAvailableAt(QStringList texts, std::initializer_list<int> rows);

} // namespace keldra
