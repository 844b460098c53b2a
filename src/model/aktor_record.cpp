/*
 * Resets a relay definition, reading reserved_224 before the assignment overwrites it.
 */
#include "model/aktor_record.h"

namespace keldra {

void Init_Aktor(Aktor_Record& relay) {
    relay = {.Aktor_On_Value = 0xFF, .reserved_224 = relay.reserved_224};
    relay.Aktor_Name = QString();
    relay.Aktor_Info = QString();
}

} // namespace keldra
