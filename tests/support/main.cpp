#include "platform/forms/look.h"

#include <QApplication>
#include <QTemporaryFile>

#include <gmock/gmock.h>

#include <clocale>
#include <iostream>

namespace {

/// A run in a locale that the system lacks would quietly run in the C locale instead.
bool hasTheAskedLocale() {
    if (!qEnvironmentVariableIsSet("LC_ALL") || std::setlocale(LC_ALL, "") != nullptr)
        return true;
    std::cerr << "The locale " << qgetenv("LC_ALL").constData()
              << " is missing; scripts/install-packages tests makes it\n";
    return false;
}

/// The usual screen, and a laptop's beside it, so that a test can open a window on either. The laptop's is as high
/// as it leaves free above a taskbar of 40 px. Qt takes the last one for the primary screen.
constexpr char screens[] = R"({"screens": [
    {"name": "laptop", "x": 1920, "y": 0, "width": 1366, "height": 728},
    {"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080}]})";

} // namespace

int main(int argc, char** argv) {
    if (!hasTheAskedLocale())
        return 1;
    QTemporaryFile screenFile;
    if (!screenFile.open() || screenFile.write(screens) < 0 || !screenFile.flush())
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screenFile.fileName().toLocal8Bit());
    testing::InitGoogleMock(&argc, argv);
    const QApplication application(argc, argv);
    keldra::applyLook();
    return RUN_ALL_TESTS();
}

// Qt's PDF view never frees its gesture recogniser, nor its reader a document that failed to load.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:QScroller::grabGesture\n"
           "leak:QPdfDocumentPrivate::initiateAsyncLoadWithTotalSizeKnown\n";
}
