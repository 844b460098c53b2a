#pragma once

#include <QTemporaryDir>

namespace keldra::test {

/// An empty program folder while it lives, with the program in German, in its ordinary modes and default settings.
class TemporaryProgramFolder {
public:
    TemporaryProgramFolder();
    ~TemporaryProgramFolder();

    QString path(const QString& name) const { return folder_.filePath(name); }
    void write(const QString& name, QByteArrayView content) const;
    QByteArray read(const QString& name) const;

    /// Installs the English language file and switches to it.
    void useEnglish() const;

private:
    QTemporaryDir folder_;
    QTemporaryDir locks_; // named locks of its own, so that tests can run side by side
};

} // namespace keldra::test
