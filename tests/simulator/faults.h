#pragma once

#include "platform/clock.h"
#include "simulator/frame.h"

#include <QStringList>

#include <limits>
#include <vector>

namespace keldra::test::sim {

/// What goes onto the line in answer to one request.
struct Transmission {
    struct Piece {
        Milliseconds pauseBefore{0};
        QByteArray bytes;
    };

    std::vector<Piece> pieces;
    bool hangsUp = false;
};

Transmission atOnce(const QByteArray& bytes);

/// A way to misbehave.
struct Fault {
    /// Turns the proper answer into what is sent in its place.
    std::function<Transmission(Frame answer)> distort;
    /// Whether the command takes effect all the same. If not, the proper answer is a refusal.
    bool carriesOut = true;
};

/// Who else a frame on a shared line can be from or for: another logger on the bus, or another receiver, as when a
/// hub or the line itself echoes.
enum class Foreign { Sender, Receiver };

namespace fault {

// The command is not carried out.
Fault silence();
Fault refusal();
/// Closes the TCP connection. The pseudo-terminal vanishes like an unplugged adapter.
Fault droppedConnection();

// The command is carried out.
Fault lostAnswer();
Fault lateAnswer(Milliseconds delay);
/// Noise with stray sync bytes but no frame in it, in place of the answer or before it.
Fault garbage(qsizetype count = 100);
Fault garbageFirst(qsizetype count = 100);
Fault splitFrame(qsizetype pieceSize = 3, Milliseconds pause = 1ms);
/// Only the first half of the frame.
Fault truncatedFrame();
/// A wrong frame check.
Fault corruptFrame();
/// A valid frame whose last data byte is wrong, which spoils a record's check value or an average's byte sum.
Fault corruptData();
Fault wrongSender();
Fault wrongReceiver();
/// A copy of the answer from another sender or for another receiver, so much ahead of the answer itself.
Fault foreignFrameFirst(Foreign who, Milliseconds ahead);
/// The answer, and a while later so much noise and the answer once more.
Fault repeatedBehindNoise(qsizetype count, Milliseconds after);
/// A valid frame with only the first bytes of the data.
Fault shortAnswer(qsizetype size);
/// A valid frame with other data.
Fault answerWith(const QByteArray& data);
/// These bytes in place of a frame.
Fault rawBytes(const QByteArray& bytes);

} // namespace fault

/// The ways to misbehave that can be chosen by name, as the program's options do.
QStringList faultNames();
std::optional<Fault> faultNamed(const QString& name);

/// The requests that a fault strikes: by default all, else for instance `onCommand(code::SetChannel).from(3).times(1)`.
/// Requests are counted from 1, from the moment when the fault is ordered, repeats included.
struct Occasion {
    std::optional<int> command;
    int first = 1;
    int count = std::numeric_limits<int>::max();

    Occasion from(int nth) const { return {command, nth, count}; }
    Occasion times(int requests) const { return {command, first, requests}; }
};

inline Occasion onCommand(int command) {
    return {command};
}

/// That request alone; its repeat is answered properly.
inline Occasion atRequest(int nth) {
    return {.first = nth, .count = 1};
}

inline Occasion fromRequest(int nth) {
    return {.first = nth};
}

} // namespace keldra::test::sim
