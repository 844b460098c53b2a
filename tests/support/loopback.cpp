#include "support/loopback.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>
#include <vector>

namespace keldra::test {
namespace {

bool isNetworkSocket(int descriptor) {
    int domain = 0;
    socklen_t size = sizeof domain;
    return getsockopt(descriptor, SOL_SOCKET, SO_DOMAIN, &domain, &size) == 0 &&
           (domain == AF_INET || domain == AF_INET6);
}

std::vector<int> networkSockets() {
    std::vector<int> sockets;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        if (const int descriptor = std::stoi(entry.path().filename()); isNetworkSocket(descriptor))
            sockets.push_back(descriptor);
    }
    return sockets;
}

/// Data, or the opening or closing of a connection. What had to be sent again was turned away, and is not waited for.
bool awaitsAcknowledgement(int socket) {
    tcp_info info{};
    socklen_t size = sizeof info;
    return getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) == 0 && info.tcpi_state != TCP_LISTEN &&
           info.tcpi_state != TCP_CLOSE && info.tcpi_unacked > 0 && info.tcpi_retransmits == 0;
}

/// The kernel would hold an acknowledgement back for 40 ms.
void acknowledgeNow(int socket) {
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
}

/// Datagrams and the last words of closed sockets leave no trace at the sender, but they are queued before this one.
void sendDatagramAround() {
    constexpr in_addr_t loggersAddress = INADDR_LOOPBACK + 1; // here it cannot take the port of a simulated logger
    sockaddr_in self{.sin_family = AF_INET, .sin_addr = {htonl(loggersAddress)}};
    auto* const address = reinterpret_cast<sockaddr*>(&self);
    socklen_t size = sizeof self;
    const timeval patience{.tv_sec = 1};
    char byte = 0;

    const int marker = socket(AF_INET, SOCK_DGRAM, 0);
    setsockopt(marker, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    if (bind(marker, address, size) == 0 && getsockname(marker, address, &size) == 0 &&
        sendto(marker, &byte, 1, 0, address, size) == 1)
        recv(marker, &byte, 1, 0);
    close(marker);
}

} // namespace

void awaitLoopbackDelivery() {
    const std::vector<int> sockets = networkSockets();
    if (sockets.empty())
        return;
    std::ranges::for_each(sockets, acknowledgeNow);
    while (std::ranges::any_of(sockets, awaitsAcknowledgement)) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::ranges::for_each(sockets, acknowledgeNow);
    }
    sendDatagramAround();
}

} // namespace keldra::test
