#pragma once

#include "model/pdp_blocks.h"

namespace keldra {

/// Converts the two MQTT and HTTPS records of a logger with older firmware, which arrive in the places of PDP1 and
/// PDP2, into the three current blocks. These keep whatever the older layout lacks, and get the older check value.
void Update_PDP_Records(QByteArrayView older1, QByteArrayView older2, Pdp1Block& pdp1, Pdp2Block& pdp2,
                        Pdp3Block& pdp3);

} // namespace keldra
