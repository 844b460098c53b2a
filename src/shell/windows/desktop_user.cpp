/*
 * Puts the program's questions to the user as Qt dialogs. A request is first translated into Qt's
 * icons, buttons or name filters; `runCenteredOn` then shows the dialog and blocks until it is
 * closed, and the result is translated back into an `Answer` or a path. Banners take another way:
 * they are created and handed to the caller at once, and nothing waits for them.
 */
#include "shell/windows/desktop_user.h"

#include "platform/forms/placement.h"
#include "shell/windows/banners.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace keldra {
namespace {

QMessageBox::Icon qtIcon(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Question: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons qtButtons(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case BoxButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case BoxButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    default: return QMessageBox::Ok;
    }
}

// Whatever is not one of the three named buttons counts as Cancel, so an unexpected result is
// never taken for consent.
Answer answerOf(int button) {
    switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

// Qt's list of top-level widgets includes hidden ones, which must not push a dialog to the top.
bool staysOnTop(const QWidget* window) {
    return window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

/// The dialog gets no parent widget, because it would be disabled with a disabled owner.
int runCenteredOn(Owner owner, QDialog& dialog) {
    const QWidget* reference = owner ? &owner->widget() : nullptr;
    // A banner has the same centre, and would cover the text.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, std::ranges::any_of(QApplication::topLevelWidgets(), staysOnTop));
    // The dialog has not been shown yet, so its size hint stands in for its final size.
    dialog.move(positionCentered(windowFrameOf(reference), dialog.sizeHint()));
    keepInFrontOf(dialog, reference);
    // A named object, so that it lasts until `exec()` has returned.
    const CursorOverride notBusy(Qt::ArrowCursor);
    return dialog.exec();
}

// Converts description and pattern pairs into Qt's form. "Stations (*.KEL)|*.KEL" gives "Stations
// (*.KEL)": the description is cut at its first bracket and the pattern is put into new ones. A
// description without a pattern after it is dropped, and an empty filter gives an empty list.
QStringList nameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype pair = 0; pair + 1 < parts.size(); pair += 2) {
        // Qt separates patterns by blanks, so "*.A;*.B" becomes "(*.A *.B)". "*.*" becomes "*",
        // because it would miss names without a point.
        const QString patterns = u'(' + QString(parts[pair + 1]).replace(u';', u' ').replace("*.*", "*") + u')';
        filters << parts[pair].section(u'(', 0, 0).trimmed() + u' ' + patterns;
    }
    return filters;
}

std::optional<QString> chooseFile(Owner owner, const FileRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(nullptr, request.title, request.folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog); // ours adds the extension before it asks about replacing
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters(request.filter));
    dialog.setDefaultSuffix(request.defaultExtension);
    dialog.selectFile(request.fileName);
    if (runCenteredOn(owner, dialog) != QDialog::Accepted)
        return std::nullopt;
    // `value(0)` gives an empty string where indexing an empty list would be invalid.
    return dialog.selectedFiles().value(0);
}

} // namespace

Answer DesktopUser::messageBox(Owner owner, const QString& text, const QString& caption, BoxStyle style) {
    QMessageBox box(qtIcon(style.icon), caption, text.trimmed(), qtButtons(style.buttons));
    // Otherwise Qt guesses the format, and a text that looks like HTML would lose its tags.
    box.setTextFormat(Qt::PlainText);
    return answerOf(runCenteredOn(owner, box));
}

std::optional<QString> DesktopUser::chooseFileToOpen(Owner owner, const FileRequest& request) {
    return chooseFile(owner, request, QFileDialog::AcceptOpen);
}

std::optional<QString> DesktopUser::chooseFileToSave(Owner owner, const FileRequest& request) {
    return chooseFile(owner, request, QFileDialog::AcceptSave);
}

std::unique_ptr<Banner> DesktopUser::showBanner(Owner owner, BannerKind kind) {
    return std::make_unique<BannerWindow>(owner, kind);
}

} // namespace keldra
