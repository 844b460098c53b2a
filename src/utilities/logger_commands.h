#pragma once

#include "shell/messages.h"

#include <functional>
#include <span>

namespace keldra {

class LoggerOperation;
struct Station_Record;

/// One of the utilities that consist of a single command to the logger.
struct LoggerCommand {
    const char* key; ///< of its caption, and the name of its button
    const char* caption;
    const char* icon;
    const Question* question; ///< `nullptr`: harmless enough to run unasked
    /// Starts on a link that was just opened, and ends with the message that tells the result.
    std::function<void(Owner, LoggerOperation&)> perform;

    void run(Owner owner, const Station_Record& station) const;
};

std::span<const LoggerCommand> loggerCommands();

} // namespace keldra
