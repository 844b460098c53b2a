#pragma once

#include <QByteArray>
#include <QString>

namespace keldra {

/// A two-way stream of bytes. No call blocks: the bytes move while the event loop runs, so callers wait for a state
/// with `Clock::waitUntil`. Destroying the channel closes it and drops what was not sent.
class ByteChannel {
public:
    enum class State { Opening, Open, Broken };

    virtual ~ByteChannel() = default;

    virtual State state() const = 0;
    /// Why the channel is broken.
    virtual QString errorText() const = 0;

    /// The bytes that have arrived since the last call, also those that came just before the channel broke.
    virtual QByteArray read() = 0;
    virtual void write(const QByteArray& bytes) = 0;
    /// Whether the operating system has taken all that was written.
    virtual bool allWritten() const = 0;

    /// False while the other end holds us back by hardware handshake. No event announces a change.
    virtual bool clearToSend() { return true; }

protected:
    /// The most that one `read` delivers; the operating system holds the rest. So even under a flood a reader has
    /// little to do between two events.
    static constexpr int receiveBufferSize = 2048;
};

} // namespace keldra
