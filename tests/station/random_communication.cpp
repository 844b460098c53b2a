/*
 * Rolls what a station needs to send its data: modem, time server, FTP, mail, SMS, MQTT, HTTPS and
 * the tables of exported channels. The functions run one after the other on the same record, the
 * modem first, because the others ask whether it dials on demand and switch off or narrow their
 * settings accordingly. The WAN mode, the station number, the channels and the modem's power
 * source must be set beforehand. Settings of a service that is switched off are mostly rolled all
 * the same.
 */
#include "model/codes.h"
#include "model/value_tables.h"
#include "model/vocabulary.h"
#include "shell/settings.h"
#include "station/random_station_pages.h"

namespace keldra::test {
namespace {

/// Such a modem rules out HTTPS POST, momentary values by MQTT and every interval below ten minutes.
bool dialsOnDemand(const Station_Record& station) {
    // Both tests are needed: the modem mode is tossed for stations without a mobile connection
    // too, and means nothing there.
    return station.WAN_Mode == WanMode::Mobile && station.GPRS_Block.GPRS_Mode == ModemMode::OnDemand;
}

int rollSendInterval(Dice& dice, const Station_Record& station) {
    // On demand the first row is skipped, as it is too short for such a modem. Half of the rolls
    // stay within the rows up to 10, the others go up to 150, so the table must reach that far.
    return C_Sendeintervall.at(dice.between(dialsOnDemand(station) ? 1 : 0, dice.oneIn(2) ? 10 : 150));
}

void rollModem(Dice& dice, Station_Record& station) {
    GprsBlock& modem = station.GPRS_Block;
    // The mode has to be settled before anything below, and before any other function here calls
    // dialsOnDemand.
    dice.toss(modem.GPRS_Mode, modem.GPRS_Auto_DNS);
    dice.write(modem.GPRS_APN, modem.GPRS_User, modem.GPRS_Password, modem.GPRS_APN_2, modem.GPRS_User_2,
               modem.GPRS_Password_2);
    modem.GPRS_PIN = dice.digits(4);
    modem.GPRS_PIN_2 = dice.digits(4);
    modem.GPRS_Host = dice.oneIn(2) ? settings().DataRelay_Host : dice.word(63);
    modem.GPRS_Hub_ID = dice.digits(32);
    modem.GPRS_Port = dice.between(1, 65535);
    modem.GPRS_Heartbeat = dice.between(1, 9999);
    modem.GPRS_Off_Pause = dice.between(1, 9999);
    // Gives 0 to 120 in steps of five.
    modem.GPRS_Start_Pause = 5 * dice.between(0, 24);

    const QString number = formatDigits(station.Station_Number, 4);
    modem.GPRS_Login_Name = dice.oneIn(2) ? number : number + dice.word(3);
    // Station 1234 gets ">>1234<<".
    modem.GPRS_KeepAlive = ">>" + number + "<<";
    // Works on the finished block, so the login name has to be in place by now.
    deriveLoginText(modem);

    if (modem.GPRS_Mode == ModemMode::OnDemand) {
        // On demand the switch is not free but follows the power source. That may have been set to
        // relay 1 by rollSwitchingChannels, which is why outputs are rolled before communication.
        modem.GPRS_Power_Switch = modem.GPRS_Power == ModemPower::SwitchedByRelay1;
    } else {
        dice.toss(modem.GPRS_Power_Switch);
        // Counts in half days: a roll of 3 gives 129600 seconds, and the highest, 20, gives
        // 864000, which is ten days. On demand the field is left as it was.
        modem.GPRS_Reboot_Seconds = 12 * 3600 * dice.between(0, 20);
    }
}

void rollNtp(Dice& dice, Station_Record& station) {
    // Needs some WAN connection; the server and its offsets are filled in even when this is off.
    station.NTP_Active = station.WAN_Mode != WanMode::Off && dice.oneIn(2);
    station.NTP_Server = dice.word(63);
    station.NTP_Time_Offset = dice.oneOf(C_NTP_Offset_Stunden);
    station.NTP_Time_Offset_2 = dice.oneOf(C_NTP_Offset_Minuten);
    station.NTP_Update_Interval = dice.oneOf(C_NTP_Intervall);
}

void rollFtp(Dice& dice, Station_Record& station) {
    FtpBlock& ftp = station.FTP_Block;
    ftp.FTP_Active = station.WAN_Mode != WanMode::Off && dice.oneIn(2);
    ftp.FTP_Server_1 = dice.word(63);
    ftp.FTP_Server_2 = dice.word(63);
    ftp.FTP_Port = dice.between(1, 65535);
    ftp.FTP_Security = dice.between(FtpSecurity::None, FtpSecurity::Sftp);
    dice.write(ftp.FTP_User, ftp.FTP_Password, ftp.FTP_File_Name);
    dice.toss(ftp.FTP_Name_Extension);
    ftp.FTP_Suffix = '.' + dice.word(14);
    // Two slashes and two words of up to 62 characters make 126 at most.
    ftp.FTP_Path = '/' + dice.word(62) + '/' + dice.word(62);
    ftp.FTP_Interval = rollSendInterval(dice, station);
    ftp.FTP_Format = dice.rowOf(C_Export_Format);
}

void rollMessages(Dice& dice, Station_Record& station) {
    EMailBlock& mail = station.EMail_Block;
    dice.toss(mail.EMail_Active, mail.EMail_Values_Active);
    dice.write(mail.EMail_Sender, mail.EMail_Recipient, mail.EMail_CC, mail.EMail_Subject, mail.EMail_SMTP_Server,
               mail.EMail_User, mail.EMail_Password);
    mail.EMail_Port = dice.between(1, 65535);
    mail.EMail_Security = dice.between(MailSecurity::None, MailSecurity::Tls);
    mail.EMail_Interval = rollSendInterval(dice, station);
    // Mail is limited to the two CSV formats, while FTP may use any row of the format table.
    mail.EMail_Format = dice.between(ExportFormat::CsvDecimalPoint, ExportFormat::CsvDecimalComma);

    SmsBlock& sms = station.SMS_Block;
    // SMS is possible only while no lasting connection occupies the modem, that is with WAN off or
    // with dialling on demand. Even then one station in three goes without.
    sms.SMS_Active = (station.WAN_Mode == WanMode::Off || dialsOnDemand(station)) && !dice.oneIn(3);
    dice.write(sms.SMS_Number_1, sms.SMS_Number_2);
    dice.toss(sms.SMS_Number_2_Active);

    for (int message = 0; message < triggeredMessageCount; ++message) {
        dice.write(mail.EMail_Message[message], sms.SMS_Message[message]);
        // There is one value more than there are switching channels: 0 for no trigger, then the
        // channels counted from 1.
        mail.EMail_Trigger[message] = dice.between(0, switchingChannelCount);
        sms.SMS_Trigger[message] = dice.between(0, switchingChannelCount);
    }
}

void rollMqtt(Dice& dice, Station_Record& station) {
    Pdp1Block& pdp1 = station.PDP1_Block;
    Pdp3Block& pdp3 = station.PDP3_Block;
    dice.toss(pdp1.MQTT_Active, pdp1.MQTT_TLS, pdp1.MQTT_Extremes, pdp3.MQTT_Manual_Client_ID);
    dice.write(pdp1.MQTT_Broker, pdp1.MQTT_User, pdp1.MQTT_Password, pdp1.MQTT_Topic_Average);
    pdp1.MQTT_Port = dice.between(1, 65535);
    // The prefixes keep the two client IDs apart, since an MQTT broker closes the older of two
    // connections that use the same ID. With its prefix an ID has at most 23 characters.
    pdp3.MQTT_Client_ID_Average = "a-" + dice.word(21);
    if (dialsOnDemand(station)) {
        // All three respect the lower limit of ten minutes. The mode and the interval for
        // momentary values are not rolled here and keep the values they had.
        pdp1.MQTT_Interval_Average = dice.oneOf({10, 30, 60});
    } else {
        dice.toss(pdp3.MQTT_Mode);
        pdp1.MQTT_Interval_Momentary = dice.oneOf(C_IOT_Intervall_Sek);
        pdp1.MQTT_Interval_Average = dice.oneOf(C_IOT_Intervall_Min);
    }
    if (pdp3.MQTT_Mode == MqttMode::SeparateTopics) {
        dice.write(pdp1.MQTT_Topic_Momentary);
        pdp3.MQTT_Client_ID_Momentary = "m-" + dice.word(21);
    }
}

void rollHttpsPost(Dice& dice, Station_Record& station) {
    Pdp1Block& pdp1 = station.PDP1_Block;
    // The other fields are rolled regardless, so a station that dials on demand still carries
    // HTTPS settings that it does not use.
    pdp1.HTTPS_Active = !dialsOnDemand(station) && dice.oneIn(2);
    dice.write(pdp1.HTTPS_Host, pdp1.HTTPS_Resource, pdp1.HTTPS_Key_Name, pdp1.HTTPS_Key);
    dice.toss(pdp1.HTTPS_Extremes);
    pdp1.HTTPS_OK_Reply = dice.word(15);
    pdp1.HTTPS_Interval_Meta = dice.rowOf(C_IOT_Meta_Array);
    pdp1.HTTPS_Interval_Momentary = dice.oneOf(C_IOT_Intervall_Sek);
    pdp1.HTTPS_Interval_Average = dice.oneOf(C_IOT_Intervall_Min);
}

void rollChannelTables(Dice& dice, Station_Record& station) {
    // Without the second choice a completely filled table would be rare. Rows past the count are
    // not touched.
    const int rows = dice.oneOf({dice.between(1, channelCount), channelCount});
    for (int row = 0; row < rows; ++row) {
        // These tables hold the index of a slot, counted from 0, so channel 5 is stored as 4.
        // Since the wind channels are in use on every station, a channel is found.
        station.Export_Block.Export_Channel[row] = someChannel(dice, station) - 1;
        station.Export_Block.Export_Values[row] = dice.between(0, 7);
        station.PDP2_Block.Payload_Channel[row] = someChannel(dice, station) - 1;
        // The call yields a reference into the station, and the name is written through it. The
        // last two characters take two bytes each in UTF-8, so a name can be longer in bytes than
        // in characters.
        payloadName(station, row) = dice.text(15, u"abcXYZ019_äΩ");
    }
    station.Export_Block.Export_Header = dice.between(0, 3);
    dice.toss(station.Export_Block.Export_No_Quotes, station.PDP3_Block.Payload_Time_Zone);
    dice.write(station.PDP3_Block.Payload_Time_Name);
    for (auto& suffix : station.PDP3_Block.Payload_Suffix)
        dice.write(suffix);
}

} // namespace

void rollCommunication(Dice& dice, Station_Record& station) {
    // The list compiles only while all these functions have the same signature. Keep rollModem at
    // the front.
    for (const auto roll : {rollModem, rollNtp, rollFtp, rollMessages, rollMqtt, rollHttpsPost, rollChannelTables})
        roll(dice, station);
}

} // namespace keldra::test
