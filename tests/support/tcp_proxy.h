#pragma once

#include <QByteArray>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace keldra::test {

/// A TCP proxy on loopback between the program and a server, on a thread of its own. It carries everything, until it
/// is told to drop a reply and cut the line, or to hold every connection open and carry nothing.
class TcpProxy {
public:
    explicit TcpProxy(int serverPort);
    TcpProxy(const TcpProxy&) = delete;
    TcpProxy& operator=(const TcpProxy&) = delete;
    ~TcpProxy();

    int port() const { return port_; }

    /// The next request that holds the bytes, as they are or in hexadecimal, reaches the server; its reply is dropped
    /// and both sides of that connection are closed as soon as it comes.
    void cutAfterRequestWith(const QByteArray& bytes) { afterRequestWith(bytes, Then::Cut); }
    /// The next request that holds the bytes reaches the server; then the proxy holds, as `hold` does.
    void holdAfterRequestWith(const QByteArray& bytes) { afterRequestWith(bytes, Then::Hold); }
    /// Calls `then`, on the proxy's thread, when the next request that holds the bytes comes, before it goes on.
    void onRequestWith(const QByteArray& bytes, std::function<void()> then);
    /// Accepts nothing more and carries nothing in either direction, and keeps every connection open.
    void hold();
    /// Carries again what waited meanwhile.
    void carry();
    /// From now on each reply reaches the client this much later than the server sent it, in the order sent, as on a
    /// slow line. The delay is asked for each piece that the server sends, on the proxy's thread.
    void delayReplies(std::function<std::chrono::milliseconds()> delay);

private:
    enum class Then { Carry, Cut, Hold, Call };

    struct Line {
        int client = -1;
        int server = -1;
        QByteArray recent; ///< the end of what the client sent, for a pattern that spans two reads
        bool cutAtReply = false;
        struct Delayed {
            std::chrono::steady_clock::time_point due;
            QByteArray bytes;
        };
        std::deque<Delayed> toClient; ///< replies on their way, in the order the server sent them
    };

    void afterRequestWith(const QByteArray& bytes, Then then);
    void serve();
    void accept();
    /// Answers false when the line has ended.
    bool fromClient(Line& line);
    bool fromServer(Line& line);
    void wake();
    /// Hands the client what has come due; answers false when the line has ended.
    bool deliverDue(Line& line);
    /// How long the poll may wait before the next delayed reply falls due, in ms; -1: none is on its way.
    int untilNextDue() const;

    int serverPort_;
    int listener_ = -1;
    int port_ = 0;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::vector<Line> lines_;

    std::mutex mutex_;
    bool stopping_ = false;
    bool holding_ = false;
    QByteArray pattern_;
    Then then_ = Then::Carry;
    std::function<std::chrono::milliseconds()> replyDelay_;
    std::function<void()> call_;

    std::thread thread_;
};

} // namespace keldra::test
