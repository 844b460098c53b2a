/*
 * Pairs the get and set commands of each group with their progress positions, and decides by check
 * values which records a transfer moves. The positions also give the order, and a selection keeps
 * answering from the values it was built with.
 */
#include "transfer/record_groups.h"

namespace keldra {
namespace {

// clang-format off
constexpr RecordGroup recordGroups[] = {
    {KP_Get_Open_Collector, KP_Set_Open_Collector, 63, 62},
    {KP_Get_NMEA,           KP_Set_NMEA,           64, 63},
    {KP_Get_DAC,            KP_Set_DAC,            65, 64},
    {KP_Get_Kunde,          KP_Set_Kunde,          66, 65},
    {KP_Get_Export,         KP_Set_Export,         67, 66},
    {KP_Get_GPRS,           KP_Set_GPRS,           68, 67},
    {KP_Get_FTP,            KP_Set_FTP,            69, 68},
    {KP_Get_SMS,            KP_Set_SMS,            70, 69},
    {KP_Get_EMail,          KP_Set_EMail,          71, 70},
    {KP_Get_Modbus,         KP_Set_Modbus,         73, 78},
    {KP_Get_NMEA_2,         KP_Set_NMEA_2,         74, 82},
    {KP_Get_SDI,            KP_Set_SDI,            75, 80},
    {KP_Get_Station,        KP_Set_Station,        77, 96},
    {KP_Get_PDP,            KP_Set_PDP,            80, 88},
    {KP_Get_AUX1,           KP_Set_AUX1,           81, 90},
    {KP_Get_AUX2,           KP_Set_AUX2,           82, 92},
};
// clang-format on

} // namespace

// Sorts a copy of the table, so the order depends on the direction: the station record comes
// before PDP when getting (77, 80) but last when sending (96).
std::vector<RecordGroup> recordGroupsBy(int RecordGroup::*position) {
    std::vector<RecordGroup> groups(std::begin(recordGroups), std::end(recordGroups));
    std::ranges::sort(groups, {}, position);
    return groups;
}

// Keeps the check values of the local image rather than the image, which a reader overwrites while
// it asks.
RecordSelection::RecordSelection(bool clean, const Cfg_Image& local, const Record_CRC_List& logger)
    : clean_(clean), local_(checkValuesOf(local)), logger_(logger) {}

bool RecordSelection::includes(int slot) const {
    return clean_ || local_.at(slot) != logger_.at(slot);
}

bool RecordSelection::includesAnyOf(const RecordKind& kind) const {
    for (int index = 0; index < kind.count; ++index) {
        if (includes(kind.slot(index)))
            return true;
    }
    return false;
}

// Say slot 3 is listed with 10 and slot 5 with 20. Receiving 20 for slot 3 is a mix-up; receiving
// 30, which is listed nowhere, is not, and is left to the record's own check.
bool RecordSelection::isMixedUp(const Cfg_Image& received, int slot) const {
    const std::uint32_t checkValue = checkValuesOf(received).at(slot);
    return checkValue != logger_.at(slot) && indexOf(logger_, checkValue) >= 0;
}

} // namespace keldra
