/*
 * Shows the four security pages as tabs of one modal window and asks on leaving before a changed
 * password policy is lost.
 */
#include "security/security_window.h"

#include "security/codes_page.h"
#include "security/policy_page.h"
#include "security/protection_page.h"
#include "security/users_page.h"
#include "shell/messages.h"
#include "shell/windows/job_window.h"

namespace keldra {
namespace {

constexpr Question Msg_Ask_Save_Policy{"Msg_Ask_Save_Policy", BoxButtons::YesNoCancel,
                                       "Wollen Sie die geänderte Passwort-Richtlinie speichern?"};

class KPSECURITY final : public JobWindow {
public:
    explicit KPSECURITY(Owner owner) : JobWindow(owner, "KPSECURITY") {
        setCaption("Sicherheitseinstellungen");
        setSize(560, 330);

        // Saving the policy reads the whole store again, so the user list is refreshed at each
        // change of tab.
        tabs_.page(users_, "Benutzer")
            .page(policy_, "Passwort-Richtlinie")
            .page(codes_, "Codes")
            .page(protection_, "Logger-Schutz")
            .onChanged([this](int, int) { users_.refresh(); });
        lockDuringJobs({&tabs_});
        layOut(column({tabs_, stopAndExit()}));
    }

private:
    // Cancel, or a save that fails, keeps the window open; No discards the entries. Without
    // changes to the policy it closes unasked.
    void leave() override {
        const Answer answer = policy_.hasUnsavedChanges() ? Msg_Ask_Save_Policy(this) : Answer::No;
        if (answer == Answer::No || (answer == Answer::Yes && policy_.save()))
            close();
    }

    Tabs& tabs_ = tabs("TABSECURITY");
    UsersPage users_{*this};
    PolicyPage policy_{*this};
    CodesPage codes_{*this};
    ProtectionPage protection_{*this};
};

} // namespace

void KPSECURITY_SHOW(Owner owner) {
    KPSECURITY(owner).showModal();
}

} // namespace keldra
