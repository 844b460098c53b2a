/*
 * Sets a ship block's defaults; settings not named become zero, so no channel is chosen.
 */
#include "model/ship_block.h"

namespace keldra {

void Init_Schiff_Record(ShipBlock& block) {
    block = {.Ship_Smoothing = 3, .Ship_Switch_Requests = 3, .Ship_Switch_Threshold = 0.5};
}

} // namespace keldra
