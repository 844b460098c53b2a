/*
 * Supplies list contents and key filters for sensor input fields. Hidden types leave gaps in the
 * numbering, so withSensorTypes passes the type numbers alongside the names instead of relying on
 * item positions.
 */
#include "sensors/sensor_fields.h"

#include "model/codes.h"
#include "model/vocabulary.h"

namespace keldra {

List& withSensorTypes(List& list) {
    QStringList names;
    std::vector<int> types;
    for (int type = 0; type < C_PC_Sensor_Typ.size(); ++type) {
        // Type None stays in the list even when its name is the hiding mark "---".
        if (type == SensorType::None || C_PC_Sensor_Typ[type] != u"---") {
            names << C_PC_Sensor_Typ[type];
            types.push_back(type);
        }
    }
    list.setItems(names, std::move(types));
    return list;
}

QStringList processingTexts(int last) {
    // The second argument of mid is a count, so last = 3 yields the four texts 0 to 3.
    return C_Verarbeitung.mid(0, last + 1);
}

QStringList decimalPlacesTexts() {
    return {" 0", " 1", " 2", " 3", " 4", " 5", " 6"};
}

std::optional<QChar> unitFilter(const QString&, QChar typed) {
    return typed >= u' ' && typed <= u'\x7F' ? std::optional(typed) : std::nullopt;
}

std::optional<QChar> shortNameFilter(const QString& text, QChar typed) {
    return typed == u'"' ? std::nullopt : unitFilter(text, typed);
}

} // namespace keldra
