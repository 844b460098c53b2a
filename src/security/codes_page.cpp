/*
 * Shows the page where the fusion code and the master key are each entered twice and saved
 * together. save() checks the entries, reloads the store, asks before a different fusion code
 * replaces the present one, and stores both. showState() then empties the fields and tells only
 * whether codes are set, so stored codes are not displayed.
 */
#include "security/codes_page.h"

#include "security/password_fields.h"
#include "security/user_store.h"
#include "shell/messages.h"

namespace keldra {
namespace {

constexpr Question Msg_Ask_Replace_Fusion_Code{
    "Msg_Ask_Replace_Fusion_Code", BoxButtons::YesNo,
    "Logger, die mit dem bisherigen Fusions-Code geschützt sind, sind danach erst wieder erreichbar, wenn ihr Schutz "
    "mit dem bisherigen Code aufgehoben wurde.\n\nWollen Sie den Fusions-Code ersetzen?",
    BoxIcon::Warning};

} // namespace

CodesPage::CodesPage(Form& host)
    : Page(host, "TCCODES"), fusionCode_(codeField(*this, "TXTFUSION")),
      fusionCodeRepeated_(codeField(*this, "TXTFUSIONREPEAT")), masterKey_(codeField(*this, "TXTMASTER")),
      masterKeyRepeated_(codeField(*this, "TXTMASTERREPEAT")), state_(fixedLabel("lblState")) {
    const QString explanation =
        text("Note", "Mit dem Fusions-Code weist sich das Programm bei geschützten Loggern aus. Beide Codes werden "
                     "beim Aktivieren des Schutzes an den Logger übertragen.");
    auto& saveButton = button("CMDSAVE", "Speichern").icon("save", 20).onClicked([this] { save(); });
    layOut(column({table({{label("lblFusion", "Fusions-Code:"), fusionCode_},
                          {label("lblFusionRepeat", "Wiederholung:"), fusionCodeRepeated_},
                          {label("lblMaster", "Generalschlüssel:"), masterKey_},
                          {label("lblMasterRepeat", "Wiederholung:"), masterKeyRepeated_}}),
                   gap(4), note(*this, "lblNote", explanation, 2), stretch(), row({state_, stretch(), saveButton})}));
    showState();
}

void CodesPage::save() {
    const QString fusionCode = trimBlanks(fusionCode_.text());
    // Entries of blanks alone count as empty. The fusion code goes on without its outer blanks,
    // while the master key is passed on as typed.
    if (fusionCode.isEmpty() || trimBlanks(masterKey_.text()).isEmpty())
        return Msg_Password_Too_Short(this);
    // The texts are compared as typed, so "12" and "12 " are refused although both would give the
    // same fusion code.
    if (fusionCode_.text() != fusionCodeRepeated_.text() || masterKey_.text() != masterKeyRepeated_.text())
        return Msg_Password_Not_The_Same(this);
    // Another instance may have saved a fusion code since this one read the store.
    if (!reloadUserStore(this))
        return;
    // The question comes up only when codes exist and the hash differs; a new master key with the
    // same fusion code is saved without it.
    const bool replaces = securityCodesAreSet() && Password_Hash(fusionCode) != Security_Parameter.Fusion_Code_Hash;
    if (replaces && Msg_Ask_Replace_Fusion_Code(this) != Answer::Yes)
        return;
    Msg_Store_Password(this);
    // When storing fails, the fields keep their contents for another try.
    if (Set_Security_Codes(this, fusionCode, masterKey_.text()))
        showState();
}

void CodesPage::showState() {
    for (Edit* field : {&fusionCode_, &fusionCodeRepeated_, &masterKey_, &masterKeyRepeated_})
        field->setText({});
    state_.setText(securityCodesAreSet() ? text("Set", "Die Codes sind festgelegt.")
                                         : text("NotSet", "Die Codes sind noch nicht festgelegt."));
}

} // namespace keldra
