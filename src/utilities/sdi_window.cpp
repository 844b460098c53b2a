/*
 * Switches the current station's logger into SDI-12 mode, lets the user exchange commands with its
 * sensors in a modal window, and switches the mode off again. KPSDI_SHOW holds the link and runs
 * init, window and exit in that order; the window merely borrows the link for send. Both use
 * Abbruch_Flag: a request to close the window raises it to stop a waiting command, and KPSDI_SHOW
 * lowers it before the exit command.
 */
#include "utilities/sdi_window.h"

#include "link/logger_operation.h"
#include "link/service_commands.h"
#include "model/keepers.h"
#include "shell/messages.h"
#include "shell/program.h"
#include "shell/windows/tool_window.h"

namespace keldra {
namespace {

constexpr Message Msg_SDI_Init_Failed{"Msg_SDI_Init_Failed", BoxIcon::Error,
                                      "Der SDI-12 Modus des Loggers konnte nicht gestartet werden."};
constexpr Message Msg_SDI_Exit_Failed{"Msg_SDI_Exit_Failed", BoxIcon::Error,
                                      "Der SDI-12 Modus des Loggers konnte nicht beendet werden."};

constexpr Message Msg_SDI_Invalid_Text{"Msg_SDI_Invalid_Text", BoxIcon::Error,
                                       "SDI-12 überträgt nur die Zeichen des ASCII-Codes vom Leerzeichen bis ~. Der "
                                       "Befehl wurde nicht gesendet:"};

constexpr int longestCommand = 80;

/// The bus carries seven-bit ASCII, and sensors know only its printable characters.
bool isSdiText(const QString& text) {
    // An umlaut or a tab fails the test. Empty text passes it, so send tests for that first.
    return std::ranges::all_of(text, [](QChar character) { return character >= ' ' && character <= '~'; });
}

/// A sensor ends its answer with a line break, and the logger may add zero bytes.
QString firstText(const QString& answer) {
    // Cuts at the first zero byte before trimming, because trimmed() does not count zero as white
    // space: "0+21.5\r\n" followed by zeros becomes "0+21.5".
    return answer.section(QChar::Null, 0, 0).trimmed();
}

class KPSDI final : public ToolWindow {
public:
    KPSDI(Owner owner, KPKommunikationsStruktur& link);

private:
    void send();

    // Belongs to the LoggerOperation in KPSDI_SHOW, which must outlive this window.
    KPKommunikationsStruktur& link_;
    Edit& command_ = edit("txtCommand").maxTyped(longestCommand);
    Button& send_ = button("cmdSend", "Senden").width(90).byDefault();
    TextBox& dialogue_ = textBox("txtDialogue").font(10);
};

KPSDI::KPSDI(Owner owner, KPKommunikationsStruktur& link) : ToolWindow(owner, "KPSDI"), link_(link) {
    setCaption("SDI-12 Dialog");
    setSize(480, 380);
    setResizable();
    setPlacement(Placement::Centered);
    onOpened([this] { command_.setFocus(); });
    onCloseRequest([this] {
        Abbruch_Flag = true;
        close();
    });

    send_.onClicked([this] { send(); });
    layOut(column({row({label("lblCommand", "Befehl:"), command_, send_}), dialogue_,
                   row({label("lblHint", "Beispiel: 0I! fragt die Kennung des Sensors mit der Adresse 0 ab."),
                        stretch(), exitTool()})}));
}

void KPSDI::send() {
    const QString command = command_.text();
    if (command.isEmpty())
        return;
    if (!isSdiText(command))
        return Msg_SDI_Invalid_Text(this, command);
    const BusyCursor busy;
    dialogue_.appendLine("> " + command);
    command_.setFocus();
    // Leaves the command selected, so that typing the next one replaces it and repeating it needs
    // no typing.
    command_.selectAll();
    // No reply and a reply of nothing but blanks or zeros both end as an empty string and are
    // reported alike.
    const QString answer = firstText(KP_SDI_Dialog(link_, command).value_or(QString()));
    dialogue_.appendLine(answer.isEmpty() ? text("NoAnswer", "Keine gültige Antwort.") : "< " + answer);
}

} // namespace

void KPSDI_SHOW(Owner owner) {
    LoggerOperation operation(owner, Record_Buffer_Station.fetch());
    if (!operation.isOpen() || !operation.login().passed())
        return;
    // A failed start returns here, so KP_SDI_Exit follows only a confirmed one.
    if (!KP_SDI_Init(operation.link()))
        return Msg_SDI_Init_Failed(owner);
    KPSDI(owner, operation.link()).showModal();
    // Closing the window cut short a command that was still waiting; the logger must leave the mode all the same.
    Abbruch_Flag = false;
    if (!KP_SDI_Exit(operation.link()))
        Msg_SDI_Exit_Failed(owner);
}

} // namespace keldra
