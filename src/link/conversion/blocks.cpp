/*
 * Copies the station's blocks to and from the records whole, through one shared list of pairs, and
 * then corrects the few fields whose form differs between the two sides. The corrections must
 * follow the copy, which would otherwise overwrite them.
 */
#include "link/conversion/directions.h"
#include "link/conversion/subjects.h"
#include "link/older_pdp_records.h"
#include "model/codes.h"

namespace keldra {
namespace {

void mapBlocks(auto move, auto& station, auto& records) {
    move.same(station.KD_Block, records.KD);
    move.same(station.Export_Block, records.ED);
    move.same(station.GPRS_Block, records.GPRS);
    move.same(station.FTP_Block, records.FTP);
    move.same(station.SMS_Block, records.SMS);
    move.same(station.EMail_Block, records.EM);
    move.same(station.PDP1_Block, records.PDP1);
    move.same(station.PDP2_Block, records.PDP2);
    move.same(station.PDP3_Block, records.PDP3);
    move.same(station.AUX1_Block, records.AX1);
    move.same(station.AUX2_Block, records.AX2);
    for (int table = 0; table < lookupTableCount; ++table) {
        move.same(station.Lookup_Last[table], records.NB.Lookups[table].Last);
        move.same(station.Lookup_Tables[table], records.NB.Lookups[table].Table);
    }
}

QString folderForLogger(const FtpBlock& ftp) {
    QString folder = tidiedFtpPath(ftp.FTP_Path.text());
    // An SFTP folder goes out with a slash at its end; an empty tidied path becomes "/".
    if (ftp.FTP_Security == FtpSecurity::Sftp && !folder.endsWith('/'))
        folder.append('/');
    return folder;
}

QString sftpFolderForStation(const FtpBlock& ftp) {
    const QString folder = trimBlanks(ftp.FTP_Path.text()).replace('\\', '/');
    // The size test keeps the root "/" as it is. Otherwise one slash at the end goes: "\data\"
    // becomes "/data".
    return folder.size() > 1 && folder.endsWith('/') ? folder.chopped(1) : folder;
}

} // namespace

void buildBlocks(const Station_Record& station, Cfg_Image& records) {
    mapBlocks(toLogger, station, records);
    records.FTP.FTP_Path = folderForLogger(station.FTP_Block);
    toLogger.text(station.Name, records.PDP3.PDP3_Maker_Text);
    records.PDP3.PDP3_Flag = currentPdpLayout;
}

void rebuildBlocks(Station_Record& station, const Cfg_Image& records) {
    mapBlocks(fromLogger, station, records);
    if (records.FTP.FTP_Security == FtpSecurity::Sftp)
        station.FTP_Block.FTP_Path = sftpFolderForStation(records.FTP);
    // With another layout flag the plain copy does not fit the current PDP blocks, so the
    // station's three blocks are passed on to be filled from the raw bytes of the first two
    // records.
    if (records.PDP3.PDP3_Flag != currentPdpLayout)
        Update_PDP_Records(bytesOf(records.PDP1), bytesOf(records.PDP2), station.PDP1_Block, station.PDP2_Block,
                           station.PDP3_Block);
}

} // namespace keldra
