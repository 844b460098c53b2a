#pragma once

#include <array>

// The numbers behind the fixed choices, each table in list order. Look up what a record holds with `entryAt` or
// `indexOf`: it need not be in the table.

namespace keldra {

/// Records store the index.
inline constexpr std::array g_Baud_Table{150,   300,   600,   1200,   2400,   4800,  9600,
                                         19200, 38400, 57600, 115200, 230400, 460800};
/// Baud lists offer this many rows; only the port of a mobile modem offers them all.
inline constexpr int OrdinaryBaudCount = 11;

/// Averaging intervals in minutes. Records store the index.
inline constexpr std::array C_Mittelwertzeit{1, 2, 3, 5, 6, 10, 15, 20, 30, 60};

// Of all the tables below, records store the value.

/// The logger's code for each row of `C_DAC_Ausgabeart_Text`.
inline constexpr std::array C_DAC_Ausgabeart_Code{1,   4,   11,  51,  54,  101, 104, 111,
                                                  121, 124, 131, 134, 141, 144, 151, 154};

/// Polling intervals of the Modbus buses and of SDI-12, in seconds.
inline constexpr std::array C_Abruf_Intervall{1, 2, 3, 5, 10, 15, 20, 30, 40, 50, 60};
inline constexpr std::array C_SDI_Abruf_Intervall{10, 20, 30, 60};

/// Sending intervals of MQTT and HTTPS POST. Their lists show "---" before the first row.
inline constexpr std::array C_IOT_Intervall_Sek{1, 2, 5, 10, 15, 20, 30, 60, 120, 300, 600, 900};
inline constexpr std::array C_IOT_Intervall_Min{1, 2, 3, 5, 6, 10, 15, 20, 30, 60};

/// Hours between two time requests.
inline constexpr std::array C_NTP_Intervall{24, 48, 72, 12, 6, 3, 1};
inline constexpr std::array C_NTP_Offset_Stunden{-12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1,
                                                 2,   3,   4,   5,  6,  7,  8,  9,  10, 11, 12, 13, 14};
inline constexpr std::array C_NTP_Offset_Minuten{-45, -30, -15, 0, 15, 30, 45};

/// When FTP and e-mail send. A positive value is an interval in minutes; any other is a time of day, as the negated
/// minutes after midnight.
inline constexpr auto C_Sendeintervall = [] {
    constexpr std::array intervals{5, 10, 30, 60, 120, 180, 240, 360, 480, 720, 1440};
    constexpr int minutesPerDay = 1440;
    constexpr int step = 10;
    std::array<int, intervals.size() + minutesPerDay / step> table{};
    auto row = table.begin();
    for (const int interval : intervals)
        *row++ = interval;
    for (int minute = 0; minute < minutesPerDay; minute += step)
        *row++ = -minute;
    return table;
}();

} // namespace keldra
