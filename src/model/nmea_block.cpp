/*
 * Resets the NMEA block in one assignment, check slot included.
 */
#include "model/nmea_block.h"

namespace keldra {

void Init_NMEA_Record(NmeaBlock& block) {
    block = {};
}

} // namespace keldra
