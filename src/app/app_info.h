/*
 * Keeps the program's identity in one shared constant, whose file version reads 2.7.2.59.
 */
#pragma once

#include <QString>

namespace keldra {

struct ApplicationData {
    QString version = "2.7.2";
    QString build = "59";
    QString copyright = "© Orvant";

    QString fileVersion() const { return version + u'.' + build; }
};

inline const ApplicationData AppInfo;

} // namespace keldra
