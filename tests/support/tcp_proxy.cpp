#include "support/tcp_proxy.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

namespace keldra::test {
namespace {

sockaddr_in loopback(int port) {
    return {
        .sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

bool sendAll(int socket, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t sent = send(socket, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

void closeLine(int& socket) {
    if (socket >= 0)
        close(socket);
    socket = -1;
}

} // namespace

TcpProxy::TcpProxy(int serverPort) : serverPort_(serverPort) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t size = sizeof address;
    auto* const any = reinterpret_cast<sockaddr*>(&address);
    EXPECT_TRUE(bind(listener_, any, size) == 0 && listen(listener_, 16) == 0 &&
                getsockname(listener_, any, &size) == 0);
    port_ = ntohs(address.sin_port);
    std::array<int, 2> pipe{};
    EXPECT_EQ(pipe2(pipe.data(), O_CLOEXEC | O_NONBLOCK), 0);
    wakeRead_ = pipe[0];
    wakeWrite_ = pipe[1];
    thread_ = std::thread([this] { serve(); });
}

TcpProxy::~TcpProxy() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake();
    thread_.join();
    for (Line& line : lines_) {
        closeLine(line.client);
        closeLine(line.server);
    }
    close(listener_);
    close(wakeRead_);
    close(wakeWrite_);
}

void TcpProxy::afterRequestWith(const QByteArray& bytes, Then then) {
    const std::lock_guard lock(mutex_);
    pattern_ = bytes;
    then_ = then;
}

void TcpProxy::onRequestWith(const QByteArray& bytes, std::function<void()> then) {
    const std::lock_guard lock(mutex_);
    pattern_ = bytes;
    then_ = Then::Call;
    call_ = std::move(then);
}

void TcpProxy::hold() {
    {
        const std::lock_guard lock(mutex_);
        holding_ = true;
    }
    wake();
}

void TcpProxy::carry() {
    {
        const std::lock_guard lock(mutex_);
        holding_ = false;
    }
    wake();
}

void TcpProxy::delayReplies(std::function<std::chrono::milliseconds()> delay) {
    const std::lock_guard lock(mutex_);
    replyDelay_ = std::move(delay);
}

void TcpProxy::wake() {
    const char byte = 0;
    EXPECT_EQ(write(wakeWrite_, &byte, 1), 1);
}

void TcpProxy::serve() {
    for (;;) {
        bool holding = false;
        {
            const std::lock_guard lock(mutex_);
            if (stopping_)
                return;
            holding = holding_;
        }
        std::vector<pollfd> watched{{.fd = wakeRead_, .events = POLLIN}};
        if (!holding) {
            watched.push_back({.fd = listener_, .events = POLLIN});
            for (const Line& line : lines_) {
                watched.push_back({.fd = line.client, .events = POLLIN});
                watched.push_back({.fd = line.server, .events = POLLIN});
            }
        }
        if (poll(watched.data(), watched.size(), holding ? -1 : untilNextDue()) < 0)
            continue;
        char drained[64];
        while (read(wakeRead_, drained, sizeof drained) > 0) {
        }
        if (holding)
            continue;
        const std::size_t polledLines = lines_.size();
        if (watched[1].revents != 0)
            accept();
        for (std::size_t index = 0; index < polledLines; ++index) {
            Line& line = lines_[index];
            const short fromClientEvents = watched[2 + 2 * index].revents;
            const short fromServerEvents = watched[3 + 2 * index].revents;
            const bool open = (fromClientEvents == 0 || fromClient(line)) &&
                              (fromServerEvents == 0 || fromServer(line)) && deliverDue(line);
            if (!open) {
                closeLine(line.client);
                closeLine(line.server);
            }
        }
        std::erase_if(lines_, [](const Line& line) { return line.client < 0; });
    }
}

void TcpProxy::accept() {
    Line line;
    line.client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (line.client < 0)
        return;
    line.server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in server = loopback(serverPort_);
    if (connect(line.server, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
        closeLine(line.client);
        closeLine(line.server);
        return;
    }
    lines_.push_back(line);
}

bool TcpProxy::fromClient(Line& line) {
    char buffer[65536];
    const ssize_t size = recv(line.client, buffer, sizeof buffer, 0);
    if (size <= 0)
        return false;
    {
        const std::lock_guard lock(mutex_);
        line.recent += QByteArray(buffer, size);
        if (!pattern_.isEmpty() && (line.recent.contains(pattern_) || line.recent.contains(pattern_.toHex()))) {
            line.cutAtReply = then_ == Then::Cut;
            holding_ = then_ == Then::Hold;
            if (then_ == Then::Call)
                std::exchange(call_, {})();
            pattern_.clear();
        }
        line.recent = line.recent.right(2 * 1024);
    }
    return sendAll(line.server, buffer, size);
}

bool TcpProxy::fromServer(Line& line) {
    char buffer[65536];
    const ssize_t size = recv(line.server, buffer, sizeof buffer, 0);
    if (size <= 0 || line.cutAtReply)
        return false;
    std::chrono::milliseconds delay{0};
    {
        const std::lock_guard lock(mutex_);
        if (replyDelay_)
            delay = replyDelay_();
    }
    if (delay <= delay.zero() && line.toClient.empty())
        return sendAll(line.client, buffer, size);
    // A line brings its bytes in order: a piece that would be quicker waits for the one before.
    auto due = std::chrono::steady_clock::now() + delay;
    if (!line.toClient.empty())
        due = std::max(due, line.toClient.back().due);
    line.toClient.push_back({due, QByteArray(buffer, size)});
    return true;
}

bool TcpProxy::deliverDue(Line& line) {
    const auto now = std::chrono::steady_clock::now();
    while (!line.toClient.empty() && line.toClient.front().due <= now) {
        const QByteArray bytes = line.toClient.front().bytes;
        line.toClient.pop_front();
        if (!sendAll(line.client, bytes.constData(), bytes.size()))
            return false;
    }
    return true;
}

int TcpProxy::untilNextDue() const {
    std::optional<std::chrono::steady_clock::time_point> next;
    for (const Line& line : lines_) {
        if (!line.toClient.empty() && (!next || line.toClient.front().due < *next))
            next = line.toClient.front().due;
    }
    if (!next)
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

} // namespace keldra::test
