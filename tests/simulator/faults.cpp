/*
 * Builds the ways in which the simulated logger can misbehave. Each Fault holds a function that
 * turns the proper answer into timed pieces of bytes, and a flag for whether the command takes
 * effect. Frame faults either change the frame before encoding, which keeps its check valid, or
 * spoil the encoded bytes. The table at the end makes a selection available by name, with fixed or
 * default parameters.
 */
#include "simulator/faults.h"

namespace keldra::test::sim {

Transmission atOnce(const QByteArray& bytes) {
    return {{{0ms, bytes}}};
}

namespace fault {
namespace {

QByteArray noise(qsizetype count) {
    // No "T" is followed by a possible header, wherever the noise ends.
    const QByteArray pattern = QByteArray::fromHex("00 ff 54 13 a0 21 0d 0a 54 54 7e");
    // One repeat more than the division gives, so that there is enough to cut: 100 / 11 + 1 = 10
    // repeats, 110 bytes, of which 100 are used.
    return pattern.repeated(count / pattern.size() + 1).first(count);
}

// Flipping one bit makes the byte differ whatever its value; without bytes there is nothing to
// spoil.
QByteArray withLastByteWrong(QByteArray bytes) {
    if (!bytes.isEmpty())
        bytes.back() ^= 1;
    return bytes;
}

// The change comes before encoding, so the frame check fits the changed frame and the receiver has
// to notice the fault by the content.
Fault changing(const std::function<void(Frame&)>& change) {
    return {[change](Frame answer) {
        change(answer);
        return atOnce(encode(answer));
    }};
}

} // namespace

// On the line this equals lostAnswer; the difference is that the command has no effect.
Fault silence() {
    return {.distort = lostAnswer().distort, .carriesOut = false};
}

// Nothing is distorted here: since the command is not carried out, the answer passed in is already
// the refusal.
Fault refusal() {
    return {.distort = [](const Frame& answer) { return atOnce(encode(answer)); }, .carriesOut = false};
}

Fault droppedConnection() {
    return {.distort = [](const Frame&) { return Transmission{.hangsUp = true}; }, .carriesOut = false};
}

Fault lostAnswer() {
    return {[](const Frame&) { return Transmission{}; }};
}

Fault lateAnswer(Milliseconds delay) {
    return {[delay](const Frame& answer) { return Transmission{{{delay, encode(answer)}}}; }};
}

Fault garbage(qsizetype count) {
    return rawBytes(noise(count));
}

Fault garbageFirst(qsizetype count) {
    return {[count](const Frame& answer) { return atOnce(noise(count) + encode(answer)); }};
}

// The piece size must be above 0, or the loop would not end. Ten bytes in pieces of 3 go out as 3,
// 3, 3 and 1, with a pause before each but the first.
Fault splitFrame(qsizetype pieceSize, Milliseconds pause) {
    return {[=](const Frame& answer) {
        const QByteArray bytes = encode(answer);
        Transmission transmission;
        for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
            transmission.pieces.push_back({at == 0 ? 0ms : pause, bytes.mid(at, pieceSize)});
        return transmission;
    }};
}

Fault truncatedFrame() {
    return {[](const Frame& answer) {
        const QByteArray bytes = encode(answer);
        return atOnce(bytes.first(bytes.size() / 2));
    }};
}

Fault corruptFrame() {
    // The last byte of an encoded frame belongs to its check.
    return {[](const Frame& answer) { return atOnce(withLastByteWrong(encode(answer))); }};
}

Fault corruptData() {
    return changing([](Frame& answer) { answer.payload = withLastByteWrong(answer.payload); });
}

Fault wrongSender() {
    return changing([](Frame& answer) { ++answer.source; });
}

// Counts down because an answer to the program's address 0xFFFF would wrap to 0, the address for
// any logger, when counted up.
Fault wrongReceiver() {
    return changing([](Frame& answer) { --answer.destination; });
}

Fault foreignFrameFirst(Foreign who, Milliseconds ahead) {
    return {[=](const Frame& answer) {
        Frame foreign = answer;
        if (who == Foreign::Sender)
            ++foreign.source;
        else
            --foreign.destination;
        // The pause stands before the second piece, so it runs from the foreign frame to the real
        // one.
        return Transmission{{{0ms, encode(foreign)}, {ahead, encode(answer)}}};
    }};
}

Fault repeatedBehindNoise(qsizetype count, Milliseconds after) {
    return {[=](const Frame& answer) {
        // Noise and repeat form one piece, with no pause between them.
        return Transmission{{{0ms, encode(answer)}, {after, noise(count) + encode(answer)}}};
    }};
}

// A size not below the payload's leaves the answer unchanged.
Fault shortAnswer(qsizetype size) {
    return changing([size](Frame& answer) { answer.payload.truncate(size); });
}

Fault answerWith(const QByteArray& data) {
    return changing([data](Frame& answer) { answer.payload = data; });
}

Fault rawBytes(const QByteArray& bytes) {
    return {[bytes](const Frame&) { return atOnce(bytes); }};
}

} // namespace fault

namespace {

struct NamedFault {
    const char* name;
    Fault (*make)();
};

/// Late enough to miss the default answer time-out of 3 seconds.
constexpr Milliseconds lateness = 4s;
/// Too short for any record, and for the clock's four bytes.
constexpr qsizetype shortAnswerSize = 2;

// Default arguments are not part of a function's type, so functions that have parameters need a
// lambda to fit the pointer.
const NamedFault namedFaults[] = {
    {"silence", fault::silence},
    {"refusal", fault::refusal},
    {"drop", fault::droppedConnection},
    {"garbage", [] { return fault::garbage(); }},
    {"garbage-first", [] { return fault::garbageFirst(); }},
    {"split", [] { return fault::splitFrame(); }},
    {"truncated", fault::truncatedFrame},
    {"corrupt", fault::corruptFrame},
    {"corrupt-data", fault::corruptData},
    {"wrong-sender", fault::wrongSender},
    {"wrong-receiver", fault::wrongReceiver},
    {"short", [] { return fault::shortAnswer(shortAnswerSize); }},
    {"late", [] { return fault::lateAnswer(lateness); }},
};

} // namespace

QStringList faultNames() {
    QStringList names;
    for (const NamedFault& named : namedFaults)
        names.append(named.name);
    return names;
}

// The name must match exactly, including case; an unknown one gives nullopt.
std::optional<Fault> faultNamed(const QString& name) {
    for (const NamedFault& named : namedFaults) {
        if (name == QLatin1String(named.name))
            return named.make();
    }
    return std::nullopt;
}

} // namespace keldra::test::sim
