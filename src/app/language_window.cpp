/*
 * Offers the built-in language and one more for each language file in the program folder, and
 * saves the one chosen. The result is true only if the save succeeded, since that alone closes the
 * window with the accepted code.
 */
#include "app/language_window.h"

#include "platform/files.h"
#include "shell/language.h"
#include "shell/messages.h"
#include "shell/program.h"
#include "shell/windows/window.h"
#include "shell/workspace.h"

namespace keldra {
namespace {

constexpr int accepted = 1;
const QString languageFileEnding = ".INI";

QStringList installedLanguages() {
    QStringList languages{BuiltInLanguage};
    for (const QString& file : SucheDateien(ProgramFolder(), u'*' + languageFileEnding))
        languages << file.toUpper().chopped(languageFileEnding.size());
    return languages;
}

class SPRACHE final : public Window {
public:
    explicit SPRACHE(Owner owner) : Window(owner, "SPRACHE") {
        setTitle("Select Language");
        setSize(217, 162);
        keepOnTop();
        closeOnEscape();

        languages_.items(installedLanguages());
        // The file of the current language may be gone; the built-in one is in the list without a
        // file.
        if (!languages_.selectText(CurrentLanguage()))
            languages_.selectText(BuiltInLanguage);
        Button& accept = iconButton("CMDOK", "exit").id(1000).at(129, 110, 80, 46).byDefault();
        accept.onClicked([this] { saveChoice(); }).setTooltip("Exit");
        accept.setFocus();
    }

private:
    void saveChoice() {
        // After a failed save the window stays open, so that the user can try again or leave with
        // Escape.
        if (GetSetLanguage_Write(languages_.text()))
            close(accepted);
        else
            Msg_Data_Save_Error(this, ProgramFolder());
    }

    List& languages_ = list("CBSPRACHE").id(1001).at(4, 8, 208, 21);
};

} // namespace

bool SPRACHE_SHOW(Owner owner) {
    return SPRACHE(owner).showModal() == accepted;
}

} // namespace keldra
