#include "station/interface_pages/email_page.h"

#include "model/codes.h"
#include "model/vocabulary.h"
#include "station/interface_pages/dispatch_controls.h"

namespace keldra {
namespace {

constexpr auto block = &Station_Record::EMail_Block;

} // namespace

TCCEMAIL::TCCEMAIL(Form& host) : RecordPage(host, "TCCEMAIL") {
    bind(checkBox("chkEMAILaktiv", "aktiv").at(10, 6, 59, 21), block, &EMailBlock::EMail_Active);
    declareAccountAndEnvelope();
    for (int index = 0; index < triggeredMessageCount; ++index) {
        const TriggeredMessage message = triggeredMessage(*this, index, 230, "Label8", "Label9");
        bind(message.text.maxTyped(127).selectOnFocus(), block, &EMailBlock::EMail_Message, index);
        bind(message.trigger, block, &EMailBlock::EMail_Trigger, index);
    }
    declareValueDispatch();
    declareLabels();
}

void TCCEMAIL::declareAccountAndEnvelope() {
    const auto textField = [this](const QString& name, int y, int width, int maxTyped, auto field) -> Edit& {
        return bind(edit(name).maxTyped(maxTyped).trimOnShow().selectOnFocus().at(308, y, width, 21), block, field);
    };
    textField("txtServer", 6, 489, 63, &EMailBlock::EMail_SMTP_Server);
    bind(edit("txtPort").digitsOnly().unselectedOnEntry().at(308, 32, 79, 21), block, &EMailBlock::EMail_Port);
    bind(list("cbSecurity")
             .items({"No Security", "SSL", "TLS"})
             .withoutSelectionStores(NoSelection)
             .at(492, 32, 305, 21),
         block, &EMailBlock::EMail_Security);
    textField("txtUser", 60, 400, 59, &EMailBlock::EMail_User);
    textField("txtPassword", 88, 217, 19, &EMailBlock::EMail_Password).masked();
    textField("txtSender", 116, 400, 63, &EMailBlock::EMail_Sender);
    textField("txtRecipient", 142, 400, 63, &EMailBlock::EMail_Recipient);
    textField("txtCC", 167, 489, 127, &EMailBlock::EMail_CC);
    textField("txtSubject", 192, 400, 63, &EMailBlock::EMail_Subject);
}

void TCCEMAIL::declareValueDispatch() {
    bind(checkBox("chkMesswert", "Messwertversand   aktiv").at(15, 439, 300, 21), block,
         &EMailBlock::EMail_Values_Active);
    bind(sendIntervalList(*this, "cbInterval").at(171, 464, 172, 21), block, &EMailBlock::EMail_Interval);
    bind(list("cbFormat").at(457, 464, 454, 21), block, &EMailBlock::EMail_Format)
        .setItems({C_Export_Format.value(ExportFormat::CsvDecimalPoint),
                   C_Export_Format.value(ExportFormat::CsvDecimalComma)},
                  {ExportFormat::CsvDecimalPoint, ExportFormat::CsvDecimalComma});
}

void TCCEMAIL::declareLabels() {
    const auto caption = [this](const QString& key, const QString& german, int y) {
        label(key, german).at(76, y, 228, 21);
    };
    caption("Label4", R"(SMTP Server ("smtp.mail.example" ):)", 6);
    caption("Label10", "Server Port (465 ):", 32);
    label("Label11", "Sicherheit:").at(406, 32, 83, 21);
    caption("Label5", "Nutzer ID  (ich@mail.example) :", 60);
    caption("Label6", "Passwort:", 88);
    caption("Label7", "Absender / Nutzer ID  (ich@mail.example) :", 116);
    caption("Label1", "Empfänger:", 142);
    caption("Label2", R"(CC (Trennzeichen ";"):)", 167);
    caption("Label3", "Betreff:", 192);
    label("Label17", "Versandintervall: ").at(15, 464, 151, 21);
    label("Label12", "Datei Format:").at(359, 464, 91, 21);
}

} // namespace keldra
