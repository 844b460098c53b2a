#include "station/interface_pages/ftp_page.h"

#include "model/vocabulary.h"
#include "station/interface_pages/communication_rules.h"
#include "station/interface_pages/dispatch_controls.h"

namespace keldra {
namespace {

constexpr auto block = &Station_Record::FTP_Block;

Edit& textField(RecordPage<Station_Record>& page, const QString& name, int y, int width, int maxTyped, auto field) {
    return page.bind(page.edit(name).maxTyped(maxTyped).trimOnShow().selectOnFocus().at(204, y, width, 21), block,
                     field);
}

void tidyOnLeaving(Edit& field, QString (*tidied)(const QString&)) {
    field.onFocusLost([&field, tidied] { field.setText(tidied(field.text())); });
}

} // namespace

TCCFTP::TCCFTP(Form& host)
    : RecordPage(host, "TCCFTP"),
      chkFTPaktiv(bind(checkBox("chkFTPaktiv", "aktiv").at(35, 6, 160, 21), block, &FtpBlock::FTP_Active)) {
    declareServers();
    declareSecurity();
    declareFile();
    declareLabels();
    onRead([](Station_Record& station) { station.FTP_Block.FTP_Reserved = 0; });
}

void TCCFTP::declareServers() {
    textField(*this, "txtServer1", 40, 302, 63, &FtpBlock::FTP_Server_1);
    textField(*this, "txtServer2", 66, 302, 63, &FtpBlock::FTP_Server_2);
    textField(*this, "txtUser", 98, 162, 63, &FtpBlock::FTP_User);
    textField(*this, "txtPassword", 124, 162, 63, &FtpBlock::FTP_Password).masked();
}

void TCCFTP::declareSecurity() {
    auto& security = bind(radioGroup(), block, &FtpBlock::FTP_Security);
    security.option("optSecure_0", "Standard FTP (Port 21)").font(9).at(35, 158, 165, 21);
    security.option("optSecure_1", "Implizites FTPS per TLS (Port 990) ").font(9).at(450, 158, 230, 21);
    security.option("optSecure_2", "Explizites FTPS per TLS  (Port 21) ").font(9).at(204, 158, 230, 21);
    security.option("optSecure_3", "SFTP per SSH  (Port 22) ").font(9).at(700, 158, 192, 21);

    auto& port =
        bind(edit("txtPort").digitsOnly().maxTyped(5).selectOnFocus().at(204, 184, 63, 21), block, &FtpBlock::FTP_Port);
    security.onChosen([&security, &port] {
        if (const auto usualPort = ftpPortFor(security.index(), integerValue(port.text())))
            port.setText(QString::number(*usualPort));
    });
}

void TCCFTP::declareFile() {
    textField(*this, "txtFileName", 245, 490, 47, &FtpBlock::FTP_File_Name);
    bind(list("cbExtension").items({"---", "_YYYYMMDD_HHmm"}).withoutSelectionStores(NoSelection).at(204, 270, 172, 21),
         block, &FtpBlock::FTP_Name_Extension);
    tidyOnLeaving(textField(*this, "txtSuffix", 295, 172, 15, &FtpBlock::FTP_Suffix), tidiedFtpSuffix);
    tidyOnLeaving(textField(*this, "txtPfad", 320, 490, 127, &FtpBlock::FTP_Path), tidiedFtpPath);
    bind(sendIntervalList(*this, "cbInterval").at(204, 348, 172, 21), block, &FtpBlock::FTP_Interval);
    bind(list("cbFormat").items(C_Export_Format).withoutSelectionStores(NoSelection).at(204, 403, 490, 21), block,
         &FtpBlock::FTP_Format);
}

void TCCFTP::declareLabels() {
    const auto caption = [this](const QString& key, const QString& german, int y) {
        label(key, german).at(35, y, 160, 21);
    };
    caption("Label7", "Server 1      Name / IP", 40);
    caption("Label8", "Server 2      Name / IP", 66);
    caption("Label11", "User:", 98);
    caption("Label12", "Passwort:", 124);
    caption("Label9", "Port:", 184);
    caption("Label13", "Dateiname:", 245);
    caption("Label15", "Namenserweiterung:", 270);
    caption("Label14", "Datei Suffix:", 295);
    caption("Label16", "Pfad  (  Trennzeichen:  /  ):", 320);
    caption("Label17", "Versandintervall: ", 348);
    caption("Label1", "Datei Format:", 403);
}

} // namespace keldra
