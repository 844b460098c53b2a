#include "platform/forms/look.h"

#include <QApplication>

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

} // namespace

int main(int argc, char** argv) {
    if (!hasTheAskedLocale())
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
