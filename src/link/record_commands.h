#pragma once

#include "link/answer_records.h"
#include "link/command_table.h"
#include "link/communication.h"
#include "link/config_records.h"

// The commands that move configuration records between an image and a logger. Each is called like a function,
// `KP_Set_Modbus(link, image)`, moves all records of its kind in order, and stops at the first that fails.

namespace keldra {

struct SetRecords {
    Command command;
    RecordKind kind;

    bool operator()(KPKommunikationsStruktur& link, const Cfg_Image& image) const;
};

/// Leaves a record as it was unless it arrives in full. Testing its check value is up to the caller.
struct GetRecords {
    Command command;
    RecordKind kind;
    bool requestCarriesRecord = false;

    bool operator()(KPKommunikationsStruktur& link, Cfg_Image& image) const;
};

// clang-format off
inline constexpr SetRecords
    KP_Set_Kunde          {command::Set_Kunde,          cfg::KD},
    KP_Set_Station        {command::Set_Station,        cfg::SR},
    KP_Set_Open_Collector {command::Set_Open_Collector, cfg::OC},
    KP_Set_NMEA           {command::Set_NMEA,           cfg::NMEA},
    KP_Set_DAC            {command::Set_DAC,            cfg::DAC},
    KP_Set_Export         {command::Set_Export,         cfg::ED},
    KP_Set_GPRS           {command::Set_GPRS,           cfg::GPRS},
    KP_Set_FTP            {command::Set_FTP,            cfg::FTP},
    KP_Set_SMS            {command::Set_SMS,            cfg::SMS},
    KP_Set_EMail          {command::Set_EMail,          cfg::EM},
    KP_Set_Modbus         {command::Set_Modbus,         cfg::MB},
    KP_Set_SDI            {command::Set_SDI,            cfg::SDI},
    KP_Set_NMEA_2         {command::Set_NMEA_2,         cfg::NB},
    KP_Set_PDP            {command::Set_PDP,            cfg::PDP},
    KP_Set_AUX1           {command::Set_AUX1,           cfg::AX1},
    KP_Set_AUX2           {command::Set_AUX2,           cfg::AX2};

inline constexpr GetRecords
    KP_Get_Kunde          {command::Get_Kunde,          cfg::KD},
    KP_Get_Station        {command::Get_Station,        cfg::SR},
    KP_Get_Open_Collector {command::Get_Open_Collector, cfg::OC},
    KP_Get_NMEA           {command::Get_NMEA,           cfg::NMEA},
    KP_Get_DAC            {command::Get_DAC,            cfg::DAC},
    KP_Get_Export         {command::Get_Export,         cfg::ED},
    KP_Get_GPRS           {command::Get_GPRS,           cfg::GPRS},
    KP_Get_FTP            {command::Get_FTP,            cfg::FTP},
    KP_Get_SMS            {command::Get_SMS,            cfg::SMS},
    KP_Get_EMail          {command::Get_EMail,          cfg::EM},
    KP_Get_Modbus         {command::Get_Modbus,         cfg::MB},
    KP_Get_SDI            {command::Get_SDI,            cfg::SDI},
    KP_Get_NMEA_2         {command::Get_NMEA_2,         cfg::NB},
    KP_Get_PDP            {command::Get_PDP,            cfg::PDP},
    KP_Get_AUX1           {command::Get_AUX1,           cfg::AX1, true},
    KP_Get_AUX2           {command::Get_AUX2,           cfg::AX2, true};
// clang-format on

// Channel records move one at a time; `channel` counts from 0.
bool KP_Set_Kanal(KPKommunikationsStruktur& link, const Cfg_Image& image, int channel);
bool KP_Get_Kanal(KPKommunikationsStruktur& link, Cfg_Image& image, int channel);

std::optional<Ident_Record> KP_Get_Identitat(KPKommunikationsStruktur& link);
/// The check values of the records that the logger holds. A short answer is filled with blanks.
std::optional<Record_CRC_List> KP_Get_CFG_Records_CRC(KPKommunikationsStruktur& link);

} // namespace keldra
