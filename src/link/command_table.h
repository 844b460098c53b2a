#pragma once

#include "link/snap_frame.h"
#include "platform/clock.h"

#include <array>
#include <span>
#include <utility>

namespace keldra {

/// How the two sides take turns for a command.
struct ExchangeKind {
    Ack ack;            ///< in the request
    bool needsPositive; ///< otherwise any answer will do
    Milliseconds pause; ///< after a try that failed
    /// A refusal ends the tries: the logger checks a code that the command carries, and counts every failed attempt.
    bool refusalIsFinal = false;
};

/// What becomes of the link's time-out for a command that keeps the logger busy.
struct Patience {
    int factor = 1;
    Milliseconds extra{0};
};

struct Command {
    std::uint8_t code;
    ExchangeKind kind;
    Patience patience{};
    const char* word = ""; ///< follows the code, so that no stray byte can set the command off
    /// The logger ends its work on it and answers nothing more until its watchdog has restarted it.
    bool silencesLogger = false;
};

namespace command {

inline constexpr ExchangeKind acknowledged{Ack::Requested, true, 250ms};
inline constexpr ExchangeKind acknowledgedOnce{Ack::Requested, true, 250ms, true};
inline constexpr ExchangeKind request{Ack::NotRequested, false, 250ms};
inline constexpr ExchangeKind requestWithoutPause{Ack::NotRequested, false, 0ms};
inline constexpr ExchangeKind passThrough{Ack::Requested, false, 0ms};

inline constexpr Patience usual{};
inline constexpr Patience doubled{.factor = 2};
inline constexpr Patience plus3s{.extra = 3s};
inline constexpr Patience plus5s{.extra = 5s};

// clang-format off
inline constexpr Command
    Restart               {  0, acknowledged, doubled, "RESTART"},
    Get_Identitat         {  2, request},
    Set_Station           {  3, acknowledged},
    Get_Station           {  4, request},
    Set_Open_Collector    {  5, acknowledged},
    Get_Open_Collector    {  6, request},
    Set_NMEA              {  7, acknowledged},
    Get_NMEA              {  8, request},
    Set_Kanal             {  9, acknowledged},
    Get_Kanal             { 10, request},
    Set_DAC               { 11, acknowledged},
    Get_DAC               { 12, request},
    SetClock              { 13, acknowledged},
    GetClock              { 14, request},
    Get_Momentanwert      { 15, requestWithoutPause},
    Get_LastMittelwert    { 16, requestWithoutPause},
    Get_Mittelwert        { 17, requestWithoutPause},
    Get_Next_Mittelwert   { 18, requestWithoutPause},
    Set_NMEA_2            { 19, acknowledged},
    Get_NMEA_2            { 20, request},
    Get_WindDaten         { 21, requestWithoutPause},
    Get_Station_Status    { 22, requestWithoutPause},
    Get_Critical_Error    { 24, requestWithoutPause},
    Set_Kunde             { 25, acknowledged},
    Get_Kunde             { 26, request},
    Get_Rohwert           { 27, requestWithoutPause},
    Terminate_QD          { 28, acknowledged, doubled, "TERMINATE", true},
    Set_Export            { 29, acknowledged},
    Get_Export            { 30, request},
    Set_GPRS              { 31, acknowledged},
    Get_GPRS              { 32, request},
    Set_FTP               { 33, acknowledged},
    Get_FTP               { 34, request},
    Set_SMS               { 35, acknowledged},
    Get_SMS               { 36, request},
    Set_EMail             { 37, acknowledged},
    Get_EMail             { 38, request},
    Set_Modbus            { 39, acknowledged},
    Get_Modbus            { 40, request},
    Set_SDI               { 41, acknowledged},
    Get_SDI               { 42, request},
    Update_FTP            { 43, acknowledged, plus5s, "UPDATE_FTP"},
    Get_Version_Number    { 44, request},
    Load_Start            { 45, acknowledged},
    Load_Data             { 46, acknowledged},
    Flash                 { 47, acknowledged, plus5s, "FLASH"},
    Set_Security          { 48, acknowledgedOnce, doubled},
    Set_FusionsCode       { 49, acknowledgedOnce, plus3s},
    Set_Operator_Password { 50, acknowledgedOnce, plus3s},
    Reset_Security        { 53, acknowledgedOnce, plus3s},
    SDI_Init              { 55, acknowledged, doubled},
    SDI_Dialog            { 56, passThrough},
    SDI_Exit              { 57, acknowledged, doubled},
    Set_PDP               { 60, acknowledged},
    Get_PDP               { 61, request},
    Get_CFG_Records_CRC   { 62, requestWithoutPause},
    Set_AUX1              { 64, acknowledged},
    Get_AUX1              { 65, request},
    Set_AUX2              { 66, acknowledged},
    Get_AUX2              { 67, request},
    ARP                   {187, acknowledged, usual, "ARP"},
    Clear_CF              {204, acknowledged, usual, "CLEAR_SD"},
    Write_CFG             {205, acknowledged},
    Reset                 {255, acknowledged, usual, "RESET"};
// clang-format on

/// Every command above, once. A logger knows a command by its code alone, so no two may share one.
// clang-format off
inline constexpr std::array table{
    Restart, Get_Identitat, Set_Station, Get_Station, Set_Open_Collector, Get_Open_Collector, Set_NMEA, Get_NMEA,
    Set_Kanal, Get_Kanal, Set_DAC, Get_DAC, SetClock, GetClock, Get_Momentanwert, Get_LastMittelwert, Get_Mittelwert,
    Get_Next_Mittelwert, Set_NMEA_2, Get_NMEA_2, Get_WindDaten, Get_Station_Status, Get_Critical_Error, Set_Kunde,
    Get_Kunde, Get_Rohwert, Terminate_QD, Set_Export, Get_Export, Set_GPRS, Get_GPRS, Set_FTP, Get_FTP, Set_SMS,
    Get_SMS, Set_EMail, Get_EMail, Set_Modbus, Get_Modbus, Set_SDI, Get_SDI, Update_FTP, Get_Version_Number, Load_Start,
    Load_Data, Flash, Set_Security, Set_FusionsCode, Set_Operator_Password, Reset_Security, SDI_Init, SDI_Dialog,
    SDI_Exit, Set_PDP, Get_PDP, Get_CFG_Records_CRC, Set_AUX1, Get_AUX1, Set_AUX2, Get_AUX2, ARP, Clear_CF, Write_CFG,
    Reset};
// clang-format on

constexpr bool codesAreDistinct(std::span<const Command> commands) {
    std::array<bool, 256> taken{};
    for (const Command& command : commands) {
        if (std::exchange(taken[command.code], true))
            return false;
    }
    return true;
}
static_assert(codesAreDistinct(table), "two commands share a code");

} // namespace command
} // namespace keldra
