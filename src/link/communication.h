#pragma once

#include "platform/byte_channel.h"
#include "platform/clock.h"

#include <deque>
#include <memory>
#include <optional>

namespace keldra {

struct Station_Record;

/// What a link knows of the answers that its requests may still bring, and how slow it has shown itself. Frames carry
/// no sequence number, but a logger answers its requests in turn, so each answer is booked to the oldest try that is
/// still owed one, however late.
struct AnswerLedger {
    struct Try {
        Milliseconds sentAt;
        Milliseconds timeout;
        Milliseconds patience; ///< the longest that a try of its command listens on a slow link
        bool cutShort = false; ///< the user stopped while it listened, so it had less than its time-out
    };

    std::deque<Try> owed;             ///< tries that have had no answer yet, oldest first
    Milliseconds lastHeard{0};        ///< when the last answer came
    Milliseconds lastAnswerAsked{0};  ///< when the try that the last answer belongs to went out
    Milliseconds longestLateDelay{0}; ///< of an answer that came after its time-out; 0: none has
    /// What `longestLateDelay` was before an answer that raised it came while later tries were still owed, until an
    /// answer to one of those bears it out.
    std::optional<Milliseconds> lateDelayBefore;
    bool requestWentOut = false; ///< of the command that ran last
};

/// How a logger is reached, and the link to it while that is open. Destroying the record closes the link.
struct KPKommunikationsStruktur {
    int Port_Number = 0; ///< 0: TCP; n: COMn
    int Baud = 0;        ///< 0: the station names no valid rate
    bool Handshake = false;
    std::chrono::seconds Timeout{1};
    int Logger_Address = 0; ///< 0: whichever logger is on the line
    int Retries = 0;        ///< repeats after the first try of a command
    bool Multihoming = false;
    QString Local_Adapter_IP;
    bool Secure_Connect = false;
    QString Host;
    int TCP_Port = 0;
    QString Hub_ID;
    bool Hub_Mode = false; ///< `Host` is the relay hub

    std::unique_ptr<ByteChannel> channel; ///< empty while the link is closed
    AnswerLedger answers;                 ///< since the link was opened

    bool isSerial() const { return Port_Number != 0; }
};

enum class LinkResult {
    Ok = 0,
    SendError = 1021,
    CtsTimeout = 1102,
    ReceiveError = 1111,
    WrongAddress = 1371,
    Aborted = 1996,
};

KPKommunikationsStruktur InitKPKommunikationsStruktur(const Station_Record& station);

/// A character that the relay hub takes inside the identifier of its header: the hub reads up to the first "}".
bool isHubIdCharacter(QChar character);
/// False for an identifier that a relay hub's header or the logger's login text cannot carry as it is: one with a brace
/// or a control character, a character outside Windows-1252, or more than the 39 characters of its field.
bool isSendableHubId(const QString& id);
/// False when the link goes through the relay hub with an identifier that is not sendable. Such a link is not opened.
bool hubHeaderIsSendable(const KPKommunikationsStruktur& link);

/// Whether the link is open now; why it is not goes to the log. Windows use `LoggerOperation` instead.
[[nodiscard]] bool OpenComPort(KPKommunikationsStruktur& link);
/// Does nothing to a link that is not open.
void CloseComPort(KPKommunikationsStruktur& link);

/// Logs why the link's channel is not open, if it is not; the operation reports to the user.
void logLinkFailure(const char* procedure, const KPKommunikationsStruktur& link);

/// Waits until the operating system has taken all of the bytes. This is where every byte to a logger goes out, so after
/// an abort (`Abbruch_Flag`) it sends nothing and answers `Aborted`; bytes that it handed over before the abort came
/// answer `Ok` once they are taken, since the request is then on the line.
LinkResult sendBytes(KPKommunikationsStruktur& link, const QByteArray& bytes, Milliseconds timeout);

/// Waits until `done` holds. Answers `Aborted` whenever `Abbruch_Flag` is set, however the wait ended (without waiting
/// when it is set already), and `failure` when the time is up or the link is gone. `done` is only asked while the link
/// has its channel.
LinkResult waitOnLink(KPKommunikationsStruktur& link, const std::function<bool()>& done, Milliseconds timeout,
                      LinkResult failure);

} // namespace keldra
