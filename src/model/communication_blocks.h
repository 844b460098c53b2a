#pragma once

#include "model/channel_count.h"
#include "platform/fields.h"

#include <optional>

// The station's blocks for the mobile modem, file export, FTP, SMS and e-mail. Offsets: block_layout.cpp.
// The logger needs the passwords in the clear, so that is how they lie here: keep these blocks out of logs.

namespace keldra {

/// How many messages the switching channels can trigger, by SMS and by e-mail each.
inline constexpr int triggeredMessageCount = 4;

struct GprsBlock {
    Int32 GPRS_Power; // ModemPower
    ZeroText<64> GPRS_APN;
    ZeroText<32> GPRS_User;
    ZeroText<16> GPRS_Password;
    Int32 GPRS_Mode;        // ModemMode
    ZeroText<64> GPRS_Host; // the peer of the leased line
    Int32 GPRS_Port;
    ZeroText<56> GPRS_Login_Text; // see deriveLoginText
    ZeroText<8> GPRS_Login_Name;
    ZeroText<16> GPRS_KeepAlive;
    Int32 GPRS_Heartbeat; // seconds
    Int32 GPRS_Off_Pause; // seconds between switching the modem off and on
    ZeroText<64> GPRS_APN_2;
    ZeroText<32> GPRS_User_2;
    ZeroText<16> GPRS_Password_2;
    ZeroText<8> GPRS_PIN;
    ZeroText<8> GPRS_PIN_2;
    Reserved<32> reserved_404;
    ZeroText<40> GPRS_Hub_ID;
    Int32 GPRS_Auto_DNS;
    Int32 GPRS_Fixed_1;        // always 1
    Int32 GPRS_Reboot_Seconds; // 0: never
    Int32 GPRS_Power_Switch;   // index into C_GPRS_Pins
    Int32 GPRS_Start_Pause;    // seconds
    Reserved<12> reserved_496;
    UInt32 Check;
};

/// The columns of the files that the logger sends by FTP and e-mail.
struct ExportBlock {
    PerChannel<Int32> Export_Channel; // the column's slot 0 to 59; -1: no column
    PerChannel<Int32> Export_Values;  // ExportValue bits
    Int32 Export_Header;              // index into C_Header
    Int32 Export_No_Quotes;
    Reserved<20> reserved_488;
    UInt32 Check;
};

struct FtpBlock {
    Int32 FTP_Active;
    ZeroText<128> FTP_Server_1;
    ZeroText<128> FTP_Server_2;
    Int32 FTP_Port;
    Int32 FTP_Reserved; // the editor writes 0
    Int32 FTP_Security; // FtpSecurity
    ZeroText<64> FTP_User;
    ZeroText<64> FTP_Password;
    ZeroText<48> FTP_File_Name;
    Int32 FTP_Name_Extension; // 1: date and time follow the name
    ZeroText<16> FTP_Suffix;
    ZeroText<128> FTP_Path;
    Int32 FTP_Interval; // a value of C_Sendeintervall
    Int32 FTP_Format;   // ExportFormat
    Reserved<32> reserved_604;
    UInt32 Check;
};

struct SmsBlock {
    Int32 SMS_Active;
    ZeroText<32> SMS_Number_1;
    ZeroText<32> SMS_Number_2;
    Int32 SMS_Number_2_Active;
    std::array<Int32, triggeredMessageCount> SMS_Trigger; // switching channel 1 to 10; 0: none, -1: not chosen
    std::array<ZeroText<100>, triggeredMessageCount> SMS_Message;
    Reserved<20> reserved_488;
    UInt32 Check;
};

struct EMailBlock {
    Int32 EMail_Active;
    ZeroText<64> EMail_Sender;
    ZeroText<64> EMail_Recipient;
    ZeroText<128> EMail_CC; // separated by semicolons
    ZeroText<64> EMail_Subject;
    ZeroText<64> EMail_SMTP_Server;
    ZeroText<60> EMail_User;
    ZeroText<20> EMail_Password;
    Int32 EMail_Port;
    Int32 EMail_Security; // MailSecurity
    Int32 EMail_Values_Active;
    Int32 EMail_Interval;                                   // a value of C_Sendeintervall
    std::array<Int32, triggeredMessageCount> EMail_Trigger; // switching channel 1 to 10; 0: none
    std::array<ZeroText<128>, triggeredMessageCount> EMail_Message;
    Int32 EMail_Format; // ExportFormat, one of the two CSV kinds
    Reserved<4> reserved_1016;
    UInt32 Check;
};

void Init_GPRS_Record(GprsBlock& block);
void Init_Export_Record(ExportBlock& block);
void Init_FTP_Record(FtpBlock& block);
void Init_SMS_Record(SmsBlock& block);
void Init_EMail_Record(EMailBlock& block);

/// With "/" as its separator and in front.
QString tidiedFtpPath(const QString& entered);

/// The identifier that the login text carries in braces: only where the modem's peer is the relay hub.
std::optional<QString> loginHubId(const GprsBlock& block);

/// Sets `GPRS_Login_Text` to the login name, followed by the hub identification in braces when the host is the
/// relay hub.
void deriveLoginText(GprsBlock& block);

} // namespace keldra
