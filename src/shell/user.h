#pragma once

#include <QString>

#include <memory>
#include <optional>

// The one way in which code without widgets reaches the user. Tests put a scripted user in its place.

namespace keldra {

class Form;

/// The window or page that a box or dialog belongs to and is centred on; `nullptr` is the active window.
using Owner = const Form*;

enum class Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
enum class BoxIcon { None, Error, Warning, Information, Question };
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };

struct BoxStyle {
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;

    bool operator==(const BoxStyle&) const = default;
};

struct FileRequest {
    QString title;
    QString fileName;
    QString folder;           ///< empty: the current directory
    QString filter;           ///< pairs of a description and a pattern: "Stations (*.KEL)|*.KEL"
    QString defaultExtension; ///< without the point; added to a name that has none
};

enum class BannerKind { BITTEWARTEN, LADESENSOR, MELDUNG, DATABASELOCKED };

/// A notice that the program is busy. It is on the screen for as long as the object lives.
class Banner {
public:
    virtual ~Banner() = default;
};

class User {
public:
    virtual ~User() = default;

    virtual Answer messageBox(Owner owner, const QString& text, const QString& caption, BoxStyle style) = 0;
    virtual std::optional<QString> chooseFileToOpen(Owner owner, const FileRequest& request) = 0;
    /// Asks before it answers with the path of an existing file.
    virtual std::optional<QString> chooseFileToSave(Owner owner, const FileRequest& request) = 0;
    virtual std::unique_ptr<Banner> showBanner(Owner owner, BannerKind kind) = 0;
};

void setUser(User* user);

Answer UT_MESSAGEBOX_Centered(Owner owner, const QString& text, const QString& caption, BoxStyle style);
std::optional<QString> UT_OPENFILE_Dialog(Owner owner, const FileRequest& request);
std::optional<QString> UT_SAVEFILE_Dialog(Owner owner, const FileRequest& request);
[[nodiscard]] std::unique_ptr<Banner> showBanner(Owner owner, BannerKind kind);

} // namespace keldra
