#pragma once

#include "link/communication.h"
#include "link/paced_exchange.h"

#include <cstdint>
#include <optional>

// Commands that maintain a logger. Those that answer `bool` tell whether the logger acknowledged.

namespace keldra {

/// A warm start.
bool KP_Restart(KPKommunikationsStruktur& link);
/// Back to the factory settings.
bool KP_Reset(KPKommunikationsStruktur& link);
/// Erases the stored measurements.
bool KP_Clear_CF(KPKommunikationsStruktur& link);
/// Stops the firmware.
bool KP_Terminate_QD(KPKommunikationsStruktur& link);
/// Makes the logger keep the configuration records that it was sent.
bool KP_Write_CFG(KPKommunikationsStruktur& link);
/// Makes the logger announce itself on its network.
bool KP_ARP(KPKommunikationsStruktur& link);

/// The number of whichever logger is on the line. The link's `Logger_Address` stays 0 afterwards.
std::optional<std::int32_t> KP_Get_StationsNummer(KPKommunikationsStruktur& link);
std::optional<std::uint32_t> KP_Get_Version_Number(KPKommunikationsStruktur& link);

// An upload is the file's length, its blocks in order, and the command that installs it. A block carries no number and
// the logger appends each one that it takes, so the length and a block are sent once and count only by their own
// acknowledgement; installing again does no harm, so the commands that install keep the link's tries. How slow the
// link has shown itself is the link's own (`listeningTime`), for a whole upload and a whole SDI-12 dialogue.
bool KP_Load_Start(KPKommunikationsStruktur& link, std::int32_t fileLength);
bool KP_Load_Data(KPKommunikationsStruktur& link, QByteArrayView block);
/// Installs the upload as firmware.
Reply KP_Flash(KPKommunikationsStruktur& link);
/// Installs the upload as FTP client.
Reply KP_Update_FTP(KPKommunikationsStruktur& link);

// Between init and exit the logger passes commands through to its SDI-12 bus.
bool KP_SDI_Init(KPKommunikationsStruktur& link);
/// The sensor's answer without blanks at its ends; an empty one counts as none. The answer is always the command's
/// own, however late it comes, and on a link that has shown itself slow the command goes to the bus once.
std::optional<QString> KP_SDI_Dialog(KPKommunikationsStruktur& link, const QString& sensorCommand);
bool KP_SDI_Exit(KPKommunikationsStruktur& link);

} // namespace keldra
