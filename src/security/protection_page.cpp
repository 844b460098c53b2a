/*
 * Offers three operations on the protection of a station's logger, each behind its own button.
 * action() puts them all on the same path: the button starts a job of the window, a station must
 * have been chosen, and its record goes to a function of logger_protection, which does the work
 * and reports the result.
 */
#include "security/protection_page.h"

#include "model/keepers.h"
#include "security/logger_protection.h"
#include "security/password_fields.h"
#include "shell/passwords.h"

namespace keldra {

ProtectionPage::ProtectionPage(JobWindow& host) : Page(host, "TCPROTECTION"), window_(host) {
    auto& check = action("CMDCHECK", "Schutz prüfen", "security",
                         [this](const auto& station) { checkProtection(this, station); });

    // Typing stops at MenuPasswordLength and setProtection() refuses anything shorter, so only a
    // password of full length goes to the logger.
    auto& menuPassword = passwordField(*this, "TXTMENU").digitsOnly().maxTyped(MenuPasswordLength).width(166);
    auto& reveal = iconButton("CMDSHOW", "show_password", 18).width(28).height(24);
    reveal.tooltip("TT_Passwort", "Passwort anzeigen").whileHeld([&](bool held) { menuPassword.setMasked(!held); });
    // The field is read when the button is clicked, not when the page is built.
    auto& set = action("CMDSET", "Schutz aktivieren", "locked",
                       [&](const auto& station) { setProtection(this, station, menuPassword.text()); });

    // This code serves the reset alone and is not stored; it may differ from this installation's
    // own.
    auto& fusionCode = codeField(*this, "TXTFUSION");
    auto& reset = action("CMDRESET", "Schutz aufheben", "unlocked",
                         [&](const auto& station) { resetProtection(this, station, fusionCode.text()); });

    const QString explanation =
        text("Note", "Das Menü Passwort hat 12 Ziffern. Zum Aufheben des Schutzes geben Sie den Fusions-Code ein, "
                     "mit dem der Logger geschützt wurde.");
    layOut(column({table({{stations_.caption(), stations_.list().width(200), check},
                          {label("lblMenu", "Menü Passwort:"), row({menuPassword, reveal}), set},
                          {label("lblFusion", "Fusions-Code:"), fusionCode, reset}}),
                   gap(4), note(*this, "lblNote", explanation, 2), stretch()}));
}

Button& ProtectionPage::action(const QString& key, const QString& german, const QString& icon, Operation operation) {
    return window_.startsJob(button(key, german).icon(icon, 20), [this, operation = std::move(operation)] {
        if (stations_.requireChoice())
            operation(Record_Buffer_Station.fetch());
    });
}

} // namespace keldra
