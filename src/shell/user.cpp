/*
 * Passes each request for a box, dialog or banner on to the one registered `User`.
 */
#include "shell/user.h"

namespace keldra {
namespace {

User* currentUser = nullptr;

User& user() {
    // `qFatal` ends the program, so a null pointer never reaches the return below.
    if (!currentUser)
        qFatal("setUser() must come before the first message");
    return *currentUser;
}

} // namespace

// The object is not owned; it must live until another or null takes its place.
void setUser(User* user) {
    currentUser = user;
}

Answer UT_MESSAGEBOX_Centered(Owner owner, const QString& text, const QString& caption, BoxStyle style) {
    return user().messageBox(owner, text, caption, style);
}

std::optional<QString> UT_OPENFILE_Dialog(Owner owner, const FileRequest& request) {
    return user().chooseFileToOpen(owner, request);
}

std::optional<QString> UT_SAVEFILE_Dialog(Owner owner, const FileRequest& request) {
    return user().chooseFileToSave(owner, request);
}

std::unique_ptr<Banner> showBanner(Owner owner, BannerKind kind) {
    return user().showBanner(owner, kind);
}

} // namespace keldra
