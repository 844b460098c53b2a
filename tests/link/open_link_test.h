#pragma once

#include "link/communication.h"
#include "support/logger_test.h"

namespace keldra::test {

/// A link that is open to the simulated logger, over TCP until `reopen`.
class OpenLinkTest : public LoggerTest {
protected:
    OpenLinkTest() { reopen(Transport::Tcp); }

    void reopen(Transport transport) {
        connectBy(transport);
        link = InitKPKommunikationsStruktur(station);
        EXPECT_TRUE(OpenComPort(link));
    }

    /// The time that has passed since the last call.
    Milliseconds lap() { return clock.ticks() - std::exchange(lapStart_, clock.ticks()); }

    KPKommunikationsStruktur link;

private:
    Milliseconds lapStart_{0};
};

} // namespace keldra::test
