#pragma once

#include "model/station_record.h"
#include "platform/forms/bindings.h"

// The controls that several of the communication pages have in common.

namespace keldra {

/// A field for a text that is published in UTF-8: typing ends at that many bytes.
Edit& utf8Edit(Form& page, const QString& name, int maximumBytes);

/// When FTP or e-mail send: the intervals, then the times of day.
List& sendIntervalList(Form& page, const QString& name);

/// How often MQTT or HTTPS POST send; "---" is never.
List& momentaryIntervalList(Form& page);
List& averageIntervalList(Form& page);

/// One of the messages that a switching channel sends by SMS or e-mail.
struct TriggeredMessage {
    Edit& text;
    List& trigger;
};

/// Declares the rows of message 0 to 3 of a block of them that begins at `top`.
TriggeredMessage triggeredMessage(Form& page, int index, int top, const QString& textKey, const QString& triggerKey);

} // namespace keldra
