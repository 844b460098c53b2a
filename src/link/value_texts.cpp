/*
 * Turns a logger's numbers into text: measured values into rounded decimals, values above
 * `HighestMeasuredValue` into words from a table, and a status word into the names of its set
 * bits. `isStatusText` goes the other way, from a finished text to the flag that `WertFormat` gave
 * it, and searches the same table.
 */
#include "link/value_texts.h"

#include "platform/text.h"

#include <array>
#include <cmath>

namespace keldra {
namespace {

struct SpecialValue {
    double value;
    const char* word;
    bool status = true;
};

constexpr bool harmless = false;

constexpr SpecialValue specialValues[] = {
    {99'999'901, "Open-Ch"},      {99'999'902, "No-S-Da"},
    {99'999'903, "Ov-Flow"},      {99'999'904, "Ref-Err"},
    {99'999'905, "Service"},      {99'999'906, "Cal-Err"},
    {99'999'907, "Bad-Sig"},      {99'999'908, "Ov-MSum"},
    {99'999'909, "Update"},       {99'999'910, "Upgrade"},
    {99'999'911, "Down_Ld"},      {99'999'912, "Config"},
    {99'999'913, "WDog_Rs"},      {99'999'914, "Power_F"},
    {99'999'915, "RT_Err"},       {99'999'916, "Checks."},
    {99'999'917, "TimeSet"},      {99'999'918, "Un-Flow"},
    {99'999'919, "No-Value"},     {99'999'920, "mA-Switch"},
    {99'999'921, "Un-Range"},     {99'999'922, "Ov-Range"},
    {99'999'923, "Ch-Off"},       {99'999'924, "No-M-Range"},
    {99'999'925, "Tx-Err-TB"},    {99'999'926, "Err_PPPD"},
    {99'999'930, "DV-Sys-Err"},   {99'999'931, "FP-Err"},
    {99'999'932, "Inv_Val"},      {99'999'933, "Inv_Flag"},
    {99'999'950, "No_Request"},   {99'999'951, "Power_On"},
    {99'999'952, "Reboot"},       {99'999'955, "SDI_WfV", harmless},
    {99'999'980, "OK", harmless}, {99'999'981, "Indication"},
    {99'999'982, "Warning"},      {99'999'983, "Error"},
    {99'999'984, "Alarm"},        {99'999'988, "Dis-Sect."},
    {99'999'999, "No-Data"},
};

constexpr std::array<const char*, 32> statusBitNames = {
    "POWER_ON",
    "RTC_DAY_TIME_CHANGED",
    "SD_CLEAR",
    "SD_MULTI_ACCESS",
    "USB_OVER_CURRENT",
    "STS_BAD_SNAP_COMMAND",
    "CONFIG",
    "PELVAX_C_E",
    "",
    "",
    "STS_NMEA_OUT_OVERRUN",
    "STS_DAC_ERROR",
    "STS_CONFIG_LOGIN_FAILED",
    "STS_FTP_EXPORT_FAILED",
    "STS_GPRS_PUSH_CONNECT_FAILED",
    "STS_VDL_MODEM_CONNECT_FAILED",
    "STS_VDL_MODEM_GPRS_FAILED",
    "STS_VDL_RESTART",
    "STS_NTP_SYNC_FAILED",
    "STS_BT_REQUESTED",
    "STS_BT_ACTIVE",
    "STS_PPPD_DEADLOCK",
    "EMAIL_EXPORT_FAILED",
    "EMAIL_ALARM_FAILED",
    "SMS_ALARM_FAILED",
    "RESTART",
    "STS_RT_VALUES_LOCK",
    "MODEM_RESET_RELAY",
    "Logger_Reboot_for_mobile_Modem",
    "MQTT_CONNECTION_FAILED",
    "STS_HTTPS_POST_FAILED",
    "STS_FIRMWARE_UPDATE",
};
constexpr std::size_t hiddenStatusBit = 3;

constexpr int mostShownDecimals = 6;
constexpr int mostRoundedDecimals = 18;

/// Halves round to even. A value too large to scale has no decimals to lose.
double rounded(double value, int decimals) {
    // With a count outside 0 to 18 the scale is 10^18, so a magnitude of about 0.0045 or more
    // comes back unchanged, and `WertFormat` shows it with one decimal.
    const double scale =
        std::pow(10.0, decimals < 0 || decimals > mostRoundedDecimals ? mostRoundedDecimals : decimals);
    const double scaled = value * scale;
    // With no decimals 2.5 gives 2 and 3.5 gives 4.
    return std::abs(scaled) < 0x1p52 ? std::nearbyint(scaled) / scale : value;
}

// `wholeValue` must be rounded already, as the table is compared exactly: 99,999,901.3 reaches it
// as 99,999,901 and gives "Open-Ch". NaN equals no entry, so it ends in the text with question
// marks, like an unlisted number.
ValueText specialValueText(double wholeValue) {
    for (const SpecialValue& special : specialValues) {
        if (special.value == wholeValue)
            return {special.word, special.status};
    }
    return {"? " + formatFixed(wholeValue, 0) + " ?", true};
}

} // namespace

ValueText WertFormat(double value, int decimals) {
    // Only the upper end is tested, so a finite negative value of any size is formatted as a
    // number.
    if (!std::isfinite(value) || value > HighestMeasuredValue)
        return specialValueText(std::nearbyint(value));
    return {formatFixed(rounded(value, decimals), decimals < 0 || decimals > mostShownDecimals ? 1 : decimals)};
}

bool isStatusText(const QString& text) {
    for (const SpecialValue& special : specialValues) {
        if (text == QLatin1String(special.word))
            return special.status;
    }
    // Unlisted values have no table word; the leading question mark from `specialValueText` marks
    // them.
    return text.startsWith(u'?');
}

QString Status_Format(std::uint32_t status) {
    QString names;
    // Bit n takes entry n, and the 32 entries match the width of `status`; a shift by 32 or more
    // would be undefined. 0x49 sets bits 0, 3 and 6 and gives "POWER_ON" and "CONFIG", as bit 3 is
    // left out.
    for (std::size_t bit = 0; bit < statusBitNames.size(); ++bit) {
        if (bit != hiddenStatusBit && (status >> bit & 1))
            names += QString(statusBitNames[bit]) + "     ";
    }
    return names;
}

} // namespace keldra
