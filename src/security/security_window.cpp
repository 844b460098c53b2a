#include "security/security_window.h"

#include "security/codes_page.h"
#include "security/policy_page.h"
#include "security/protection_page.h"
#include "security/users_page.h"
#include "shell/messages.h"
#include "shell/program.h"
#include "shell/windows/window.h"

namespace keldra {
namespace {

constexpr Question Msg_Ask_Save_Policy{"Msg_Ask_Save_Policy", BoxButtons::YesNoCancel,
                                       "Wollen Sie die geänderte Passwort-Richtlinie speichern?"};

class KPSECURITY final : public Window {
public:
    explicit KPSECURITY(Owner owner) : Window(owner, "KPSECURITY") {
        setCaption("Sicherheitseinstellungen");
        setSize(560, 330);
        onCloseRequest([this] { leave(); });

        tabs_.page(users_, "Benutzer")
            .page(policy_, "Passwort-Richtlinie")
            .page(codes_, "Codes")
            .page(protection_, "Logger-Schutz")
            .onChanged([this](int, int) { users_.refresh(); });
        stop_.onClicked([] { Abbruch_Flag = true; });
        layOut(column({tabs_, row({stretch(), stop_, exitButton("CMDEXIT").width(70).height(44)})}));
    }

private:
    void setBusy(bool busy) {
        tabs_.setEnabled(!busy);
        stop_.setEnabled(busy);
    }

    void leave() {
        if (Komm_Busy_Flag) {
            Abbruch_Flag = true;
            return;
        }
        const Answer answer = policy_.hasUnsavedChanges() ? Msg_Ask_Save_Policy(this) : Answer::No;
        if (answer == Answer::No || (answer == Answer::Yes && policy_.save()))
            close();
    }

    Tabs& tabs_ = tabs("TABSECURITY");
    UsersPage users_{*this};
    PolicyPage policy_{*this};
    CodesPage codes_{*this};
    ProtectionPage protection_{*this, [this](bool busy) { setBusy(busy); }};
    Button& stop_ = iconButton("CMDSTOP", "stop").tooltip("TT_Cancel", "Abbrechen").width(70).height(44).disabled();
};

} // namespace

void KPSECURITY_SHOW(Owner owner) {
    KPSECURITY(owner).showModal();
}

} // namespace keldra
